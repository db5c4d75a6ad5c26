// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/tabs.h"

#include <gtest/gtest.h>

#include <stdexcept>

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
  EXPECT_THROW(UseTabs(ProgramTabs()), std::logic_error);
}

}  // namespace
}  // namespace poteri
