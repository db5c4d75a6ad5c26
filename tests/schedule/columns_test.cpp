// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schedule/journal.h"
#include "tests/support/row_name.h"

namespace poteri {
namespace {

// A cell as a spreadsheet exports it, and the text the tab is given.
struct GroupCase {
  std::string name;
  std::string cell;
  std::string text;
};

class DigitGroups : public testing::TestWithParam<GroupCase> {};

TEST_P(DigitGroups, TakenOutOnlyWhereTheyGroupThousands) {
  EXPECT_EQ(WithoutDigitGroups(GetParam().cell), GetParam().text);
}

const GroupCase kGroups[] = {
    {"NoBreakSpace", "15\u00A0000", "15000"},
    {"Space", "15 000", "15000"},
    {"NarrowNoBreakSpace", "1\u202F000", "1000"},
    {"Millions", "1 234 567", "1234567"},
    {"WithDecimals", "1 500,25", "1500,25"},
    {"WithDecimalPoint", "1 500.25", "1500.25"},
    {"Signed", "-2 000", "-2000"},
    {"WithExponent", "1 000E3", "1000E3"},
    {"SpacesAround", "  15 000 ", "15000"},
    {"Ungrouped", "15000", "15000"},
    {"GroupOfTwo", "15 00", "15 00"},
    {"GroupOfFour", "1 0000", "1 0000"},
    {"LeadingGroupOfFour", "1500 000", "1500 000"},
    {"GroupsInTheDecimals", "1,500 000", "1,500 000"},
    {"UnitAfter", "15 000 Вт", "15 000 Вт"},
    {"TwoSpaces", "15  000", "15  000"},
    {"NotANumber", "abc", "abc"},
};

INSTANTIATE_TEST_SUITE_P(Schedule, DigitGroups, testing::ValuesIn(kGroups), RowName<GroupCase>);

// The journal passes over a column it does not know, says so once, and puts
// no cell of it in another column.
TEST(OtherColumns, JournalPassesThemOverAndSaysSo) {
  const Journal journal;
  const std::string file = "Примечание;id;power;Марка\nкухня;A;15 000;ВВГ\n";
  TextSource source(file);
  const JournalRead read = journal.Read(source, {});
  ASSERT_EQ(read.circuits.size(), 1u);
  EXPECT_EQ(read.circuits[0].cells[0], "A");
  EXPECT_EQ(read.circuits[0].result.figures[0], "25,00");
  EXPECT_EQ(read.notes,
            std::vector<std::string>{"столбцы, не известные программе, в журнал не входят и "
                                     "сохранены не будут: «Примечание», «Марка»"});
}

}  // namespace
}  // namespace poteri
