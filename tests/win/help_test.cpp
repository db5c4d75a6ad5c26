// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/help.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/tabs.h"
#include "text/language.h"

namespace poteri::cli {
namespace {

// What the Windows programs do not have: the sheet, the journal of lines,
// screenshots, a window that takes a file; and the schema's Linux place.
constexpr const char* kNotOnWindows[] = {
    "--report", "--detail",   "--object", "--author", "--screenshot",
    ".csv]",    "/usr/share", "journal",  "журнал",
};

class WindowsHelp : public testing::TestWithParam<text::Language> {
 protected:
  void SetUp() override { text::SetSpoken(GetParam()); }
  void TearDown() override { text::SetSpoken(text::Language::Russian); }
};

TEST_P(WindowsHelp, OffersOnlyWhatTheWindowsProgramsDo) {
  std::string help = ProgramHelp();
  for (const Tab& tab : Tabs()) help += TabHelp(tab);
  for (const char* word : kNotOnWindows) EXPECT_EQ(help.find(word), std::string::npos) << word;
  EXPECT_NE(help.find("share\\poteri\\poteri-1.schema.json"), std::string::npos);
  EXPECT_NE(help.find("--json"), std::string::npos);
  EXPECT_NE(help.find("--csv"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, WindowsHelp,
                         testing::Values(text::Language::Russian, text::Language::English));

}  // namespace
}  // namespace poteri::cli
