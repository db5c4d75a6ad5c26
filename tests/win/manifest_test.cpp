// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/win/programs.h"

namespace poteri::win {
namespace {

// Without the manifest's code page, a narrow argument in Cyrillic reaches a
// program of a Western system as "???", and so would every narrow text.
TEST(Manifest, GivesTheProgramsUtf8AsTheirCodePage) {
  const std::filesystem::path said = std::filesystem::temp_directory_path() / "manifest.txt";
  std::filesystem::remove(said);
  ASSERT_EQ(RunAndWait(BesideThisTest(POTERI_MANIFEST_PROBE), L"мед \"" + said.wstring() + L"\""),
            0);
  std::ifstream in(said, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "65001 мед");
}

}  // namespace
}  // namespace poteri::win
