// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "tests/support/form_driver.h"

namespace poteri::testing {
namespace {

const std::string kPowerFactorMessage = "Коэффициент мощности не может быть больше 1";
const std::string kAllowedLossMessage = "Допустимые потери напряжения не могут быть более 100%";
const std::string kNoSectionMessage = "Необходимо сечение кабеля более 120 кв.мм";

// Positive as typed, but 0 once stored in a double.
const std::string kBelowSmallestDouble = "0," + std::string(330, '0') + "1";

// The start-up selection: copper, open wiring, 100 m, 35 °C, 1000 W, 220 V,
// cos 0,92, one phase, 5 %.
const std::array<std::string, 5> kStartUp = {"2,50", "6,694", "3,043", "0,732", "213,306"};

class SelectionTab : public StartedForm, public ::testing::WithParamInterface<TabCase> {
 protected:
  void RunOnTab(const TabCase& c) {
    Run(c, {&form.SechenieS, &form.PoteriS, &form.PoteriPS, &form.RActivS, &form.NaprajenieNS},
        form.OshibkaS);
  }
};

TEST_P(SelectionTab, PicksSectionOrShowsMessage) {
  RunOnTab(GetParam());
}

// Edits from the start-up state; results SechenieS mm², PoteriS V, PoteriPS %,
// RActivS Ω, NaprajenieNS V, as the fields show them.
const TabCase kSelectionCases[] = {
    {"StartUp", {}, {{&TForm2::TokS, "4,94071"}}, kStartUp},
    {"ThreePhasesAluminiumGroupOf7To9",
     {Choose(&TForm2::MaterialS, 0), Choose(&TForm2::FazaS, 2), Edit(&TForm2::MoshnostS, "10000"),
      Choose(&TForm2::SposobS, 8)},
     {{&TForm2::NaprajenieS, "380"}, {&TForm2::TokS, "16,5146"}},
     {"6,00", "13,085", "3,443", "0,493", "366,915"}},
    {"CurrentEqualToPermittedFails",
     {Edit(&TForm2::DlinaS, "10"), Choose(&TForm2::MoshnostTokS, 1), Edit(&TForm2::TokS, "30")},
     {{&TForm2::MoshnostS, "6072"}},
     {"4,00", "2,549", "1,159", "0,046", "217,451"}},
    {"CurrentBelowPermittedPasses",
     {Edit(&TForm2::DlinaS, "10"), Choose(&TForm2::MoshnostTokS, 1), Edit(&TForm2::TokS, "29,99")},
     {{&TForm2::MoshnostS, "6069,976"}},
     {"2,50", "4,064", "1,847", "0,073", "215,936"}},
    // 6 mm² is permitted 50 · 0,6 = 30 A, not more than the load.
    {"DeratedCurrentEqualToLoadFails",
     {Edit(&TForm2::DlinaS, "10"), Choose(&TForm2::MoshnostTokS, 1), Edit(&TForm2::TokS, "30"),
      Choose(&TForm2::SposobS, 11)},
     {{&TForm2::MoshnostS, "6072"}},
     {"10,00", "1,031", "0,469", "0,018", "218,969"}},
    // 16 mm² grouped 12 to 14 is permitted 100 · 0,65, a product a little
    // above 65 A since the factor's double lies above 0,65; it is compared
    // unrounded, so 65 A passes and the next double above 65 A does not.
    {"DeratedPermittedJustAboveLoadPasses",
     {Edit(&TForm2::DlinaS, "10"), Choose(&TForm2::MoshnostTokS, 1), Edit(&TForm2::TokS, "65"),
      Choose(&TForm2::SposobS, 10)},
     {{&TForm2::MoshnostS, "13156"}},
     {"16,00", "1,41", "0,641", "0,011", "218,59"}},
    {"LoadJustAboveDeratedPermittedFails",
     {Edit(&TForm2::DlinaS, "10"), Choose(&TForm2::MoshnostTokS, 1),
      Edit(&TForm2::TokS, "65,00000000000001"), Choose(&TForm2::SposobS, 10)},
     {{&TForm2::MoshnostS, "13156"}},
     {"25,00", "0,917", "0,417", "0,007", "219,083"}},
    {"GroupOf1To4AsOpenWiring", {Choose(&TForm2::SposobS, 6)}, {}, kStartUp},
    // No load: the smallest section that is permitted at all.
    {"ZeroLoadCopperOpen",
     {Edit(&TForm2::MoshnostS, "0")},
     {{&TForm2::TokS, "0"}},
     {"0,50", "0", "0", "3,661", "220"}},
    {"ZeroLoadCopperGroupOf15To18",
     {Edit(&TForm2::MoshnostS, "0"), Choose(&TForm2::SposobS, 11)},
     {{&TForm2::TokS, "0"}},
     {"0,50", "0", "0", "3,661", "220"}},
    {"ZeroLoadCopperTwoInPipe",
     {Edit(&TForm2::MoshnostS, "0"), Choose(&TForm2::SposobS, 1)},
     {{&TForm2::TokS, "0"}},
     {"1,00", "0", "0", "1,83", "220"}},
    {"ZeroLoadCopperThreeCoreInPipe",
     {Edit(&TForm2::MoshnostS, "0"), Choose(&TForm2::SposobS, 5)},
     {{&TForm2::TokS, "0"}},
     {"1,00", "0", "0", "1,83", "220"}},
    {"ZeroLoadAluminiumOpen",
     {Edit(&TForm2::MoshnostS, "0"), Choose(&TForm2::MaterialS, 0)},
     {{&TForm2::TokS, "0"}},
     {"2,50", "0", "0", "1,184", "220"}},
    {"ZeroLoadAluminiumFourInPipe",
     {Edit(&TForm2::MoshnostS, "0"), Choose(&TForm2::MaterialS, 0), Choose(&TForm2::SposobS, 3)},
     {{&TForm2::TokS, "0"}},
     {"2,50", "0", "0", "1,184", "220"}},
    // 2,292 % is still lost at 120 mm².
    {"LossTooHighAt120",
     {Choose(&TForm2::MaterialS, 0), Edit(&TForm2::DlinaS, "1000"),
      Edit(&TForm2::MoshnostS, "2000"), Edit(&TForm2::DopPoteriS, "1")},
     {{&TForm2::TokS, "9,88142"}},
     kBlank,
     {kNoSectionMessage}},
    // Copper would get 240 mm² here if the larger sections were candidates.
    {"CopperLossTooHighAt120",
     {Edit(&TForm2::DlinaS, "1000"), Edit(&TForm2::MoshnostS, "2000"),
      Edit(&TForm2::DopPoteriS, "1")},
     {{&TForm2::TokS, "9,88142"}},
     kBlank,
     {kNoSectionMessage}},
    {"LossEqualToAllowedFails",
     {Edit(&TForm2::MoshnostS, "0"), Edit(&TForm2::DopPoteriS, "0")},
     {{&TForm2::TokS, "0"}},
     kBlank,
     {kNoSectionMessage}},
    {"ZeroAllowedLoss", {Edit(&TForm2::DopPoteriS, "0")}, {}, kBlank, {kNoSectionMessage}},
    // The start-up load over 9 m loses 0,00833801910208252 % at 95 mm² with
    // the reactance cell read as a double; 0,008338019102082522 is the next
    // double up, the loss had the cell been kept in extended precision.
    {"AllowedLossEqualToLossOf95Fails",
     {Edit(&TForm2::DlinaS, "9"), Edit(&TForm2::DopPoteriS, "0,00833801910208252")},
     {},
     {"120,00", "0,015", "0,007", "0,001", "219,985"}},
    {"AllowedLossAtExtendedReactanceLossPasses95",
     {Edit(&TForm2::DlinaS, "9"), Edit(&TForm2::DopPoteriS, "0,008338019102082522")},
     {},
     {"95,00", "0,018", "0,008", "0,002", "219,982"}},
    {"AllowedLossOf100",
     {Edit(&TForm2::DopPoteriS, "100")},
     {},
     {"0,50", "33,332", "15,151", "3,661", "186,668"}},
    {"AllowedLossAbove100",
     {Edit(&TForm2::DopPoteriS, "100,01")},
     {},
     kBlank,
     {kAllowedLossMessage}},
    {"PowerFactorOne",
     {Edit(&TForm2::KMoshnostS, "1")},
     {{&TForm2::TokS, "4,54545"}},
     {"2,50", "6,656", "3,025", "0,732", "213,344"}},
    {"PowerFactorAboveOne",
     {Edit(&TForm2::KMoshnostS, "1,0001")},
     {{&TForm2::TokS, "4,545"}},
     kBlank,
     {kPowerFactorMessage}},
    {"ZeroLength", {Edit(&TForm2::DlinaS, "0")}, {}, kBlank},
    {"LengthBelowSmallestDouble", {Edit(&TForm2::DlinaS, kBelowSmallestDouble)}, {}, kBlank},
    // The smallest positive length is not 0, but the resistance it gives is.
    {"SmallestLengthHasZeroResistance", {Edit(&TForm2::DlinaS, "5E-324")}, {}, kBlank},
    {"EmptyLength", {Edit(&TForm2::DlinaS, "")}, {}, kBlank},
    {"EmptyAllowedLoss", {Edit(&TForm2::DopPoteriS, "")}, {}, kBlank},
    {"EmptyLengthHidesMessage",
     {Edit(&TForm2::DopPoteriS, "100,01"), Edit(&TForm2::DlinaS, "")},
     {},
     kBlank},
    {"TwoPhasesAsOnePhase",
     {Choose(&TForm2::FazaS, 1), Edit(&TForm2::NaprajenieS, "220")},
     {{&TForm2::TokS, "4,94071"}},
     kStartUp},
    // The allowed loss is read after the memo was hidden.
    {"BadAllowedLossHidesMessage",
     {Edit(&TForm2::DopPoteriS, "100,01"), Edit(&TForm2::DopPoteriS, "5=")},
     {},
     kBlank,
     {},
     {NotANumberBox("5=")}},
    // Reads run in the order voltage, power factor, current, length,
    // temperature, power, allowed loss; the power factor is judged before the
    // rest is read, the allowed loss before the length.
    {"LengthReadBeforeAllowedLoss",
     {Edit(&TForm2::DopPoteriS, "a"), Edit(&TForm2::DlinaS, "b")},
     {},
     kStartUp,
     {},
     {NotANumberBox("a"), NotANumberBox("b")}},
    {"PowerFactorJudgedBeforeLengthRead",
     {Edit(&TForm2::DlinaS, "x"), Edit(&TForm2::KMoshnostS, "1,5")},
     {{&TForm2::TokS, "3,0303"}},
     kBlank,
     {kPowerFactorMessage},
     {NotANumberBox("x")}},
    {"AllowedLossJudgedBeforeZeroLength",
     {Edit(&TForm2::DlinaS, "0"), Edit(&TForm2::DopPoteriS, "101")},
     {},
     kBlank,
     {kAllowedLossMessage}},
    // An overflow part-way through the sections ends the run after the memo
    // was hidden: the message of the run before is not left showing. The
    // selection runs nested at the write of the current and again after it.
    {"OverflowAmongTheSectionsHidesMessage",
     {Edit(&TForm2::DlinaS, "1E308"), Edit(&TForm2::MoshnostS, "1E12")},
     {{&TForm2::TokS, "4940711462,45059"}},
     kBlank,
     {},
     {"Floating point overflow.", "Floating point overflow."}},
    {"BadTemperatureKeepsResults",
     {Edit(&TForm2::TemperaturaS, "35,0,0")},
     {},
     kStartUp,
     {},
     {NotANumberBox("35,0,0")}},
};

INSTANTIATE_TEST_SUITE_P(Selection, SelectionTab, ::testing::ValuesIn(kSelectionCases),
                         RowName<TabCase>);

// Edits from the start-up state that exercise the derivation of power or
// current, with the results as above.
const TabCase kDerivationCases[] = {
    {"ThreePhases",
     {Choose(&TForm2::FazaS, 2)},
     {{&TForm2::NaprajenieS, "380"}, {&TForm2::TokS, "1,65146"}},
     {"0,50", "9,649", "2,539", "3,661", "370,351"}},
    {"TwoPhasesThenThreeAtTheSameVoltage",
     {Choose(&TForm2::FazaS, 1), Choose(&TForm2::FazaS, 2)},
     {{&TForm2::NaprajenieS, "380"}, {&TForm2::TokS, "1,65146"}},
     {"0,50", "9,649", "2,539", "3,661", "370,351"}},
    {"TwoPhases",
     {Choose(&TForm2::FazaS, 1)},
     {{&TForm2::NaprajenieS, "380"}, {&TForm2::TokS, "2,86041"}},
     {"0,75", "12,873", "3,388", "2,441", "367,127"}},
    {"PhaseChoiceReplacesTypedVoltage",
     {Edit(&TForm2::NaprajenieS, "230"), Choose(&TForm2::FazaS, 1), Choose(&TForm2::FazaS, 0)},
     {{&TForm2::NaprajenieS, "220"}, {&TForm2::TokS, "4,94071"}},
     kStartUp},
    {"ByCurrentKeepsStartUpPower",
     {Choose(&TForm2::MoshnostTokS, 1)},
     {{&TForm2::MoshnostS, "1000"}, {&TForm2::TokS, "4,94071"}},
     kStartUp},
    {"ByCurrentTenAmperes",
     {Choose(&TForm2::MoshnostTokS, 1), Edit(&TForm2::TokS, "10")},
     {{&TForm2::MoshnostS, "2024"}},
     {"4,00", "8,497", "3,862", "0,458", "211,503"}},
    {"ByCurrentZeroVoltage",
     {Choose(&TForm2::MoshnostTokS, 1), Edit(&TForm2::NaprajenieS, "0")},
     {{&TForm2::MoshnostS, "0"}, {&TForm2::TokS, "4,94071"}},
     kBlank},
    {"ByCurrentEmptyCurrent",
     {Choose(&TForm2::MoshnostTokS, 1), Edit(&TForm2::TokS, "")},
     {{&TForm2::MoshnostS, ""}},
     kBlank},
    {"EmptyPowerFactor", {Edit(&TForm2::KMoshnostS, "")}, {{&TForm2::TokS, ""}}, kBlank},
    {"PowerFactorRetyped",
     {Edit(&TForm2::KMoshnostS, ""), Edit(&TForm2::KMoshnostS, "0,92")},
     {{&TForm2::TokS, "4,94071"}},
     kStartUp},
    {"VoltageReadBeforePowerFactor",
     {Edit(&TForm2::KMoshnostS, "a"), Edit(&TForm2::NaprajenieS, "b")},
     {{&TForm2::TokS, "4,94071"}},
     kStartUp,
     {},
     {NotANumberBox("a"), NotANumberBox("b")}},
    {"EmptyVoltage", {Edit(&TForm2::NaprajenieS, "")}, {{&TForm2::TokS, ""}}, kBlank},
    {"ZeroVoltage", {Edit(&TForm2::NaprajenieS, "0")}, {{&TForm2::TokS, ""}}, kBlank},
    {"PowerFactorBelowSmallestDouble",
     {Edit(&TForm2::KMoshnostS, kBelowSmallestDouble)},
     {{&TForm2::TokS, ""}},
     kBlank},
    {"EmptyPower", {Edit(&TForm2::MoshnostS, "")}, {{&TForm2::TokS, ""}}, kBlank},
    // The switch derives anew: the current emptied by the zero power factor
    // empties the power.
    {"ZeroPowerFactorThenByCurrentEmptiesBoth",
     {Edit(&TForm2::KMoshnostS, "0"), Choose(&TForm2::MoshnostTokS, 1)},
     {{&TForm2::MoshnostS, ""}, {&TForm2::TokS, ""}},
     kBlank},
};

INSTANTIATE_TEST_SUITE_P(Derivation, SelectionTab, ::testing::ValuesIn(kDerivationCases),
                         RowName<TabCase>);

TEST_F(StartedForm, SelectionModeSwitchMovesTheInput) {
  form.ChooseItem(form.MoshnostTokS, 1);
  EXPECT_FALSE(form.MoshnostS.Enabled());
  EXPECT_TRUE(form.TokS.Enabled());

  form.EditText(form.TokS, "10");
  form.ChooseItem(form.MoshnostTokS, 0);
  EXPECT_TRUE(form.MoshnostS.Enabled());
  EXPECT_FALSE(form.TokS.Enabled());
  EXPECT_EQ(form.MoshnostS.Text(), "2024");
  EXPECT_EQ(form.TokS.Text(), "10");
}

}  // namespace
}  // namespace poteri::testing
