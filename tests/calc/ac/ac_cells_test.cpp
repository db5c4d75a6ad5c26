// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/form_driver.h"

namespace poteri::testing {
namespace {

// The AC results in the order PoteriAC, PoteriPAC, RActivAC, RMoshnostAC,
// NaprajenieNAC.
using AcResults = std::array<std::string, 5>;

class AcCells : public StartedForm {
 protected:
  // 100 km at 100 kV, 1 MW at cos φ 0,1, one phase, by power: the reactance
  // adds as much to the loss as the resistance, and both show in the third
  // decimal.
  void LongLine(const std::string& temperature, const std::string& power) {
    for (const Step& step :
         {Edit(&TForm2::DlinaAC, "100000"), Edit(&TForm2::TemperaturaAC, temperature),
          Edit(&TForm2::NaprajenieAC, "100000"), Edit(&TForm2::KMoshnostAC, "0,1"),
          Edit(&TForm2::MoshnostAC, power)}) {
      Apply(form, step);
    }
  }

  AcResults Results() const {
    return {form.PoteriAC.Text(), form.PoteriPAC.Text(), form.RActivAC.Text(),
            form.RMoshnostAC.Text(), form.NaprajenieNAC.Text()};
  }

  void ExpectNoMessage() {
    EXPECT_FALSE(form.OshibkaAC.Visible());
    EXPECT_EQ(platform.boxes, std::vector<std::string>{});
  }
};

// Each row of the section and reactance table, chosen in the section list of
// a copper line at 40 °C: its section in the resistance, its reactance in
// the loss. Expected figures: tests/calc/expected_cells.py reactance.
struct ReactanceRow {
  int row;
  AcResults results;
};

void PrintTo(const ReactanceRow& c, std::ostream* os) {
  *os << "row " << c.row;
}

class AcReactanceCells : public AcCells, public ::testing::WithParamInterface<ReactanceRow> {};

TEST_P(AcReactanceCells, SectionAndReactanceReachTheLoss) {
  const ReactanceRow& c = GetParam();
  LongLine("40", "1000000");
  Apply(form, Choose(&TForm2::SechenieAC, c.row));
  EXPECT_EQ(form.TokAC.Text(), "100");
  EXPECT_EQ(Results(), c.results);
  ExpectNoMessage();
}

const ReactanceRow kReactanceRows[] = {
    {0, {"77335,947", "77,336", "3734,464", "9949874,371", "22664,053"}},
    {1, {"52240,522", "52,241", "2489,643", "9949874,371", "47759,478"}},
    {2, {"39613,211", "39,613", "1867,232", "9949874,371", "60386,789"}},
    {3, {"27025,7", "27,026", "1244,821", "9949874,371", "72974,3"}},
    {4, {"16907,931", "16,908", "746,893", "9949874,371", "83092,069"}},
    {5, {"11286,335", "11,286", "466,808", "9949874,371", "88713,665"}},
    {6, {"8074,783", "8,075", "311,205", "9949874,371", "91925,217"}},
    {7, {"5465,742", "5,466", "186,723", "9949874,371", "94534,258"}},
    {8, {"3965,819", "3,966", "116,702", "9949874,371", "96034,181"}},
    {9, {"3105,665", "3,106", "74,689", "9949874,371", "96894,335"}},
    {10, {"2619,17", "2,619", "53,349", "9949874,371", "97380,83"}},
    {11, {"2279,173", "2,279", "37,345", "9949874,371", "97720,827"}},
    {12, {"2025,976", "2,026", "26,675", "9949874,371", "97974,024"}},
    {13, {"1865,683", "1,866", "19,655", "9949874,371", "98134,317"}},
    {14, {"1743,987", "1,744", "15,56", "9949874,371", "98256,013"}},
    {15, {"1423,049", "1,423", "12,448", "9949874,371", "98576,951"}},
    {16, {"1375,948", "1,376", "10,093", "9949874,371", "98624,052"}},
    {17, {"1309,788", "1,31", "7,78", "9949874,371", "98690,212"}},
};

INSTANTIATE_TEST_SUITE_P(UdelReact, AcReactanceCells, ::testing::ValuesIn(kReactanceRows),
                         [](const auto& info) { return "Row" + std::to_string(info.param.row); });

// The two metals' resistivity and temperature coefficient, at 1020 °C and
// 100 kW over 0,50 mm².
struct MetalRow {
  std::string name;
  int item;
  AcResults results;
};

void PrintTo(const MetalRow& c, std::ostream* os) {
  *os << c.name;
}

class AcConductorConstants : public AcCells, public ::testing::WithParamInterface<MetalRow> {};

TEST_P(AcConductorConstants, ResistivityAndCoefficientReachTheLoss) {
  const MetalRow& c = GetParam();
  LongLine("1020", "100000");
  Apply(form, Choose(&TForm2::MaterialAC, c.item));
  EXPECT_EQ(form.TokAC.Text(), "10");
  EXPECT_EQ(Results(), c.results);
  ExpectNoMessage();
}

INSTANTIATE_TEST_SUITE_P(
    Metals, AcConductorConstants,
    ::testing::Values(
        MetalRow{"Copper", 1, {"36591,067", "36,591", "18163,2", "994987,437", "63408,933"}},
        MetalRow{"Aluminium", 0, {"54024,667", "54,025", "26880", "994987,437", "45975,333"}}),
    RowName<MetalRow>);

}  // namespace
}  // namespace poteri::testing
