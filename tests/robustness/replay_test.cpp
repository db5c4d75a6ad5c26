// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/checks.h"

namespace poteri::fuzz {
namespace {

namespace fs = std::filesystem;

// One committed input of a fuzz target: a seed, or an input that once broke
// a property.
struct Input {
  std::string target;
  fs::path path;
};

void PrintTo(const Input& input, std::ostream* out) {
  *out << input.path.filename().string();
}

// Looks for a folder named after the target under both roots. A root without that folder is
// skipped, so a target may have seeds and no regression inputs.
std::vector<Input> InputsOf(const std::string& target) {
  std::vector<Input> inputs;
  for (const fs::path& root : {fs::path(POTERI_FUZZ_CORPUS), fs::path(POTERI_REGRESSION_INPUTS)}) {
    const fs::path folder = root / target;
    if (!fs::is_directory(folder))
      continue;
    for (const auto& entry : fs::directory_iterator(folder))
      inputs.push_back({target, entry.path()});
  }
  return inputs;
}

using Check = std::optional<std::string> (*)(const std::uint8_t*, std::size_t);

// Each key is both the name a check is found by and the folder its inputs lie in, so a key that
// differs from its folder finds no inputs and yields no tests.
const std::map<std::string, Check>& Checks() {
  static const std::map<std::string, Check> checks = {{"read_number", CheckReadNumber},
                                                      {"form_actions", CheckFormActions},
                                                      {"csv", CheckCsv},
                                                      {"arguments", CheckArguments}};
  return checks;
}

std::vector<Input> AllInputs() {
  std::vector<Input> inputs;
  for (const auto& [target, check] : Checks()) {
    for (Input& input : InputsOf(target)) inputs.push_back(std::move(input));
  }
  return inputs;
}

std::string NameOf(const testing::TestParamInfo<Input>& info) {
  std::string name = info.param.target + "_" + info.param.path.filename().string();
  for (char& c : name) {
    // The cast matters because isalnum is undefined for a negative char.
    if (!std::isalnum(static_cast<unsigned char>(c)))
      c = '_';
  }
  return name;
}

class Replay : public testing::TestWithParam<Input> {};

TEST_P(Replay, HoldsEveryProperty) {
  std::ifstream file(GetParam().path, std::ios::binary);
  // Binary mode and stream buffer iterators keep each byte as stored, line ends and blanks
  // included.
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  // A check returns nothing when its properties hold, else the text shown with the failure.
  const auto finding = Checks().at(GetParam().target)(bytes.data(), bytes.size());
  EXPECT_FALSE(finding.has_value()) << finding.value_or("");
}

INSTANTIATE_TEST_SUITE_P(Committed, Replay, testing::ValuesIn(AllInputs()), NameOf);

}  // namespace
}  // namespace poteri::fuzz
