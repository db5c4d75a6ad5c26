// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/common/arguments.h"

#include <gtest/gtest.h>

namespace poteri::win {
namespace {

// The window is started with the console program's arguments as typed,
// after the window program's own name.
TEST(Arguments, ThoseAfterTheProgramsNameArePassedOnAsTyped) {
  struct Row {
    const char* what;
    const wchar_t* line;
    const wchar_t* past;
  };
  const Row rows[] = {
      {"quoted, with a blank in the folder", LR"("C:\Program Files\Poteri\poteri.com" журнал.csv)",
       L" журнал.csv"},
      {"bare", L"poteri --screenshot  \"C:\\снимки\"", L" --screenshot  \"C:\\снимки\""},
      {"tab after the name", L"poteri.com\tx.csv", L"\tx.csv"},
      {"nothing after a quoted name", L"\"poteri.com\"", L""},
      {"nothing after a bare name", L"poteri", L""},
      {"a quote never closed", L"\"C:\\poteri.com x", L""},
  };
  for (const Row& row : rows) EXPECT_EQ(PastProgramName(row.line), row.past) << row.what;
}

}  // namespace
}  // namespace poteri::win
