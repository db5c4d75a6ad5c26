// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "tests/support/form_driver.h"

namespace poteri::testing {
namespace {

const std::string kPowerFactorMessage = "Коэффициент мощности не может быть больше 1";
const std::string kNoReactanceMessage =
    "Для данного сечения в программе нет данных по удельному реактивному сопротивлению";

std::string PowerLimitMessage(const std::string& limit) {
  return "Максимальная мощность в данном случае, с учётом сопротивления кабеля не может "
         "превышать " +
         limit + " Вт";
}

// Positive as typed, but 0 once stored in a double.
const std::string kBelowSmallestDouble = "0," + std::string(330, '0') + "1";

// The start-up results: copper, 0,50 mm², 100 m, 35 °C, 1000 W, 220 V, cos 0,92.
const std::array<std::string, 5> kStartUp = {"33,332", "15,151", "3,661", "425,998", "186,668"};

class AcTab : public StartedForm, public ::testing::WithParamInterface<TabCase> {
 protected:
  void RunOnTab(const TabCase& c) {
    Run(c,
        {&form.PoteriAC, &form.PoteriPAC, &form.RActivAC, &form.RMoshnostAC, &form.NaprajenieNAC},
        form.OshibkaAC);
  }
};

TEST_P(AcTab, ShowsResultsOrMessage) {
  RunOnTab(GetParam());
}

// Edits from the start-up state; results PoteriAC V, PoteriPAC %, RActivAC Ω,
// RMoshnostAC var, NaprajenieNAC V, as the fields show them.
const TabCase kCalculationCases[] = {
    {"OnePhase", {}, {{&TForm2::NaprajenieAC, "220"}, {&TForm2::TokAC, "4,94071"}}, kStartUp},
    {"TwoPhasesAt380V",
     {Choose(&TForm2::FazaAC, 1)},
     {{&TForm2::NaprajenieAC, "380"}, {&TForm2::TokAC, "2,86041"}},
     {"19,297", "5,078", "3,661", "425,998", "360,703"}},
    {"ThreePhasesAt380V",
     {Choose(&TForm2::FazaAC, 2)},
     {{&TForm2::NaprajenieAC, "380"}, {&TForm2::TokAC, "1,65146"}},
     {"9,649", "2,539", "3,661", "425,998", "370,351"}},
    {"PowerAboveLimit",
     {Edit(&TForm2::MoshnostAC, "7000")},
     {{&TForm2::TokAC, "34,58498"}},
     kBlank,
     {PowerLimitMessage("6599,657")}},
    {"PowerFactorOneHasNoReactivePower",
     {Edit(&TForm2::KMoshnostAC, "1")},
     {{&TForm2::TokAC, "4,54545"}},
     {"33,28", "15,127", "3,661", "0", "186,72"}},
    {"PowerFactorAboveOne",
     {Edit(&TForm2::KMoshnostAC, "1,0001")},
     {{&TForm2::TokAC, "4,545"}},
     kBlank,
     {kPowerFactorMessage}},
    {"ZeroPowerFactorByPowerBlanks",
     {Edit(&TForm2::KMoshnostAC, "0")},
     {{&TForm2::MoshnostAC, "1000"}, {&TForm2::TokAC, ""}},
     kBlank},
    {"ZeroPowerFactorByCurrentLosesOnReactanceOnly",
     {Choose(&TForm2::MoshnostTokAC, 1), Edit(&TForm2::KMoshnostAC, "0")},
     {{&TForm2::MoshnostAC, "0"}, {&TForm2::TokAC, "4,94071"}},
     {"0,131", "0,06", "3,661", "1086,956", "219,869"}},
    {"NegativeLimitRefusesZeroPower",
     {Choose(&TForm2::MoshnostTokAC, 1), Edit(&TForm2::KMoshnostAC, "0"),
      Edit(&TForm2::TokAC, "10000")},
     {{&TForm2::MoshnostAC, "0"}},
     kBlank,
     {PowerLimitMessage("-1382,193")}},
    // Copper, 0,50 mm², 63 m, cos 0,1: the limit with the reactance cell
    // read as a double is 10126,7762010602 W. The power one double above it,
    // the limit had the cell been kept in extended precision, is refused.
    {"PowerEqualToLimitPasses",
     {Edit(&TForm2::KMoshnostAC, "0,1"), Edit(&TForm2::DlinaAC, "63"),
      Edit(&TForm2::MoshnostAC, "10126,7762010602")},
     {{&TForm2::TokAC, "460,30801"}},
     {"220", "100", "2,306", "100760,151", "0"}},
    {"PowerAtExtendedReactanceLimitRefused",
     {Edit(&TForm2::KMoshnostAC, "0,1"), Edit(&TForm2::DlinaAC, "63"),
      Edit(&TForm2::MoshnostAC, "10126,776201060202")},
     {{&TForm2::TokAC, "460,30801"}},
     kBlank,
     {PowerLimitMessage("10126,776")}},
    {"ZeroLengthBlanks", {Edit(&TForm2::DlinaAC, "0")}, {{&TForm2::TokAC, "4,94071"}}, kBlank},
    {"LengthBelowSmallestDoubleBlanks",
     {Edit(&TForm2::DlinaAC, kBelowSmallestDouble)},
     {{&TForm2::TokAC, "4,94071"}},
     kBlank},
    // The smallest positive length passes the zero test of S × L, but the
    // reactance x × L is 0 as a double.
    {"SmallestLengthHasNoReactance",
     {Edit(&TForm2::DlinaAC, "5E-324")},
     {{&TForm2::TokAC, "4,94071"}},
     kBlank,
     {"Для данного сечения в программе нет данных по удельному реактивному сопротивлению"}},
    {"TemperatureAboveCaptionBound",
     {Edit(&TForm2::TemperaturaAC, "500")},
     {},
     {"95,571", "43,441", "10,507", "425,998", "124,429"}},
    {"AluminiumAtIndexZero",
     {Choose(&TForm2::MaterialAC, 0)},
     {},
     {"53,862", "24,483", "5,919", "425,998", "166,138"}},
    {"LargestSectionTakesItsOwnReactance",
     {Choose(&TForm2::SechenieAC, 17)},
     {},
     {"0,092", "0,042", "0,008", "425,998", "219,908"}},
    // An empty input blanks the results; only the derivation's guards also
    // empty the derived current.
    {"EmptyLength", {Edit(&TForm2::DlinaAC, "")}, {{&TForm2::TokAC, "4,94071"}}, kBlank},
    {"EmptyTemperature", {Edit(&TForm2::TemperaturaAC, "")}, {{&TForm2::TokAC, "4,94071"}}, kBlank},
    {"EmptyPower", {Edit(&TForm2::MoshnostAC, "")}, {{&TForm2::TokAC, ""}}, kBlank},
    {"EmptyVoltage", {Edit(&TForm2::NaprajenieAC, "")}, {{&TForm2::TokAC, ""}}, kBlank},
    {"EmptyPowerFactor", {Edit(&TForm2::KMoshnostAC, "")}, {{&TForm2::TokAC, ""}}, kBlank},
    // A bad voltage stops before anything is written; a bad length stops after
    // the memo was hidden.
    {"BadVoltageLeavesMessage",
     {Edit(&TForm2::MoshnostAC, "7000"), Edit(&TForm2::NaprajenieAC, "2x")},
     {{&TForm2::TokAC, "34,58498"}},
     kBlank,
     {PowerLimitMessage("6599,657")},
     {NotANumberBox("2x")}},
    {"BadLengthHidesMessage",
     {Edit(&TForm2::MoshnostAC, "7000"), Edit(&TForm2::DlinaAC, "1.5")},
     {{&TForm2::TokAC, "34,58498"}},
     kBlank,
     {},
     {NotANumberBox("1.5")}},
    // Reads run in the order voltage, power factor, current, length, section,
    // temperature, power; the power factor is judged before the rest is read.
    {"LengthReadBeforeTemperature",
     {Edit(&TForm2::DlinaAC, "a"), Edit(&TForm2::TemperaturaAC, "b")},
     {{&TForm2::TokAC, "4,94071"}},
     kStartUp,
     {},
     {NotANumberBox("a"), NotANumberBox("a")}},
    {"PowerFactorJudgedBeforeLengthRead",
     {Edit(&TForm2::DlinaAC, "a"), Edit(&TForm2::KMoshnostAC, "1,5")},
     {{&TForm2::TokAC, "3,0303"}},
     kBlank,
     {kPowerFactorMessage},
     {NotANumberBox("a")}},
    {"EmptyLengthBeforePowerFactorJudged",
     {Edit(&TForm2::DlinaAC, ""), Edit(&TForm2::KMoshnostAC, "1,5")},
     {{&TForm2::TokAC, "3,0303"}},
     kBlank},
    {"BadLengthKeepsResults",
     {Edit(&TForm2::DlinaAC, "100=")},
     {{&TForm2::TokAC, "4,94071"}},
     kStartUp,
     {},
     {NotANumberBox("100=")}},
    // The clearing routine hides a message shown before.
    {"EmptyLengthHidesMessage",
     {Edit(&TForm2::MoshnostAC, "7000"), Edit(&TForm2::DlinaAC, "")},
     {{&TForm2::TokAC, "34,58498"}},
     kBlank},
    {"ZeroLengthHidesMessage",
     {Edit(&TForm2::MoshnostAC, "7000"), Edit(&TForm2::DlinaAC, "0")},
     {{&TForm2::TokAC, "34,58498"}},
     kBlank},
    // The reactance of 1E-320 m rounds to 0 when it is stored, while the
    // section times the length does not.
    {"ReactanceUnderflowingToZero",
     {Edit(&TForm2::DlinaAC, "1E-320")},
     {{&TForm2::TokAC, "4,94071"}},
     kBlank,
     {kNoReactanceMessage}},
};

INSTANTIATE_TEST_SUITE_P(Calculation, AcTab, ::testing::ValuesIn(kCalculationCases),
                         RowName<TabCase>);

// Edits from the start-up state that exercise the derivation of power or
// current, with the results as above.
const TabCase kDerivationCases[] = {
    {"ByCurrentKeepsStartUpPower",
     {Choose(&TForm2::MoshnostTokAC, 1)},
     {{&TForm2::MoshnostAC, "1000"}, {&TForm2::TokAC, "4,94071"}},
     kStartUp},
    {"ByCurrentThreePhasesTenAmperes",
     {Choose(&TForm2::MoshnostTokAC, 1), Choose(&TForm2::FazaAC, 2), Edit(&TForm2::TokAC, "10")},
     {{&TForm2::NaprajenieAC, "380"}, {&TForm2::MoshnostAC, "6055,25"}},
     {"58,425", "15,375", "3,661", "2579,526", "321,575"}},
    {"ByCurrentZeroVoltageBlanks",
     {Choose(&TForm2::MoshnostTokAC, 1), Edit(&TForm2::NaprajenieAC, "0")},
     {{&TForm2::MoshnostAC, "0"}, {&TForm2::TokAC, "4,94071"}},
     kBlank},
    {"PowerFactorBelowSmallestDoubleBlanks",
     {Edit(&TForm2::KMoshnostAC, kBelowSmallestDouble)},
     {{&TForm2::MoshnostAC, "1000"}, {&TForm2::TokAC, ""}},
     kBlank},
    {"ZeroPowerFactorThenByCurrentEmptiesBoth",
     {Edit(&TForm2::KMoshnostAC, "0"), Choose(&TForm2::MoshnostTokAC, 1)},
     {{&TForm2::MoshnostAC, ""}, {&TForm2::TokAC, ""}},
     kBlank},
    {"PhaseChoiceReplacesTypedVoltage",
     {Edit(&TForm2::NaprajenieAC, "230"), Choose(&TForm2::FazaAC, 1), Choose(&TForm2::FazaAC, 0)},
     {{&TForm2::NaprajenieAC, "220"}, {&TForm2::TokAC, "4,94071"}},
     kStartUp},
    {"TwoToThreePhasesReplacesTypedVoltage",
     {Choose(&TForm2::FazaAC, 1), Edit(&TForm2::NaprajenieAC, "400"), Choose(&TForm2::FazaAC, 2)},
     {{&TForm2::NaprajenieAC, "380"}, {&TForm2::TokAC, "1,65146"}},
     {"9,649", "2,539", "3,661", "425,998", "370,351"}},
    {"EmptyVoltageHidesMessage",
     {Edit(&TForm2::MoshnostAC, "7000"), Edit(&TForm2::NaprajenieAC, "")},
     {{&TForm2::TokAC, ""}},
     kBlank},
    {"VoltageReadBeforePowerFactor",
     {Edit(&TForm2::KMoshnostAC, "a"), Edit(&TForm2::NaprajenieAC, "b")},
     {{&TForm2::TokAC, "4,94071"}},
     kStartUp,
     {},
     {NotANumberBox("a"), NotANumberBox("b")}},
    // A bad temperature fails every calculation. A power edit that changes
    // the current fails once at the nested write and once more at its end;
    // one that leaves the current's text alone fails only once.
    {"NestedFailureShowsTwoBoxes",
     {Edit(&TForm2::TemperaturaAC, "x"), Edit(&TForm2::MoshnostAC, "2000")},
     {{&TForm2::TokAC, "9,88142"}},
     kStartUp,
     {},
     {NotANumberBox("x"), NotANumberBox("x"), NotANumberBox("x")}},
    {"UnchangedCurrentShowsOneBox",
     {Edit(&TForm2::TemperaturaAC, "x"), Edit(&TForm2::MoshnostAC, "1000,0")},
     {{&TForm2::TokAC, "4,94071"}},
     kStartUp,
     {},
     {NotANumberBox("x"), NotANumberBox("x")}},
};

INSTANTIATE_TEST_SUITE_P(Derivation, AcTab, ::testing::ValuesIn(kDerivationCases),
                         RowName<TabCase>);

// The mode decides which of power and current the user may type.
TEST_F(StartedForm, AcModeSwitchMovesTheInput) {
  EXPECT_TRUE(form.MoshnostAC.Enabled());
  EXPECT_FALSE(form.TokAC.Enabled());

  form.ChooseItem(form.MoshnostTokAC, 1);
  EXPECT_FALSE(form.MoshnostAC.Enabled());
  EXPECT_TRUE(form.TokAC.Enabled());

  form.EditText(form.TokAC, "10");
  form.ChooseItem(form.MoshnostTokAC, 0);
  EXPECT_TRUE(form.MoshnostAC.Enabled());
  EXPECT_FALSE(form.TokAC.Enabled());
  EXPECT_EQ(form.MoshnostAC.Text(), "2024");
  EXPECT_EQ(form.TokAC.Text(), "10");
}

}  // namespace
}  // namespace poteri::testing
