// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/cli/run_command.h"

namespace poteri::cli {
namespace {

namespace fs = std::filesystem;

// Runs the program through RunCommand and checks its exit status, standard output and standard
// error when no window can open. Scratch gives each test a folder with fixed contents, and
// NoDisplay adds a row of kStarts, in which "{}" becomes that folder before the run. These three
// variables are unset for every row, so a desktop session around the tests cannot change the
// answer. The two tests after the table ask for Qt's offscreen platform instead, to get past the
// display check.
const std::vector<std::string> kWindowSystem = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

// Rows compare this text byte for byte, both languages and the final newline included, so a change
// of wording in the program has to be made here too.
constexpr const char* kNoDisplay =
    "poteri: нет дисплея, окну негде открыться; расчёт без окна: poteri dc|ac|select (см. poteri "
    "--help)\n"
    "poteri: no display to open the window on; for a calculation without it use poteri "
    "dc|ac|select (see poteri --help)\n";

// A folder of the test's own, gone afterwards.
class Scratch : public testing::Test {
 protected:
  // lines.csv is a readable schedule and folder.csv a directory with a schedule's name, for the
  // row that must tell the two apart. The temporary stream closes at the end of its statement, so
  // the file is complete before the program reads it.
  void SetUp() override {
    fs::create_directories(folder_);
    std::ofstream(folder_ + "/lines.csv") << "id,power\nA,1000\n";
    fs::create_directories(folder_ + "/folder.csv");
  }
  void TearDown() override { fs::remove_all(folder_); }
  // The process id keeps test processes running at the same time apart. Tests within one process
  // get the same path in turn, so TearDown has to remove it, or one test would find what another
  // left.
  const std::string folder_ = testing::TempDir() + "poteri_start_" + std::to_string(getpid());
};

// The program started without any display: what it must answer, and how.
struct StartCase {
  // Becomes the end of the test's name, so it must be unique in the table and made of letters and
  // digits.
  std::string name;
  std::vector<std::string> args;  // "{}" stands for the scratch folder
  int status;
  std::string err;  // the whole of standard error, or its start
  // A part to be found anywhere in standard output; the empty default is found in any output and
  // so asks nothing.
  std::string out = "";
  std::vector<std::string> set = {};
};

// Scratch already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NoDisplay : public Scratch, public testing::WithParamInterface<StartCase> {};

TEST_P(NoDisplay, AnswersWithoutAWindowSystem) {
  std::vector<std::string> args = GetParam().args;
  for (std::string& arg : args) {
    // Only the first "{}" of a word is replaced: "--screenshot={}" becomes "--screenshot="
    // followed by the folder's path.
    if (const std::size_t at = arg.find("{}"); at != std::string::npos)
      arg.replace(at, 2, folder_);
  }
  std::string err = GetParam().err;
  if (const std::size_t at = err.find("{}"); at != std::string::npos)
    err.replace(at, 2, folder_);
  const Ran ran = RunCommand(args, Launch{.unset = kWindowSystem, .set = GetParam().set});
  EXPECT_EQ(ran.status, GetParam().status);
  // Other text may stand before the expected message or after it, but not on both sides. An empty
  // expectation matches anything, so the help and version rows check only status and output.
  EXPECT_TRUE(ran.err.starts_with(err) || ran.err.ends_with(err)) << ran.err;
  EXPECT_NE(ran.out.find(GetParam().out), std::string::npos) << ran.out;
}

// Members left out at the end of a row take their defaults. The row that sets DISPLAY must spell
// out the empty output before it, because members are filled in order.
const StartCase kStarts[] = {
    {"Help", {"--help"}, 0, "", "Usage: poteri [--screenshot FOLDER] [SCHEDULE.csv]"},
    {"ShortHelp", {"-h"}, 0, "", "Usage: poteri [--screenshot FOLDER] [SCHEDULE.csv]"},
    {"Version", {"--version"}, 0, "", "poteri 1."},
    {"UnknownShortOption",
     {"-v"},
     2,
     "poteri: the window takes no option '-v' (see poteri --help)\n"},
    {"QtsOwnOptionIsNotTheWindows",
     {"-platform", "offscreen"},
     2,
     "poteri: the window takes no option '-platform' (see poteri --help)\n"},
    {"WindowSaysThereIsNoDisplay", {}, 2, kNoDisplay},
    {"ScreenshotsNeedADisplayToo", {"--screenshot", "{}"}, 2, kNoDisplay},
    {"DisplayThatCannotBeReached", {}, 2, kNoDisplay, "", {"DISPLAY=:4093"}},
    {"ScreenshotIntoNoFolder",
     {"--screenshot", ""},
     2,
     "poteri: --screenshot needs a folder (see poteri --help)\n"},
    {"ScreenshotWithoutAFolder",
     {"--screenshot"},
     2,
     "poteri: --screenshot needs a folder (see poteri --help)\n"},
    {"ScreenshotsUnderAFile",
     {"--screenshot", "/dev/null/shots"},
     2,
     "poteri: cannot make the folder /dev/null/shots: Not a directory (see poteri --help)\n"},
    {"ScreenshotTwice",
     {"--screenshot={}", "--screenshot", "{}"},
     2,
     "poteri: --screenshot is given twice (see poteri --help)\n"},
    // A word ending in ".csv" is a schedule for the window, not a subcommand.
    {"ScheduleThatIsMissing",
     {"{}/missing.csv"},
     2,
     "poteri: cannot read {}/missing.csv: No such file or directory (see poteri --help)\n"},
    {"ScheduleOpensInTheWindow", {"{}/lines.csv"}, 2, kNoDisplay},
    {"ScheduleThatIsAFolder",
     {"{}/folder.csv"},
     2,
     "poteri: {}/folder.csv is a folder, not a schedule (see poteri --help)\n"},
    {"TwoSchedules",
     {"{}/lines.csv", "b.csv"},
     2,
     "poteri: the window opens one schedule file, and 'b.csv' is another (see poteri --help)\n"},
    // After "--" a word is a schedule, even one that looks like an option.
    {"ScheduleAfterTheEndOfOptions", {"--", "{}/lines.csv"}, 2, kNoDisplay},
    {"OptionAfterTheEndOfOptions",
     {"--", "--screenshot"},
     2,
     "poteri: the window opens a schedule file (.csv), and '--screenshot' is not one (see poteri "
     "--help)\n"},
    {"OptionLikeScheduleAfterTheEndOfOptions",
     {"--", "-lines.csv"},
     2,
     "poteri: cannot read -lines.csv: No such file or directory (see poteri --help)\n"},
};

INSTANTIATE_TEST_SUITE_P(Start, NoDisplay, testing::ValuesIn(kStarts),
                         [](const auto& info) { return info.param.name; });

// A picture that cannot be saved says why, and the others are still saved.
TEST_F(Scratch, ScreenshotThatCannotBeSavedSaysWhy) {
  // A directory already named ac.png makes that one picture impossible to write, whatever the
  // user's permissions.
  fs::create_directory(folder_ + "/ac.png");
  const Ran ran =
      RunCommand({"--screenshot", folder_}, Launch{.set = {"QT_QPA_PLATFORM=offscreen"}});
  EXPECT_EQ(ran.status, 2);
  EXPECT_NE(ran.err.find("poteri: cannot save " + folder_ + "/ac.png: "), std::string::npos)
      << ran.err;
  EXPECT_TRUE(fs::is_regular_file(folder_ + "/dc.png"));
  EXPECT_TRUE(fs::is_regular_file(folder_ + "/selection.png"));
}

// poteri without the window program beside it or where the package puts it
// says so, and still runs a command, which needs no window.
TEST_F(Scratch, MissingWindowProgramIsSaid) {
  const std::string alone = folder_ + "/bin/poteri";
  fs::create_directories(folder_ + "/bin");
  fs::copy_file(POTERI_EXECUTABLE, alone);
  // The offscreen platform removes the lack of a display as a reason to stop, so the run gets as
  // far as looking for the window program.
  const Ran window = RunCommand({}, Launch{.set = {"QT_QPA_PLATFORM=offscreen"}, .program = alone});
  EXPECT_EQ(window.status, 2);
  // The path is built from the copy's own folder and keeps its "..", so the text is compared
  // unresolved.
  EXPECT_EQ(window.err, "poteri: cannot start the window program " + folder_ +
                            "/bin/../libexec/poteri/poteri-window: No such file or directory\n");
  const Ran command = RunCommand({"select", "--power", "100"}, Launch{.program = alone});
  EXPECT_EQ(command.status, 0) << command.err;
}

}  // namespace
}  // namespace poteri::cli
