// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/tabs.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "tests/support/row_name.h"

namespace poteri {
namespace {

// Each tab's options, steps, captions and columns name its own fields, every
// field shown has a caption, and every field of the form is on one tab.
TEST(Descriptions, AreWholeAndConsistent) {
  EXPECT_NO_THROW(Tabs());
  EXPECT_EQ(NameOf(FindOption(*FindTab("ac"), "cos")->field), "KMoshnostAC");
  EXPECT_EQ(LabelOf(&TForm2::PoteriPS).unit, "%");
  EXPECT_EQ(RoleOf(*FindTab("dc"), &TForm2::Soprotivlenie), Role::DerivedInput);
  EXPECT_EQ(RoleOf(*FindTab("dc"), &TForm2::RActivDC), Role::Result);
  EXPECT_EQ(RoleOf(*FindTab("dc"), &TForm2::OshibkaDC), Role::Memo);
  EXPECT_EQ(RoleOf(*FindTab("select"), &TForm2::SposobS), Role::Input);
}

// A schedule's header or a fuzz input names fields in text: each name leads
// back to its field, and a misspelt one is refused rather than taken.
TEST(Descriptions, FindEachFieldByItsName) {
  for (const Tab& tab : Tabs()) {
    for (Member field : tab.fields) EXPECT_EQ(FieldNamed(NameOf(field)), field) << NameOf(field);
    EXPECT_EQ(FieldNamed(NameOf(tab.memo)), tab.memo);
  }
  for (const char* misspelt : {"KMoshnostAc", "Label40", "", "DlinaDC "})
    EXPECT_THROW(FieldNamed(misspelt), std::invalid_argument) << misspelt;
}

// A test's own tabs come before anything reads the program's: taken later,
// the lists already made from the program's would disagree with them.
TEST(Descriptions, TakeNoOtherTabsOnceRead) {
  Tabs();
  try {
    UseTabs(ProgramTabs());
    FAIL() << "taken";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "the tabs were read before a test put its own in their place");
  }
}

// A flaw put into a copy of the DC tab's description, and the whole message
// the check at start-up then stops with.
struct FlawCase {
  std::string name;
  std::function<void(Tab&)> flaw;
  std::string message;
};

class DescriptionFlaw : public testing::TestWithParam<FlawCase> {};

TEST_P(DescriptionFlaw, StopsTheCheckNamingTabAndFlaw) {
  Tab tab = *FindTab("dc");
  EXPECT_NO_THROW(CheckDescription(tab));
  GetParam().flaw(tab);
  try {
    CheckDescription(tab);
    FAIL() << "the flaw passed";
  } catch (const std::logic_error& error) {
    EXPECT_EQ(error.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Flaws, DescriptionFlaw,
    testing::Values(
        FlawCase{"OptionOfAnotherTabsField",
                 [](Tab& tab) { tab.options.front().field = &TForm2::DlinaAC; },
                 "the description of the tab dc: option material"},
        FlawCase{"ResultColumnTwice", [](Tab& tab) { tab.outputs.push_back(tab.outputs.front()); },
                 "the description of the tab dc: output lossVolts has the name of another column"},
        FlawCase{"ResultColumnNamedAsAnOption",
                 [](Tab& tab) { tab.outputs.front().name = "length"; },
                 "the description of the tab dc: output length has the name of another column"},
        FlawCase{"ResultColumnNamedAsTheId", [](Tab& tab) { tab.outputs.front().name = "id"; },
                 "the description of the tab dc: output id has the name of another column"},
        FlawCase{"SummaryOfAFieldNoOutputGives",
                 [](Tab& tab) {
                   tab.scheduleSummary.push_back({"Материал", {&TForm2::MaterialDC}});
                 },
                 "the description of the tab dc: summary column Материал of no output"},
        FlawCase{"ResultCaptionOfAFieldNoOutputGives", [](Tab& tab) { tab.outputs.pop_back(); },
                 "the description of the tab dc: caption Сопротивление нагрузки, Ом of no output"},
        FlawCase{"StepOfAnOptionTheTabLacks", [](Tab& tab) { tab.steps.front().option = "cos"; },
                 "the description of the tab dc: step cos"},
        FlawCase{"NoCalculation", [](Tab& tab) { tab.recalculate = nullptr; },
                 "the description of the tab dc: no calculation"},
        FlawCase{"NoPage", [](Tab& tab) { tab.layout = nullptr; },
                 "the description of the tab dc: no page"}),
    RowName<FlawCase>);

}  // namespace
}  // namespace poteri
