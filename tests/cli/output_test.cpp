// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/run_command.h"

namespace poteri::cli {
namespace {

// A schedule of many rows, so that its answer is longer than any buffer.
std::string LongSchedule() {
  std::string schedule = "id,power\n";
  for (int row = 0; row < 2000; ++row) schedule += "row " + std::to_string(row) + ",1000\n";
  return schedule;
}

// Standard output that cannot take what is written: the command says why on
// standard error and ends with a status other than 0.
struct LostOutputCase {
  std::string name;
  std::vector<std::string> args;
  Launch launch;
  std::string err;
};

class LostOutput : public testing::TestWithParam<LostOutputCase> {};

TEST_P(LostOutput, IsSaidAndFails) {
  const Ran ran = RunCommand(GetParam().args, GetParam().launch);
  EXPECT_EQ(ran.status, 2);
  EXPECT_NE(ran.err.find(GetParam().err), std::string::npos) << ran.err;
}

const LostOutputCase kLostOutputs[] = {
    {"TableToAFullDevice",
     {"dc"},
     {.output = "/dev/full"},
     "poteri dc: cannot write standard output: No space left on device\n"},
    {"HelpToAFullDevice",
     {"--help"},
     {.output = "/dev/full"},
     "poteri: cannot write standard output: No space left on device\n"},
    {"VersionToAFullDevice",
     {"--version"},
     {.output = "/dev/full"},
     "poteri: cannot write standard output: No space left on device\n"},
    {"CompletionToAFullDevice",
     {"--complete", "select", "--laying"},
     {.output = "/dev/full"},
     "poteri: cannot write standard output: No space left on device\n"},
    {"ScheduleAnswerToAFullDevice",
     {"select", "--csv", "-"},
     {.input = "power\n1000\n", .output = "/dev/full"},
     "poteri select: cannot write standard output: No space left on device\n"},
    {"JsonLinesToAFullDevice",
     {"select", "--csv", "-", "--json"},
     {.input = LongSchedule(), .output = "/dev/full"},
     "poteri select: cannot write standard output: No space left on device\n"},
    {"JsonToAClosedOutput",
     {"select", "--json"},
     {.closeOutput = true},
     "poteri select: cannot write standard output: Bad file descriptor\n"},
    {"ScheduleToAClosedOutput",
     {"select", "--csv", "-"},
     {.input = "power\n1000\n", .closeOutput = true},
     "poteri select: cannot write standard output: Bad file descriptor\n"},
    // A disk that fills up half-way through the answer.
    {"ScheduleToAFileThatFillsUp",
     {"select", "--csv", "-"},
     {.input = LongSchedule(), .fileSizeLimit = 50000},
     "poteri select: cannot write standard output: File too large\n"},
};

INSTANTIATE_TEST_SUITE_P(Output, LostOutput, testing::ValuesIn(kLostOutputs),
                         [](const auto& info) { return info.param.name; });

// A file the program opens while it runs without standard output must not
// take its place and receive the answer.
TEST(LostOutput, ClosedOutputIsNotTheScheduleFile) {
  const std::string path = testing::TempDir() + "poteri_closed_" + std::to_string(getpid());
  const std::string schedule = "power\n1000\n";
  std::ofstream(path) << schedule;
  const Ran ran = RunCommand({"select", "--csv", path}, Launch{.closeOutput = true});
  EXPECT_EQ(ran.status, 2);
  EXPECT_EQ(Slurp(path), schedule);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace poteri::cli
