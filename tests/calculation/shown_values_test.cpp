// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "calc/tabs.h"
#include "calculation/sheet.h"
#include "form/recording_platform.h"
#include "tests/support/row_name.h"

namespace poteri {
namespace {

// A user's action in the window: an item chosen or a text entered.
struct Act {
  Member field;
  std::variant<int, std::string> what;
};

struct ShownCase {
  std::string name;
  std::string tab;
  std::vector<Act> acts;
  std::size_t errors = 0;
};

class ShownValuesTest : public testing::TestWithParam<ShownCase> {};

std::string ShownOn(const TForm2& form, Member shown) {
  const Field& field = form.*shown;
  if (field.Kind() == FieldKind::RadioGroup)
    return field.Items()[field.ItemIndex()];
  return field.Text();
}

// The sheet of the window's tab is calculated on a fresh form from the
// options its fields give: that form must show what the window shows.
TEST_P(ShownValuesTest, FreshFormShowsWhatTheWindowShows) {
  RecordingPlatform platform;
  TForm2 window;
  window.SetPlatform(&platform);
  window.Activate();
  for (const Act& act : GetParam().acts) {
    Field& field = window.*act.field;
    if (const int* item = std::get_if<int>(&act.what))
      window.ChooseItem(field, *item);
    else
      window.EditText(field, std::get<std::string>(act.what));
  }
  const Tab& tab = *FindTab(GetParam().tab);
  const Calculation fresh(tab, ShownValues(tab, window), nullptr, TextEntry::AsShown);
  EXPECT_EQ(fresh.Errors().size(), GetParam().errors);
  for (Member field : tab.fields)
    EXPECT_EQ(fresh.Shown(field), ShownOn(window, field)) << NameOf(field);
}

const ShownCase kShown[] = {
    {"DcByCurrentAndDiameter",
     "dc",
     {{&TForm2::MoshnostTokDC, 1},
      {&TForm2::TokDC, "7"},
      {&TForm2::SD, 1},
      {&TForm2::DiametrDC, "1,5"},
      {&TForm2::MaterialDC, 3}}},
    {"DcByResistanceTypedVoltage",
     "dc",
     {{&TForm2::NaprajenieDC, "48"}, {&TForm2::MoshnostTokDC, 2}, {&TForm2::Soprotivlenie, "20"}}},
    {"AcThreePhasesByCurrent",
     "ac",
     {{&TForm2::FazaAC, 2},
      {&TForm2::SechenieAC, 5},
      {&TForm2::MoshnostTokAC, 1},
      {&TForm2::TokAC, "12"}}},
    {"AcTypedVoltageAfterPhases", "ac", {{&TForm2::FazaAC, 1}, {&TForm2::NaprajenieAC, "400"}}},
    {"SelectionLayingAndCurrent",
     "select",
     {{&TForm2::SposobS, 4},
      {&TForm2::MoshnostTokS, 1},
      {&TForm2::TokS, "25"},
      {&TForm2::DlinaS, "40"},
      {&TForm2::FazaS, 2}}},
    // A pasted point is no decimal comma in a field: the window showed an
    // error box, and so does the sheet, rather than figures for 1,5 m.
    {"PastedPointStaysAnError", "ac", {{&TForm2::DlinaAC, "1.5"}}, 1},
};

INSTANTIATE_TEST_SUITE_P(Window, ShownValuesTest, testing::ValuesIn(kShown), RowName<ShownCase>);

// A calculation runs only its own tab's first calculation; every field of
// the tab, its memo included, is as the window's activation of all three
// tabs leaves it.
TEST(Calculation, ActivatesItsTabAsTheWindowDoes) {
  RecordingPlatform platform;
  TForm2 window;
  window.SetPlatform(&platform);
  window.Activate();
  for (const Tab& tab : Tabs()) {
    const Calculation calculation(tab, {});
    std::vector<Member> fields = tab.fields;
    fields.push_back(tab.memo);
    for (Member member : fields) {
      const Field& alone = calculation.Form().*member;
      const Field& all = window.*member;
      EXPECT_EQ(alone.Text(), all.Text()) << NameOf(member);
      EXPECT_EQ(alone.ItemIndex(), all.ItemIndex()) << NameOf(member);
      EXPECT_EQ(alone.Enabled(), all.Enabled()) << NameOf(member);
      EXPECT_EQ(alone.Visible(), all.Visible()) << NameOf(member);
      EXPECT_EQ(alone.Lines(), all.Lines()) << NameOf(member);
    }
  }
}

}  // namespace
}  // namespace poteri
