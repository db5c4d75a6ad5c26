// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "calc/description.h"
#include "calc/tform2.h"
#include "form/recording_platform.h"
#include "tests/support/form_driver.h"
#include "tests/support/row_name.h"

namespace poteri {
namespace {

using testing::Choose;
using testing::Edit;
using testing::Step;
using testing::TypeOver;

// The texts of RActivDC, PoteriDC, PoteriPDC and NaprajenieNDC.
using Results = std::array<std::string, 4>;
// The state after a refusal: a missing or zero input, or a power above the limit. The fields are
// emptied, so figures from the previous calculation do not remain next to inputs they no longer
// fit.
const Results kNoResults = {"", "", "", ""};
// Traced from the defaults: 0.028 · 100 / 2.5 · (1 + 0.0038 · 15) = 1.18384 Ω. The current is 50 /
// 12 = 4.16667 A, so the loss over two wires is 2 · 4.16667 · 1.18384 = 9.865 V, or 82.211 %, and
// 2.135 V are left for the load.
const Results kStartUp = {"1,184", "9,865", "82,211", "2,135"};

// Ends in a space because the figure follows directly; the test appends the figure and " Вт" to
// form the whole memo line.
const std::string kPowerLimit =
    "Максимальная мощность, в данном случае, с учётом сопротивления кабеля не может превышать ";

// Positive as typed, but 0 once stored in a double: below half the smallest
// positive double.
const std::string kBelowSmallestDouble = "0," + std::string(330, '0') + "1";

// Actions from the state after the first calculation, the texts of derived
// fields they lead to, the results, the figure of the power-limit message
// (empty: the memo is hidden) and, where given, which of the five switchable
// fields are enabled.
struct DcCase {
  // Printed for a failing case, so it says what the row exercises.
  std::string name;
  // Applied in order to one form, with only the final state checked. In NewerMessageReplacesOlder
  // the 100 W edit first meets a limit of 60,819 W, then 250 °C raises the resistance to 2.09888 Ω
  // and lowers the limit to 144 / 4.19776 = 34,304 W, the one figure that may remain.
  std::vector<Step> steps;
  // Lists only the fields a row is about; others go unchecked. An expected "" is a real check that
  // the field was emptied. ByPowerOverLimit uses both kinds: the current 100 / 12 = 8,33333 is
  // still shown, while the load resistance is cleared because no load could draw that power
  // through this cable.
  std::vector<std::pair<Member, std::string>> texts;
  // Texts rounded to three decimals but worked out from the section as shown. In DiameterTwo the
  // area π is displayed as 3,142 and then read back, which gives a loss of 7,85 V; the unrounded
  // area would give 7,851 V.
  Results results;
  // Without the unit. For the defaults it is 12² / (2 · 1.18384) = 60,819, the power at which the
  // loss over both wires would use up the whole supply voltage.
  std::string limit;
  // Left empty, it means that the enabled state is not checked, not that every field should be
  // disabled. The default lets rows that do not concern switching omit it.
  std::vector<Member> inputs = {};
};

// Lets GoogleTest label a failing case by its name; it would otherwise print the bytes of a struct
// that holds strings and vectors.
void PrintTo(const DcCase& c, std::ostream* os) {
  *os << c.name;
}

// Gives each case a fresh form, so that no row depends on the mode, inputs or memo left by
// another.
class DcTab : public ::testing::TestWithParam<DcCase> {
 protected:
  // The platform is attached before Activate, which brings the form to the start-up state that the
  // steps build on. In the other order a box raised during start-up would not reach the recorder,
  // and the check for boxes would miss it.
  DcTab() {
    form.SetPlatform(&platform);
    form.Activate();
  }

  // Declared before the form, because members are destroyed in reverse order and the form has been
  // given this object's address.
  RecordingPlatform platform;
  TForm2 form;
};

TEST_P(DcTab, ShowsDerivedFieldsAndResults) {
  const DcCase& c = GetParam();
  // A choice that switches the mode has to come before the edit of the field it turns into the
  // input. With no steps, as in Defaults and StartUp, the start-up state itself is checked.
  for (const Step& step : c.steps) testing::Apply(form, step);

  // Refusals on this tab are silent or go to the memo, so no row expects a box. The streamed
  // front() is evaluated only when the check fails, and then the list has an element; on an empty
  // list it would be undefined.
  EXPECT_TRUE(platform.boxes.empty()) << platform.boxes.front();
  // Derived fields are compared as text, so rounding counts. In ByCurrentPowerToThreeDecimals
  // 1.23456 A at 12 V is 14.81472 W, and the field has to show 14,815.
  for (const auto& [member, text] : c.texts) {
    const Field& field = form.*member;
    // The field's name is streamed because the loop runs the same check for several fields and the
    // texts alone would not tell which one failed.
    EXPECT_EQ(field.Text(), text) << field.Name();
  }
  // Gathered in the order that the Results alias documents; swapping two entries here would
  // compare the loss in volts with the percentage.
  const Results shown = {form.RActivDC.Text(), form.PoteriDC.Text(), form.PoteriPDC.Text(),
                         form.NaprajenieNDC.Text()};
  // One comparison of the whole array prints the four texts together, which shows at once whether
  // a run was refused or merely gave different figures.
  EXPECT_EQ(shown, c.results);
  // An empty limit requires a hidden memo even where there are no results: ZeroLength and
  // ZeroPower are refused without a message, unlike a power that is too high.
  if (c.limit.empty()) {
    EXPECT_FALSE(form.OshibkaDC.Visible());
  } else {
    EXPECT_TRUE(form.OshibkaDC.Visible());
    // Comparing the whole list also proves that there is exactly one line, so a message appended
    // to an older one fails. The limit itself is still allowed: with 10 V and 0.5 Ω it is 10² / (2
    // · 0.5) = 100 W, so 100 passes with 0 V left at the load, while 100,001 is refused with the
    // figure "100".
    EXPECT_EQ(form.OshibkaDC.Lines(), std::vector<std::string>{kPowerLimit + c.limit + " Вт"});
  }
  // Skipped for rows that leave inputs empty, since the loop would otherwise demand that all five
  // fields be disabled.
  if (!c.inputs.empty()) {
    // The two radio groups share out these fields: one of the first three is the load input, and
    // one of the last two the conductor input. A row therefore names two members, as StartUp does
    // with MoshnostDC and SechenieDC.
    for (Member member : {&TForm2::MoshnostDC, &TForm2::TokDC, &TForm2::Soprotivlenie,
                          &TForm2::SechenieDC, &TForm2::DiametrDC}) {
      // The same value is expected for listed and unlisted fields, so the check works both ways:
      // after a switch to ByCurrent, TokDC must be enabled and MoshnostDC must have been disabled
      // again.
      const bool input = std::find(c.inputs.begin(), c.inputs.end(), member) != c.inputs.end();
      EXPECT_EQ((form.*member).Enabled(), input) << (form.*member).Name();
    }
  }
}

// Voltage loss over the defaults: aluminium, length 100, section 2,5,
// temperature 35, voltage 12, power 50.
INSTANTIATE_TEST_SUITE_P(
    Calculation, DcTab,
    ::testing::Values(
        DcCase{"Defaults", {}, {}, kStartUp, ""},
        DcCase{"Copper",
               {Choose(&TForm2::MaterialDC, 14)},
               {},
               {"0,732", "6,101", "50,845", "5,899"},
               ""},
        DcCase{"TemperatureFactorOne",
               {Edit(&TForm2::TemperaturaDC, "20")},
               {},
               {"1,12", "9,333", "77,778", "2,667"},
               ""},
        DcCase{"HotConductorLowPower",
               {Edit(&TForm2::TemperaturaDC, "250"), Edit(&TForm2::MoshnostDC, "30")},
               {},
               {"2,099", "10,494", "87,453", "1,506"},
               ""},
        DcCase{"HotConductorOverLimit",
               {Edit(&TForm2::TemperaturaDC, "250")},
               {},
               kNoResults,
               "34,304"},
        DcCase{"PowerOverLimit", {Edit(&TForm2::MoshnostDC, "100")}, {}, kNoResults, "60,819"},
        DcCase{"NewerMessageReplacesOlder",
               {Edit(&TForm2::MoshnostDC, "100"), Edit(&TForm2::TemperaturaDC, "250")},
               {},
               kNoResults,
               "34,304"},
        DcCase{"PowerEqualToLimitPasses",
               {Choose(&TForm2::MaterialDC, 32), Edit(&TForm2::DlinaDC, "2"),
                Edit(&TForm2::SechenieDC, "5"), Edit(&TForm2::TemperaturaDC, "20"),
                Edit(&TForm2::NaprajenieDC, "10"), Edit(&TForm2::MoshnostDC, "100")},
               {{&TForm2::TokDC, "10"}, {&TForm2::Soprotivlenie, "0"}},
               {"0,5", "10", "100", "0"},
               ""},
        DcCase{"PowerJustAboveLimit",
               {Choose(&TForm2::MaterialDC, 32), Edit(&TForm2::DlinaDC, "2"),
                Edit(&TForm2::SechenieDC, "5"), Edit(&TForm2::TemperaturaDC, "20"),
                Edit(&TForm2::NaprajenieDC, "10"), Edit(&TForm2::MoshnostDC, "100,001")},
               {{&TForm2::TokDC, "10,0001"}, {&TForm2::Soprotivlenie, ""}},
               kNoResults,
               "100"},
        // The defaults' limit as stored, 60,819029598594405, lies above the
        // extended quotient; the power equal to the stored double passes.
        DcCase{"PowerEqualToStoredLimitPasses",
               {Edit(&TForm2::MoshnostDC, "60,819029598594405")},
               {{&TForm2::TokDC, "5,06825"}, {&TForm2::Soprotivlenie, ""}},
               {"1,184", "12", "100", "0"},
               ""},
        DcCase{"PowerOneDoubleAboveLimit",
               {Edit(&TForm2::MoshnostDC, "60,81902959859442")},
               {{&TForm2::TokDC, "5,06825"}, {&TForm2::Soprotivlenie, ""}},
               kNoResults,
               "60,819"},
        DcCase{"ZeroLength", {Edit(&TForm2::DlinaDC, "0")}, {}, kNoResults, ""},
        DcCase{"ZeroSection", {Edit(&TForm2::SechenieDC, "0")}, {}, kNoResults, ""}),
    RowName<DcCase>);

// Derivation of the load and conductor fields from the same defaults.
INSTANTIATE_TEST_SUITE_P(
    Derivation, DcTab,
    ::testing::Values(
        DcCase{"StartUp",
               {},
               {{&TForm2::DiametrDC, "1,784"},
                {&TForm2::TokDC, "4,16667"},
                {&TForm2::Soprotivlenie, "0,51232"}},
               kStartUp,
               "",
               {&TForm2::MoshnostDC, &TForm2::SechenieDC}},
        DcCase{"ByPowerOverLimit",
               {Edit(&TForm2::MoshnostDC, "100")},
               {{&TForm2::TokDC, "8,33333"}, {&TForm2::Soprotivlenie, ""}},
               kNoResults,
               "60,819"},
        DcCase{"ByCurrent",
               {Choose(&TForm2::MoshnostTokDC, 1), Edit(&TForm2::TokDC, "5")},
               {{&TForm2::MoshnostDC, "60"}, {&TForm2::Soprotivlenie, "0,03232"}},
               {"1,184", "11,838", "98,653", "0,162"},
               ""},
        DcCase{"ByCurrentPowerToThreeDecimals",
               {Choose(&TForm2::MoshnostTokDC, 1), Edit(&TForm2::TokDC, "1,23456")},
               {{&TForm2::MoshnostDC, "14,815"}, {&TForm2::Soprotivlenie, "7,35238"}},
               {"1,184", "2,923", "24,359", "9,077"},
               ""},
        DcCase{"ByCurrentOverLimit",
               {Choose(&TForm2::MoshnostTokDC, 1), Edit(&TForm2::TokDC, "10")},
               {{&TForm2::MoshnostDC, "120"}, {&TForm2::Soprotivlenie, ""}},
               kNoResults,
               "60,819"},
        DcCase{"ByResistance",
               {Choose(&TForm2::MoshnostTokDC, 2), Edit(&TForm2::Soprotivlenie, "1")},
               {{&TForm2::MoshnostDC, "42,759"}, {&TForm2::TokDC, "3,56328"}},
               {"1,184", "8,437", "70,305", "3,563"},
               ""},
        DcCase{"SwitchToByCurrent",
               {Choose(&TForm2::MoshnostTokDC, 1)},
               {{&TForm2::TokDC, "4,16667"},
                {&TForm2::MoshnostDC, "50"},
                {&TForm2::Soprotivlenie, "0,51232"}},
               kStartUp,
               "",
               {&TForm2::TokDC, &TForm2::SechenieDC}},
        DcCase{"SwitchToByResistance",
               {Choose(&TForm2::MoshnostTokDC, 2)},
               {{&TForm2::Soprotivlenie, "0,51232"},
                {&TForm2::MoshnostDC, "50"},
                {&TForm2::TokDC, "4,16667"}},
               kStartUp,
               "",
               {&TForm2::Soprotivlenie, &TForm2::SechenieDC}},
        DcCase{"SwitchBackToByPower",
               {Choose(&TForm2::MoshnostTokDC, 2), Choose(&TForm2::MoshnostTokDC, 0)},
               {{&TForm2::MoshnostDC, "50"},
                {&TForm2::TokDC, "4,16667"},
                {&TForm2::Soprotivlenie, "0,51232"}},
               kStartUp,
               "",
               {&TForm2::MoshnostDC, &TForm2::SechenieDC}},
        DcCase{"ZeroPower",
               {Edit(&TForm2::MoshnostDC, "0")},
               {{&TForm2::TokDC, ""}, {&TForm2::Soprotivlenie, ""}},
               kNoResults,
               ""},
        DcCase{"ZeroResistance",
               {Choose(&TForm2::MoshnostTokDC, 2), Edit(&TForm2::Soprotivlenie, "0")},
               {{&TForm2::MoshnostDC, ""}, {&TForm2::TokDC, ""}},
               kNoResults,
               ""},
        // The refusals test the stored double: a text below the smallest
        // positive double is refused like 0, silently.
        DcCase{"PowerBelowSmallestDouble",
               {Edit(&TForm2::MoshnostDC, kBelowSmallestDouble)},
               {{&TForm2::TokDC, ""}, {&TForm2::Soprotivlenie, ""}},
               kNoResults,
               ""},
        DcCase{"CurrentBelowSmallestDouble",
               {Choose(&TForm2::MoshnostTokDC, 1), Edit(&TForm2::TokDC, "2E-324")},
               {{&TForm2::MoshnostDC, ""}, {&TForm2::Soprotivlenie, ""}},
               kNoResults,
               ""},
        DcCase{
            "ResistanceBelowSmallestDouble",
            {Choose(&TForm2::MoshnostTokDC, 2), Edit(&TForm2::Soprotivlenie, kBelowSmallestDouble)},
            {{&TForm2::MoshnostDC, ""}, {&TForm2::TokDC, ""}},
            kNoResults,
            ""},
        // 3E-324 reads as the smallest positive double, which is not 0: the
        // load is the whole limit, 144 / 2,36768 W.
        DcCase{"ResistanceAtSmallestDouble",
               {Choose(&TForm2::MoshnostTokDC, 2), Edit(&TForm2::Soprotivlenie, "3E-324")},
               {{&TForm2::MoshnostDC, "60,819"}, {&TForm2::TokDC, "5,06825"}},
               {"1,184", "12", "100", "0"},
               ""},
        DcCase{"ByCurrentEmptyCurrent",
               {Choose(&TForm2::MoshnostTokDC, 1), Edit(&TForm2::TokDC, "")},
               {{&TForm2::MoshnostDC, ""}, {&TForm2::Soprotivlenie, ""}},
               kNoResults,
               ""},
        DcCase{
            "ByCurrentVoltageEmptied",
            {Choose(&TForm2::MoshnostTokDC, 1), Edit(&TForm2::NaprajenieDC, "")},
            {{&TForm2::MoshnostDC, ""}, {&TForm2::Soprotivlenie, ""}, {&TForm2::TokDC, "4,16667"}},
            kNoResults,
            ""},
        DcCase{"ByPowerVoltageEmptied",
               {Edit(&TForm2::NaprajenieDC, "")},
               {{&TForm2::TokDC, ""}, {&TForm2::Soprotivlenie, ""}, {&TForm2::MoshnostDC, "50"}},
               kNoResults,
               ""},
        DcCase{
            "ByResistanceVoltageEmptied",
            {Choose(&TForm2::MoshnostTokDC, 2), Edit(&TForm2::NaprajenieDC, "")},
            {{&TForm2::TokDC, ""}, {&TForm2::MoshnostDC, ""}, {&TForm2::Soprotivlenie, "0,51232"}},
            kNoResults,
            ""},
        DcCase{
            "ByResistanceTemperatureEmptied",
            {Choose(&TForm2::MoshnostTokDC, 2), Edit(&TForm2::TemperaturaDC, "")},
            {{&TForm2::TokDC, ""}, {&TForm2::MoshnostDC, ""}, {&TForm2::Soprotivlenie, "0,51232"}},
            kNoResults,
            ""},
        DcCase{"ByPowerLengthEmptied",
               {Edit(&TForm2::DlinaDC, "")},
               {{&TForm2::Soprotivlenie, ""}, {&TForm2::TokDC, "4,16667"}},
               kNoResults,
               ""},
        DcCase{"SectionZeroKeepsLoadFields",
               {Edit(&TForm2::SechenieDC, "0")},
               {{&TForm2::DiametrDC, "0"},
                {&TForm2::TokDC, "4,16667"},
                {&TForm2::Soprotivlenie, "0,51232"}},
               kNoResults,
               ""},
        DcCase{"SectionEmptiedKeepsLoadFields",
               {Edit(&TForm2::SechenieDC, "")},
               {{&TForm2::DiametrDC, ""},
                {&TForm2::TokDC, "4,16667"},
                {&TForm2::Soprotivlenie, "0,51232"}},
               kNoResults,
               ""},
        DcCase{"SectionOneTyped",
               {TypeOver(&TForm2::SechenieDC, "1")},
               {{&TForm2::SechenieDC, "1,00"},
                {&TForm2::DiametrDC, "1,128"},
                {&TForm2::Soprotivlenie, ""}},
               kNoResults,
               "24,328"},
        DcCase{"SectionFourTyped",
               {TypeOver(&TForm2::SechenieDC, "4")},
               {{&TForm2::SechenieDC, "4,00"},
                {&TForm2::DiametrDC, "2,257"},
                {&TForm2::Soprotivlenie, "1,4002"}},
               {"0,74", "6,166", "51,382", "5,834"},
               ""},
        DcCase{"SectionHalf",
               {Edit(&TForm2::SechenieDC, "0,5")},
               {{&TForm2::DiametrDC, "0,798"}},
               kNoResults,
               "12,164"},
        DcCase{"SwitchToByDiameter",
               {Choose(&TForm2::SD, 1)},
               {{&TForm2::SechenieDC, "2,5"}, {&TForm2::DiametrDC, "1,784"}},
               kStartUp,
               "",
               {&TForm2::MoshnostDC, &TForm2::DiametrDC}},
        DcCase{"DiameterOne",
               {Choose(&TForm2::SD, 1), Edit(&TForm2::DiametrDC, "1")},
               {{&TForm2::SechenieDC, "0,785"}},
               kNoResults,
               "19,097"},
        DcCase{"DiameterTwo",
               {Choose(&TForm2::SD, 1), Edit(&TForm2::DiametrDC, "2")},
               {{&TForm2::SechenieDC, "3,142"}, {&TForm2::Soprotivlenie, "0,9961"}},
               {"0,942", "7,85", "65,413", "4,15"},
               ""},
        DcCase{"DiameterGivingSectionZero",
               {Choose(&TForm2::SD, 1), Edit(&TForm2::DiametrDC, "0,025")},
               {{&TForm2::SechenieDC, "0"}},
               kNoResults,
               ""},
        DcCase{"DiameterGivingSmallestSection",
               {Choose(&TForm2::SD, 1), Edit(&TForm2::DiametrDC, "0,026")},
               {{&TForm2::SechenieDC, "0,001"}},
               kNoResults,
               "0,024"},
        DcCase{"DiameterEmptiedEmptiesSection",
               {Choose(&TForm2::SD, 1), Edit(&TForm2::DiametrDC, "")},
               {{&TForm2::SechenieDC, ""}, {&TForm2::TokDC, "4,16667"}},
               kNoResults,
               ""},
        // A zero voltage is refused before any division by it, in every mode.
        DcCase{"ZeroVoltageByPower",
               {Edit(&TForm2::NaprajenieDC, "0")},
               {{&TForm2::TokDC, ""}, {&TForm2::Soprotivlenie, ""}, {&TForm2::MoshnostDC, "50"}},
               kNoResults,
               ""},
        DcCase{
            "ZeroVoltageByCurrent",
            {Choose(&TForm2::MoshnostTokDC, 1), Edit(&TForm2::NaprajenieDC, "0")},
            {{&TForm2::MoshnostDC, ""}, {&TForm2::Soprotivlenie, ""}, {&TForm2::TokDC, "4,16667"}},
            kNoResults,
            ""},
        DcCase{
            "ZeroVoltageByResistance",
            {Choose(&TForm2::MoshnostTokDC, 2), Edit(&TForm2::NaprajenieDC, "0")},
            {{&TForm2::MoshnostDC, ""}, {&TForm2::TokDC, ""}, {&TForm2::Soprotivlenie, "0,51232"}},
            kNoResults,
            ""},
        DcCase{"SectionChosenFromList",
               {Choose(&TForm2::SechenieDC, 16)},
               {{&TForm2::SechenieDC, "4,00"},
                {&TForm2::DiametrDC, "2,257"},
                {&TForm2::Soprotivlenie, "1,4002"}},
               {"0,74", "6,166", "51,382", "5,834"},
               ""},
        DcCase{"SectionRetypedAfterEmptied",
               {Edit(&TForm2::SechenieDC, ""), Edit(&TForm2::SechenieDC, "4")},
               {{&TForm2::DiametrDC, "2,257"}, {&TForm2::Soprotivlenie, "1,4002"}},
               {"0,74", "6,166", "51,382", "5,834"},
               ""}),
    RowName<DcCase>);

// The calculation tests its six inputs for presence itself: with the current
// still empty, as the form is built, it clears and hides the memo.
TEST(RaschetDC, NeedsCurrentText) {
  // The form stays as constructed, with no platform and no Activate, so the derivation that gives
  // TokDC its start-up 4,16667 has not run.
  TForm2 form;
  // The handler is called directly because an edit of the power would derive the current first and
  // fill the very field that has to be empty. Passing null means that it must not depend on its
  // argument.
  form.RaschetDC(nullptr);
  EXPECT_EQ(form.PoteriDC.Text(), "");
  EXPECT_EQ(form.RActivDC.Text(), "");
  // A missing input is refused silently, so no power-limit message may show up here.
  EXPECT_FALSE(form.OshibkaDC.Visible());
}

}  // namespace
}  // namespace poteri
