// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/calculation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "calc/tabs.h"
#include "tests/support/row_name.h"

namespace poteri {
namespace {

struct StatusCase {
  std::string name;
  std::string tab;
  Values values;
  RunStatus status;
  friend void PrintTo(const StatusCase& row, std::ostream* out) { *out << row.name; }
};

class RunStatusTest : public testing::TestWithParam<StatusCase> {};

// What a run ended in, as the command line's exit status and a schedule's
// error column need it.
TEST_P(RunStatusTest, TellsHowTheRunEnded) {
  const Calculation calculation(*FindTab(GetParam().tab), GetParam().values);
  EXPECT_EQ(calculation.Status(), GetParam().status);
}

using enum RunStatus;

const StatusCase kStatusCases[] = {
    {"DcAsTheWindowStarts", "dc", {}, Figures},
    {"DcPowerBeyondTheLimit", "dc", {{"power", "100"}, {"diameter", "1.2"}}, Message},
    {"DcZeroVoltage", "dc", {{"voltage", "0"}}, Blank},
    {"AcNotANumber", "ac", {{"length", "abc"}}, Error},
    {"AcEmptyLength", "ac", {{"length", ""}}, Blank},
    {"SelectionAsTheWindowStarts", "select", {}, Figures},
    {"SelectionLossAboveAHundred", "select", {{"loss", "101"}}, Message},
};

INSTANTIATE_TEST_SUITE_P(Runs, RunStatusTest, testing::ValuesIn(kStatusCases), RowName<StatusCase>);

// Values the fields cannot take are refused before the form is touched, with
// the calculation's own error, whoever gave them.
TEST(Calculation, RefusesValuesItsFieldsCannotTake) {
  EXPECT_THROW(Calculation(*FindTab("dc"), {{"section", "1"}, {"diameter", "2"}}), ValueError);
  EXPECT_THROW(Calculation(*FindTab("select"), {{"laying", "12"}}), ValueError);
  EXPECT_THROW(Calculation(*FindTab("ac"), {{"phases", "4"}}), ValueError);
}

}  // namespace
}  // namespace poteri
