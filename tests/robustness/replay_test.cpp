// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "checks.h"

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

std::vector<Input> AllInputs() {
  std::vector<Input> inputs = InputsOf("read_number");
  for (Input& input : InputsOf("form_actions")) inputs.push_back(std::move(input));
  return inputs;
}

std::string NameOf(const testing::TestParamInfo<Input>& info) {
  std::string name = info.param.target + "_" + info.param.path.filename().string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)))
      c = '_';
  }
  return name;
}

class Replay : public testing::TestWithParam<Input> {};

TEST_P(Replay, HoldsEveryProperty) {
  std::ifstream file(GetParam().path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  const auto finding = GetParam().target == "read_number"
                           ? CheckReadNumber(bytes.data(), bytes.size())
                           : CheckFormActions(bytes.data(), bytes.size());
  EXPECT_FALSE(finding.has_value()) << finding.value_or("");
}

INSTANTIATE_TEST_SUITE_P(Committed, Replay, testing::ValuesIn(AllInputs()), NameOf);

}  // namespace
}  // namespace poteri::fuzz
