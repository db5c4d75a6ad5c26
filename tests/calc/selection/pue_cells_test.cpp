// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/form_driver.h"

namespace poteri::testing {
namespace {

// Checks, with one table row per test, at which load current the selection leaves a cable section
// for the next larger one. A test first brings the tab into a state where the current alone
// decides, then types the row's equal current and after it the lower one, comparing the section
// field and the memo each time. The form and the platform come from StartedForm and are new for
// every row, so rows can be added, removed or reordered freely. The message text must match the
// memo line exactly.
const std::string kNoSectionMessage = "Необходимо сечение кабеля более 120 кв.мм";

// One permissible current of a material and laying method, probed with the
// strict current test over 1 m, where every section passes the loss test: a
// load current equal to the derated permissible current fails that section
// and takes the next ("" is the message that 120 mm² is not enough), one
// 0,01 A below it takes that section. A row with no equal current has no
// load at all and takes the first section the laying permits. Expected
// sections: tests/calc/expected_cells.py pue.
struct CurrentCell {
  // Identifies the row in the test name and in failure output; the tail repeats the section under
  // test with an underscore for the comma, as in 2_50 for 2,50.
  std::string name;
  // Item index passed to Choose for MaterialS: 0 is aluminium, 1 is copper. It also decides where
  // the sections begin, since aluminium rows start at 2,50 mm² and copper rows at 0,50 or 1,00
  // mm².
  int material;
  // Item index for SposobS: 0 is open wiring, 1 to 5 are wires or cables in a pipe, 6 to 11 are
  // groups of growing size. Aluminium is probed for 0 to 5 only, copper for all twelve.
  int laying;
  // Typed into the field as it stands, so it needs a decimal comma. Empty skips the first probe;
  // it does not mean a current of zero.
  std::string equal;
  // This is the direct neighbour only because permitted currents rise with the section within one
  // laying. For copper in laying 5, 14 A is too much for 1,00 mm² and moves on to 1,50 mm², which
  // permits 15 A.
  std::string atEqual;
  // Has to stay at or above the permitted current of the section before, or that smaller one would
  // be taken: 14,99 A is more than the 14 A of 1,00 mm², so 1,50 mm² is picked.
  std::string below;
  // Never empty, since this current always has a fitting section; the 120 mm² rows expect "120,00"
  // here although their atEqual is empty.
  std::string atBelow;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CurrentCell; without it a failing row would be printed as raw bytes.
void PrintTo(const CurrentCell& c, std::ostream* os) {
  *os << c.name;
}

// Adds the parameter through WithParamInterface because StartedForm already is a test fixture;
// deriving from TestWithParam as well would bring in a second testing::Test base.
class PermittedCurrentCells : public StartedForm,
                              public ::testing::WithParamInterface<CurrentCell> {
 protected:
  // Types the current and checks both outputs of the selection. The current is repeated in each
  // failure message, because one test calls this up to twice.
  void ExpectSection(const std::string& current, const std::string& section) {
    Apply(form, Edit(&TForm2::TokS, current));
    EXPECT_EQ(form.SechenieS.Text(), section) << "load current " << current;
    // Section and message exclude each other. In a 120 mm² row the first probe brings the message
    // up and the second must take it away again: 295 A shows it for aluminium in open wiring,
    // 294,99 A gives 120,00 with nothing shown.
    const std::vector<std::string> memo =
        section.empty() ? std::vector<std::string>{kNoSectionMessage} : std::vector<std::string>{};
    EXPECT_EQ(Shown(form.OshibkaS), memo) << "load current " << current;
  }
};

TEST_P(PermittedCurrentCells, CurrentEqualToPermittedFailsBelowPasses) {
  const CurrentCell& c = GetParam();
  // MoshnostTokS at 1 makes the current an input; at 0 it is derived from the power, so this step
  // has to come before a current is typed. An allowed loss of 100 % is the highest the tab accepts
  // without a message. The loss stays far below it: the thinnest copper wire, 0,50 mm² at 10,99 A,
  // loses roughly 0,74 V of 220 V over 1 m.
  for (const Step& step : {Edit(&TForm2::DlinaS, "1"), Edit(&TForm2::DopPoteriS, "100"),
                           Choose(&TForm2::MaterialS, c.material),
                           Choose(&TForm2::SposobS, c.laying), Choose(&TForm2::MoshnostTokS, 1)}) {
    Apply(form, step);
  }
  if (!c.equal.empty())
    ExpectSection(c.equal, c.atEqual);
  // Runs for every row. With no load the current is 0, which any permitted section can carry, so
  // the result shows the smallest section the laying allows, such as 1,00 mm² for copper in a
  // pipe.
  ExpectSection(c.below, c.atBelow);
  // Covers the setup steps as well as the probes. Comparing with an empty vector makes a failure
  // print the texts of the boxes.
  EXPECT_EQ(platform.boxes, std::vector<std::string>{});
}

// Rows for laying 7 to 11 hold the open-wiring current times a factor: 15 · 0,85 = 12,75 A, 11 ·
// 0,75 = 8,25 A, 11 · 0,7 = 7,7 A, 11 · 0,65 = 7,15 A and 15 · 0,6 = 9 A. Take care when choosing
// another section for them: the product is compared unrounded, so it can end up slightly above the
// typed current, and the equal probe then passes. That happens for 16 mm² in laying 10, where 100
// · 0,65 lets 65 A through.
const CurrentCell kCurrentCells[] = {
    {"AluminiumOpen_2_50", 0, 0, "24", "4,00", "23,99", "2,50"},
    {"AluminiumOpen_4_00", 0, 0, "32", "6,00", "31,99", "4,00"},
    {"AluminiumOpen_6_00", 0, 0, "39", "10,00", "38,99", "6,00"},
    {"AluminiumOpen_10_00", 0, 0, "60", "16,00", "59,99", "10,00"},
    {"AluminiumOpen_16_00", 0, 0, "75", "25,00", "74,99", "16,00"},
    {"AluminiumOpen_25_00", 0, 0, "105", "35,00", "104,99", "25,00"},
    {"AluminiumOpen_35_00", 0, 0, "130", "50,00", "129,99", "35,00"},
    {"AluminiumOpen_50_00", 0, 0, "165", "70,00", "164,99", "50,00"},
    {"AluminiumOpen_70_00", 0, 0, "210", "95,00", "209,99", "70,00"},
    {"AluminiumOpen_95_00", 0, 0, "255", "120,00", "254,99", "95,00"},
    {"AluminiumOpen_120_00", 0, 0, "295", "", "294,99", "120,00"},
    {"AluminiumOpen_NoLoad", 0, 0, "", "", "0", "2,50"},
    {"AluminiumTwoInPipe_2_50", 0, 1, "20", "4,00", "19,99", "2,50"},
    {"AluminiumTwoInPipe_4_00", 0, 1, "28", "6,00", "27,99", "4,00"},
    {"AluminiumTwoInPipe_6_00", 0, 1, "36", "10,00", "35,99", "6,00"},
    {"AluminiumTwoInPipe_10_00", 0, 1, "50", "16,00", "49,99", "10,00"},
    {"AluminiumTwoInPipe_16_00", 0, 1, "60", "25,00", "59,99", "16,00"},
    {"AluminiumTwoInPipe_25_00", 0, 1, "85", "35,00", "84,99", "25,00"},
    {"AluminiumTwoInPipe_35_00", 0, 1, "100", "50,00", "99,99", "35,00"},
    {"AluminiumTwoInPipe_50_00", 0, 1, "140", "70,00", "139,99", "50,00"},
    {"AluminiumTwoInPipe_70_00", 0, 1, "175", "95,00", "174,99", "70,00"},
    {"AluminiumTwoInPipe_95_00", 0, 1, "215", "120,00", "214,99", "95,00"},
    {"AluminiumTwoInPipe_120_00", 0, 1, "245", "", "244,99", "120,00"},
    {"AluminiumTwoInPipe_NoLoad", 0, 1, "", "", "0", "2,50"},
    {"AluminiumThreeInPipe_2_50", 0, 2, "19", "4,00", "18,99", "2,50"},
    {"AluminiumThreeInPipe_4_00", 0, 2, "28", "6,00", "27,99", "4,00"},
    {"AluminiumThreeInPipe_6_00", 0, 2, "32", "10,00", "31,99", "6,00"},
    {"AluminiumThreeInPipe_10_00", 0, 2, "47", "16,00", "46,99", "10,00"},
    {"AluminiumThreeInPipe_16_00", 0, 2, "60", "25,00", "59,99", "16,00"},
    {"AluminiumThreeInPipe_25_00", 0, 2, "80", "35,00", "79,99", "25,00"},
    {"AluminiumThreeInPipe_35_00", 0, 2, "95", "50,00", "94,99", "35,00"},
    {"AluminiumThreeInPipe_50_00", 0, 2, "130", "70,00", "129,99", "50,00"},
    {"AluminiumThreeInPipe_70_00", 0, 2, "165", "95,00", "164,99", "70,00"},
    {"AluminiumThreeInPipe_95_00", 0, 2, "200", "120,00", "199,99", "95,00"},
    {"AluminiumThreeInPipe_120_00", 0, 2, "220", "", "219,99", "120,00"},
    {"AluminiumThreeInPipe_NoLoad", 0, 2, "", "", "0", "2,50"},
    {"AluminiumFourInPipe_2_50", 0, 3, "19", "4,00", "18,99", "2,50"},
    {"AluminiumFourInPipe_4_00", 0, 3, "23", "6,00", "22,99", "4,00"},
    {"AluminiumFourInPipe_6_00", 0, 3, "30", "10,00", "29,99", "6,00"},
    {"AluminiumFourInPipe_10_00", 0, 3, "39", "16,00", "38,99", "10,00"},
    {"AluminiumFourInPipe_16_00", 0, 3, "55", "25,00", "54,99", "16,00"},
    {"AluminiumFourInPipe_25_00", 0, 3, "70", "35,00", "69,99", "25,00"},
    {"AluminiumFourInPipe_35_00", 0, 3, "85", "50,00", "84,99", "35,00"},
    {"AluminiumFourInPipe_50_00", 0, 3, "120", "70,00", "119,99", "50,00"},
    {"AluminiumFourInPipe_70_00", 0, 3, "140", "95,00", "139,99", "70,00"},
    {"AluminiumFourInPipe_95_00", 0, 3, "175", "120,00", "174,99", "95,00"},
    {"AluminiumFourInPipe_120_00", 0, 3, "200", "", "199,99", "120,00"},
    {"AluminiumFourInPipe_NoLoad", 0, 3, "", "", "0", "2,50"},
    {"AluminiumTwoCoreInPipe_2_50", 0, 4, "19", "4,00", "18,99", "2,50"},
    {"AluminiumTwoCoreInPipe_4_00", 0, 4, "25", "6,00", "24,99", "4,00"},
    {"AluminiumTwoCoreInPipe_6_00", 0, 4, "31", "10,00", "30,99", "6,00"},
    {"AluminiumTwoCoreInPipe_10_00", 0, 4, "42", "16,00", "41,99", "10,00"},
    {"AluminiumTwoCoreInPipe_16_00", 0, 4, "60", "25,00", "59,99", "16,00"},
    {"AluminiumTwoCoreInPipe_25_00", 0, 4, "75", "35,00", "74,99", "25,00"},
    {"AluminiumTwoCoreInPipe_35_00", 0, 4, "95", "50,00", "94,99", "35,00"},
    {"AluminiumTwoCoreInPipe_50_00", 0, 4, "125", "70,00", "124,99", "50,00"},
    {"AluminiumTwoCoreInPipe_70_00", 0, 4, "150", "95,00", "149,99", "70,00"},
    {"AluminiumTwoCoreInPipe_95_00", 0, 4, "190", "120,00", "189,99", "95,00"},
    {"AluminiumTwoCoreInPipe_120_00", 0, 4, "230", "", "229,99", "120,00"},
    {"AluminiumTwoCoreInPipe_NoLoad", 0, 4, "", "", "0", "2,50"},
    {"AluminiumThreeCoreInPipe_2_50", 0, 5, "16", "4,00", "15,99", "2,50"},
    {"AluminiumThreeCoreInPipe_4_00", 0, 5, "21", "6,00", "20,99", "4,00"},
    {"AluminiumThreeCoreInPipe_6_00", 0, 5, "26", "10,00", "25,99", "6,00"},
    {"AluminiumThreeCoreInPipe_10_00", 0, 5, "38", "16,00", "37,99", "10,00"},
    {"AluminiumThreeCoreInPipe_16_00", 0, 5, "55", "25,00", "54,99", "16,00"},
    {"AluminiumThreeCoreInPipe_25_00", 0, 5, "65", "35,00", "64,99", "25,00"},
    {"AluminiumThreeCoreInPipe_35_00", 0, 5, "75", "50,00", "74,99", "35,00"},
    {"AluminiumThreeCoreInPipe_50_00", 0, 5, "105", "70,00", "104,99", "50,00"},
    {"AluminiumThreeCoreInPipe_70_00", 0, 5, "135", "95,00", "134,99", "70,00"},
    {"AluminiumThreeCoreInPipe_95_00", 0, 5, "165", "120,00", "164,99", "95,00"},
    {"AluminiumThreeCoreInPipe_120_00", 0, 5, "190", "", "189,99", "120,00"},
    {"AluminiumThreeCoreInPipe_NoLoad", 0, 5, "", "", "0", "2,50"},
    {"CopperOpen_0_50", 1, 0, "11", "0,75", "10,99", "0,50"},
    {"CopperOpen_0_75", 1, 0, "15", "1,00", "14,99", "0,75"},
    {"CopperOpen_1_00", 1, 0, "17", "1,50", "16,99", "1,00"},
    {"CopperOpen_1_50", 1, 0, "23", "2,50", "22,99", "1,50"},
    {"CopperOpen_2_50", 1, 0, "30", "4,00", "29,99", "2,50"},
    {"CopperOpen_4_00", 1, 0, "41", "6,00", "40,99", "4,00"},
    {"CopperOpen_6_00", 1, 0, "50", "10,00", "49,99", "6,00"},
    {"CopperOpen_10_00", 1, 0, "80", "16,00", "79,99", "10,00"},
    {"CopperOpen_16_00", 1, 0, "100", "25,00", "99,99", "16,00"},
    {"CopperOpen_25_00", 1, 0, "140", "35,00", "139,99", "25,00"},
    {"CopperOpen_35_00", 1, 0, "170", "50,00", "169,99", "35,00"},
    {"CopperOpen_50_00", 1, 0, "215", "70,00", "214,99", "50,00"},
    {"CopperOpen_70_00", 1, 0, "270", "95,00", "269,99", "70,00"},
    {"CopperOpen_95_00", 1, 0, "330", "120,00", "329,99", "95,00"},
    {"CopperOpen_120_00", 1, 0, "385", "", "384,99", "120,00"},
    {"CopperOpen_NoLoad", 1, 0, "", "", "0", "0,50"},
    {"CopperTwoInPipe_1_00", 1, 1, "16", "1,50", "15,99", "1,00"},
    {"CopperTwoInPipe_1_50", 1, 1, "19", "2,50", "18,99", "1,50"},
    {"CopperTwoInPipe_2_50", 1, 1, "27", "4,00", "26,99", "2,50"},
    {"CopperTwoInPipe_4_00", 1, 1, "38", "6,00", "37,99", "4,00"},
    {"CopperTwoInPipe_6_00", 1, 1, "46", "10,00", "45,99", "6,00"},
    {"CopperTwoInPipe_10_00", 1, 1, "70", "16,00", "69,99", "10,00"},
    {"CopperTwoInPipe_16_00", 1, 1, "85", "25,00", "84,99", "16,00"},
    {"CopperTwoInPipe_25_00", 1, 1, "115", "35,00", "114,99", "25,00"},
    {"CopperTwoInPipe_35_00", 1, 1, "135", "50,00", "134,99", "35,00"},
    {"CopperTwoInPipe_50_00", 1, 1, "185", "70,00", "184,99", "50,00"},
    {"CopperTwoInPipe_70_00", 1, 1, "225", "95,00", "224,99", "70,00"},
    {"CopperTwoInPipe_95_00", 1, 1, "275", "120,00", "274,99", "95,00"},
    {"CopperTwoInPipe_120_00", 1, 1, "315", "", "314,99", "120,00"},
    {"CopperTwoInPipe_NoLoad", 1, 1, "", "", "0", "1,00"},
    {"CopperThreeInPipe_1_00", 1, 2, "15", "1,50", "14,99", "1,00"},
    {"CopperThreeInPipe_1_50", 1, 2, "17", "2,50", "16,99", "1,50"},
    {"CopperThreeInPipe_2_50", 1, 2, "25", "4,00", "24,99", "2,50"},
    {"CopperThreeInPipe_4_00", 1, 2, "35", "6,00", "34,99", "4,00"},
    {"CopperThreeInPipe_6_00", 1, 2, "42", "10,00", "41,99", "6,00"},
    {"CopperThreeInPipe_10_00", 1, 2, "60", "16,00", "59,99", "10,00"},
    {"CopperThreeInPipe_16_00", 1, 2, "80", "25,00", "79,99", "16,00"},
    {"CopperThreeInPipe_25_00", 1, 2, "100", "35,00", "99,99", "25,00"},
    {"CopperThreeInPipe_35_00", 1, 2, "125", "50,00", "124,99", "35,00"},
    {"CopperThreeInPipe_50_00", 1, 2, "170", "70,00", "169,99", "50,00"},
    {"CopperThreeInPipe_70_00", 1, 2, "210", "95,00", "209,99", "70,00"},
    {"CopperThreeInPipe_95_00", 1, 2, "255", "120,00", "254,99", "95,00"},
    {"CopperThreeInPipe_120_00", 1, 2, "290", "", "289,99", "120,00"},
    {"CopperThreeInPipe_NoLoad", 1, 2, "", "", "0", "1,00"},
    {"CopperFourInPipe_1_00", 1, 3, "14", "1,50", "13,99", "1,00"},
    {"CopperFourInPipe_1_50", 1, 3, "16", "2,50", "15,99", "1,50"},
    {"CopperFourInPipe_2_50", 1, 3, "25", "4,00", "24,99", "2,50"},
    {"CopperFourInPipe_4_00", 1, 3, "30", "6,00", "29,99", "4,00"},
    {"CopperFourInPipe_6_00", 1, 3, "40", "10,00", "39,99", "6,00"},
    {"CopperFourInPipe_10_00", 1, 3, "50", "16,00", "49,99", "10,00"},
    {"CopperFourInPipe_16_00", 1, 3, "75", "25,00", "74,99", "16,00"},
    {"CopperFourInPipe_25_00", 1, 3, "90", "35,00", "89,99", "25,00"},
    {"CopperFourInPipe_35_00", 1, 3, "115", "50,00", "114,99", "35,00"},
    {"CopperFourInPipe_50_00", 1, 3, "150", "70,00", "149,99", "50,00"},
    {"CopperFourInPipe_70_00", 1, 3, "185", "95,00", "184,99", "70,00"},
    {"CopperFourInPipe_95_00", 1, 3, "225", "120,00", "224,99", "95,00"},
    {"CopperFourInPipe_120_00", 1, 3, "260", "", "259,99", "120,00"},
    {"CopperFourInPipe_NoLoad", 1, 3, "", "", "0", "1,00"},
    {"CopperTwoCoreInPipe_1_00", 1, 4, "15", "1,50", "14,99", "1,00"},
    {"CopperTwoCoreInPipe_1_50", 1, 4, "18", "2,50", "17,99", "1,50"},
    {"CopperTwoCoreInPipe_2_50", 1, 4, "25", "4,00", "24,99", "2,50"},
    {"CopperTwoCoreInPipe_4_00", 1, 4, "32", "6,00", "31,99", "4,00"},
    {"CopperTwoCoreInPipe_6_00", 1, 4, "40", "10,00", "39,99", "6,00"},
    {"CopperTwoCoreInPipe_10_00", 1, 4, "55", "16,00", "54,99", "10,00"},
    {"CopperTwoCoreInPipe_16_00", 1, 4, "80", "25,00", "79,99", "16,00"},
    {"CopperTwoCoreInPipe_25_00", 1, 4, "100", "35,00", "99,99", "25,00"},
    {"CopperTwoCoreInPipe_35_00", 1, 4, "125", "50,00", "124,99", "35,00"},
    {"CopperTwoCoreInPipe_50_00", 1, 4, "160", "70,00", "159,99", "50,00"},
    {"CopperTwoCoreInPipe_70_00", 1, 4, "195", "95,00", "194,99", "70,00"},
    {"CopperTwoCoreInPipe_95_00", 1, 4, "245", "120,00", "244,99", "95,00"},
    {"CopperTwoCoreInPipe_120_00", 1, 4, "295", "", "294,99", "120,00"},
    {"CopperTwoCoreInPipe_NoLoad", 1, 4, "", "", "0", "1,00"},
    {"CopperThreeCoreInPipe_1_00", 1, 5, "14", "1,50", "13,99", "1,00"},
    {"CopperThreeCoreInPipe_1_50", 1, 5, "15", "2,50", "14,99", "1,50"},
    {"CopperThreeCoreInPipe_2_50", 1, 5, "21", "4,00", "20,99", "2,50"},
    {"CopperThreeCoreInPipe_4_00", 1, 5, "27", "6,00", "26,99", "4,00"},
    {"CopperThreeCoreInPipe_6_00", 1, 5, "34", "10,00", "33,99", "6,00"},
    {"CopperThreeCoreInPipe_10_00", 1, 5, "50", "16,00", "49,99", "10,00"},
    {"CopperThreeCoreInPipe_16_00", 1, 5, "70", "25,00", "69,99", "16,00"},
    {"CopperThreeCoreInPipe_25_00", 1, 5, "85", "35,00", "84,99", "25,00"},
    {"CopperThreeCoreInPipe_35_00", 1, 5, "100", "50,00", "99,99", "35,00"},
    {"CopperThreeCoreInPipe_50_00", 1, 5, "135", "70,00", "134,99", "50,00"},
    {"CopperThreeCoreInPipe_70_00", 1, 5, "175", "95,00", "174,99", "70,00"},
    {"CopperThreeCoreInPipe_95_00", 1, 5, "215", "120,00", "214,99", "95,00"},
    {"CopperThreeCoreInPipe_120_00", 1, 5, "250", "", "249,99", "120,00"},
    {"CopperThreeCoreInPipe_NoLoad", 1, 5, "", "", "0", "1,00"},
    {"CopperGroup1To4_0_50", 1, 6, "11", "0,75", "10,99", "0,50"},
    {"CopperGroup5To6_0_75", 1, 7, "12,75", "1,00", "12,74", "0,75"},
    {"CopperGroup7To9_0_50", 1, 8, "8,25", "0,75", "8,24", "0,50"},
    {"CopperGroup10To11_0_50", 1, 9, "7,7", "0,75", "7,69", "0,50"},
    {"CopperGroup12To14_0_50", 1, 10, "7,15", "0,75", "7,14", "0,50"},
    {"CopperGroup15To18_0_75", 1, 11, "9", "1,00", "8,99", "0,75"},
};

// GoogleTest accepts only unique, non-empty test names made of letters, digits and underscores, so
// a copied row needs a new name and a section cannot be written with its comma.
INSTANTIATE_TEST_SUITE_P(PUE, PermittedCurrentCells, ::testing::ValuesIn(kCurrentCells),
                         RowName<CurrentCell>);

}  // namespace
}  // namespace poteri::testing
