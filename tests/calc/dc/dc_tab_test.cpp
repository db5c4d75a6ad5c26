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
#include "tests/support/row_name.h"

namespace poteri {
namespace {

// One user action: a whole new text, an item chosen, or keys typed over the
// field's whole text.
struct Step {
  enum Kind { kEdit, kChoose, kTypeOver } kind;
  std::string field;
  std::string text;
  int index = 0;
};

Step Edit(std::string field, std::string text) {
  return {Step::kEdit, field, text};
}
Step Choose(std::string field, int index) {
  return {Step::kChoose, field, "", index};
}
Step TypeOver(std::string field, std::string keys) {
  return {Step::kTypeOver, field, keys};
}

// The texts of RActivDC, PoteriDC, PoteriPDC and NaprajenieNDC.
using Results = std::array<std::string, 4>;
const Results kNoResults = {"", "", "", ""};
const Results kStartUp = {"1,184", "9,865", "82,211", "2,135"};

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
  std::string name;
  std::vector<Step> steps;
  std::vector<std::pair<std::string, std::string>> texts;
  Results results;
  std::string limit;
  std::vector<std::string> inputs = {};
};

void PrintTo(const DcCase& c, std::ostream* os) {
  *os << c.name;
}

class DcTab : public testing::TestWithParam<DcCase> {
 protected:
  DcTab() {
    form.SetPlatform(&platform);
    form.Activate();
  }

  void Apply(const Step& step) {
    Field& field = form.*FieldNamed(step.field);
    if (step.kind == Step::kEdit) {
      form.EditText(field, step.text);
    } else if (step.kind == Step::kChoose) {
      form.ChooseItem(field, step.index);
    } else {
      Selection selection{0, ToUtf32(field.Text()).size()};
      for (char32_t key : ToUtf32(step.text)) form.TypeKey(field, key, selection);
    }
  }

  RecordingPlatform platform;
  TForm2 form;
};

TEST_P(DcTab, ShowsDerivedFieldsAndResults) {
  const DcCase& c = GetParam();
  for (const Step& step : c.steps) Apply(step);

  EXPECT_TRUE(platform.boxes.empty()) << platform.boxes.front();
  for (const auto& [name, text] : c.texts) EXPECT_EQ((form.*FieldNamed(name)).Text(), text) << name;
  const Results shown = {form.RActivDC.Text(), form.PoteriDC.Text(), form.PoteriPDC.Text(),
                         form.NaprajenieNDC.Text()};
  EXPECT_EQ(shown, c.results);
  if (c.limit.empty()) {
    EXPECT_FALSE(form.OshibkaDC.Visible());
  } else {
    EXPECT_TRUE(form.OshibkaDC.Visible());
    EXPECT_EQ(form.OshibkaDC.Lines(), std::vector<std::string>{kPowerLimit + c.limit + " Вт"});
  }
  if (!c.inputs.empty()) {
    for (const char* name : {"MoshnostDC", "TokDC", "Soprotivlenie", "SechenieDC", "DiametrDC"}) {
      const bool input = std::find(c.inputs.begin(), c.inputs.end(), name) != c.inputs.end();
      EXPECT_EQ((form.*FieldNamed(name)).Enabled(), input) << name;
    }
  }
}

// Voltage loss over the defaults: aluminium, length 100, section 2,5,
// temperature 35, voltage 12, power 50.
INSTANTIATE_TEST_SUITE_P(
    Calculation, DcTab,
    testing::Values(
        DcCase{"Defaults", {}, {}, kStartUp, ""},
        DcCase{"Copper", {Choose("MaterialDC", 14)}, {}, {"0,732", "6,101", "50,845", "5,899"}, ""},
        DcCase{"TemperatureFactorOne",
               {Edit("TemperaturaDC", "20")},
               {},
               {"1,12", "9,333", "77,778", "2,667"},
               ""},
        DcCase{"HotConductorLowPower",
               {Edit("TemperaturaDC", "250"), Edit("MoshnostDC", "30")},
               {},
               {"2,099", "10,494", "87,453", "1,506"},
               ""},
        DcCase{"HotConductorOverLimit", {Edit("TemperaturaDC", "250")}, {}, kNoResults, "34,304"},
        DcCase{"PowerOverLimit", {Edit("MoshnostDC", "100")}, {}, kNoResults, "60,819"},
        DcCase{"NewerMessageReplacesOlder",
               {Edit("MoshnostDC", "100"), Edit("TemperaturaDC", "250")},
               {},
               kNoResults,
               "34,304"},
        DcCase{"PowerEqualToLimitPasses",
               {Choose("MaterialDC", 32), Edit("DlinaDC", "2"), Edit("SechenieDC", "5"),
                Edit("TemperaturaDC", "20"), Edit("NaprajenieDC", "10"), Edit("MoshnostDC", "100")},
               {{"TokDC", "10"}, {"Soprotivlenie", "0"}},
               {"0,5", "10", "100", "0"},
               ""},
        DcCase{"PowerJustAboveLimit",
               {Choose("MaterialDC", 32), Edit("DlinaDC", "2"), Edit("SechenieDC", "5"),
                Edit("TemperaturaDC", "20"), Edit("NaprajenieDC", "10"),
                Edit("MoshnostDC", "100,001")},
               {{"TokDC", "10,0001"}, {"Soprotivlenie", ""}},
               kNoResults,
               "100"},
        // The defaults' limit as stored, 60,819029598594405, lies above the
        // extended quotient; the power equal to the stored double passes.
        DcCase{"PowerEqualToStoredLimitPasses",
               {Edit("MoshnostDC", "60,819029598594405")},
               {{"TokDC", "5,06825"}, {"Soprotivlenie", ""}},
               {"1,184", "12", "100", "0"},
               ""},
        DcCase{"PowerOneDoubleAboveLimit",
               {Edit("MoshnostDC", "60,81902959859442")},
               {{"TokDC", "5,06825"}, {"Soprotivlenie", ""}},
               kNoResults,
               "60,819"},
        DcCase{"ZeroLength", {Edit("DlinaDC", "0")}, {}, kNoResults, ""},
        DcCase{"ZeroSection", {Edit("SechenieDC", "0")}, {}, kNoResults, ""}),
    RowName<DcCase>);

// Derivation of the load and conductor fields from the same defaults.
INSTANTIATE_TEST_SUITE_P(
    Derivation, DcTab,
    testing::Values(
        DcCase{"StartUp",
               {},
               {{"DiametrDC", "1,784"}, {"TokDC", "4,16667"}, {"Soprotivlenie", "0,51232"}},
               kStartUp,
               "",
               {"MoshnostDC", "SechenieDC"}},
        DcCase{"ByPowerOverLimit",
               {Edit("MoshnostDC", "100")},
               {{"TokDC", "8,33333"}, {"Soprotivlenie", ""}},
               kNoResults,
               "60,819"},
        DcCase{"ByCurrent",
               {Choose("MoshnostTokDC", 1), Edit("TokDC", "5")},
               {{"MoshnostDC", "60"}, {"Soprotivlenie", "0,03232"}},
               {"1,184", "11,838", "98,653", "0,162"},
               ""},
        DcCase{"ByCurrentPowerToThreeDecimals",
               {Choose("MoshnostTokDC", 1), Edit("TokDC", "1,23456")},
               {{"MoshnostDC", "14,815"}, {"Soprotivlenie", "7,35238"}},
               {"1,184", "2,923", "24,359", "9,077"},
               ""},
        DcCase{"ByCurrentOverLimit",
               {Choose("MoshnostTokDC", 1), Edit("TokDC", "10")},
               {{"MoshnostDC", "120"}, {"Soprotivlenie", ""}},
               kNoResults,
               "60,819"},
        DcCase{"ByResistance",
               {Choose("MoshnostTokDC", 2), Edit("Soprotivlenie", "1")},
               {{"MoshnostDC", "42,759"}, {"TokDC", "3,56328"}},
               {"1,184", "8,437", "70,305", "3,563"},
               ""},
        DcCase{"SwitchToByCurrent",
               {Choose("MoshnostTokDC", 1)},
               {{"TokDC", "4,16667"}, {"MoshnostDC", "50"}, {"Soprotivlenie", "0,51232"}},
               kStartUp,
               "",
               {"TokDC", "SechenieDC"}},
        DcCase{"SwitchToByResistance",
               {Choose("MoshnostTokDC", 2)},
               {{"Soprotivlenie", "0,51232"}, {"MoshnostDC", "50"}, {"TokDC", "4,16667"}},
               kStartUp,
               "",
               {"Soprotivlenie", "SechenieDC"}},
        DcCase{"SwitchBackToByPower",
               {Choose("MoshnostTokDC", 2), Choose("MoshnostTokDC", 0)},
               {{"MoshnostDC", "50"}, {"TokDC", "4,16667"}, {"Soprotivlenie", "0,51232"}},
               kStartUp,
               "",
               {"MoshnostDC", "SechenieDC"}},
        DcCase{"ZeroPower",
               {Edit("MoshnostDC", "0")},
               {{"TokDC", ""}, {"Soprotivlenie", ""}},
               kNoResults,
               ""},
        DcCase{"ZeroResistance",
               {Choose("MoshnostTokDC", 2), Edit("Soprotivlenie", "0")},
               {{"MoshnostDC", ""}, {"TokDC", ""}},
               kNoResults,
               ""},
        // The refusals test the stored double: a text below the smallest
        // positive double is refused like 0, silently.
        DcCase{"PowerBelowSmallestDouble",
               {Edit("MoshnostDC", kBelowSmallestDouble)},
               {{"TokDC", ""}, {"Soprotivlenie", ""}},
               kNoResults,
               ""},
        DcCase{"CurrentBelowSmallestDouble",
               {Choose("MoshnostTokDC", 1), Edit("TokDC", "2E-324")},
               {{"MoshnostDC", ""}, {"Soprotivlenie", ""}},
               kNoResults,
               ""},
        DcCase{"ResistanceBelowSmallestDouble",
               {Choose("MoshnostTokDC", 2), Edit("Soprotivlenie", kBelowSmallestDouble)},
               {{"MoshnostDC", ""}, {"TokDC", ""}},
               kNoResults,
               ""},
        // 3E-324 reads as the smallest positive double, which is not 0: the
        // load is the whole limit, 144 / 2,36768 W.
        DcCase{"ResistanceAtSmallestDouble",
               {Choose("MoshnostTokDC", 2), Edit("Soprotivlenie", "3E-324")},
               {{"MoshnostDC", "60,819"}, {"TokDC", "5,06825"}},
               {"1,184", "12", "100", "0"},
               ""},
        DcCase{"ByCurrentEmptyCurrent",
               {Choose("MoshnostTokDC", 1), Edit("TokDC", "")},
               {{"MoshnostDC", ""}, {"Soprotivlenie", ""}},
               kNoResults,
               ""},
        DcCase{"ByCurrentVoltageEmptied",
               {Choose("MoshnostTokDC", 1), Edit("NaprajenieDC", "")},
               {{"MoshnostDC", ""}, {"Soprotivlenie", ""}, {"TokDC", "4,16667"}},
               kNoResults,
               ""},
        DcCase{"ByPowerVoltageEmptied",
               {Edit("NaprajenieDC", "")},
               {{"TokDC", ""}, {"Soprotivlenie", ""}, {"MoshnostDC", "50"}},
               kNoResults,
               ""},
        DcCase{"ByResistanceVoltageEmptied",
               {Choose("MoshnostTokDC", 2), Edit("NaprajenieDC", "")},
               {{"TokDC", ""}, {"MoshnostDC", ""}, {"Soprotivlenie", "0,51232"}},
               kNoResults,
               ""},
        DcCase{"ByResistanceTemperatureEmptied",
               {Choose("MoshnostTokDC", 2), Edit("TemperaturaDC", "")},
               {{"TokDC", ""}, {"MoshnostDC", ""}, {"Soprotivlenie", "0,51232"}},
               kNoResults,
               ""},
        DcCase{"ByPowerLengthEmptied",
               {Edit("DlinaDC", "")},
               {{"Soprotivlenie", ""}, {"TokDC", "4,16667"}},
               kNoResults,
               ""},
        DcCase{"SectionZeroKeepsLoadFields",
               {Edit("SechenieDC", "0")},
               {{"DiametrDC", "0"}, {"TokDC", "4,16667"}, {"Soprotivlenie", "0,51232"}},
               kNoResults,
               ""},
        DcCase{"SectionEmptiedKeepsLoadFields",
               {Edit("SechenieDC", "")},
               {{"DiametrDC", ""}, {"TokDC", "4,16667"}, {"Soprotivlenie", "0,51232"}},
               kNoResults,
               ""},
        DcCase{"SectionOneTyped",
               {TypeOver("SechenieDC", "1")},
               {{"SechenieDC", "1,00"}, {"DiametrDC", "1,128"}, {"Soprotivlenie", ""}},
               kNoResults,
               "24,328"},
        DcCase{"SectionFourTyped",
               {TypeOver("SechenieDC", "4")},
               {{"SechenieDC", "4,00"}, {"DiametrDC", "2,257"}, {"Soprotivlenie", "1,4002"}},
               {"0,74", "6,166", "51,382", "5,834"},
               ""},
        DcCase{"SectionHalf",
               {Edit("SechenieDC", "0,5")},
               {{"DiametrDC", "0,798"}},
               kNoResults,
               "12,164"},
        DcCase{"SwitchToByDiameter",
               {Choose("SD", 1)},
               {{"SechenieDC", "2,5"}, {"DiametrDC", "1,784"}},
               kStartUp,
               "",
               {"MoshnostDC", "DiametrDC"}},
        DcCase{"DiameterOne",
               {Choose("SD", 1), Edit("DiametrDC", "1")},
               {{"SechenieDC", "0,785"}},
               kNoResults,
               "19,097"},
        DcCase{"DiameterTwo",
               {Choose("SD", 1), Edit("DiametrDC", "2")},
               {{"SechenieDC", "3,142"}, {"Soprotivlenie", "0,9961"}},
               {"0,942", "7,85", "65,413", "4,15"},
               ""},
        DcCase{"DiameterGivingSectionZero",
               {Choose("SD", 1), Edit("DiametrDC", "0,025")},
               {{"SechenieDC", "0"}},
               kNoResults,
               ""},
        DcCase{"DiameterGivingSmallestSection",
               {Choose("SD", 1), Edit("DiametrDC", "0,026")},
               {{"SechenieDC", "0,001"}},
               kNoResults,
               "0,024"},
        DcCase{"DiameterEmptiedEmptiesSection",
               {Choose("SD", 1), Edit("DiametrDC", "")},
               {{"SechenieDC", ""}, {"TokDC", "4,16667"}},
               kNoResults,
               ""},
        // A zero voltage is refused before any division by it, in every mode.
        DcCase{"ZeroVoltageByPower",
               {Edit("NaprajenieDC", "0")},
               {{"TokDC", ""}, {"Soprotivlenie", ""}, {"MoshnostDC", "50"}},
               kNoResults,
               ""},
        DcCase{"ZeroVoltageByCurrent",
               {Choose("MoshnostTokDC", 1), Edit("NaprajenieDC", "0")},
               {{"MoshnostDC", ""}, {"Soprotivlenie", ""}, {"TokDC", "4,16667"}},
               kNoResults,
               ""},
        DcCase{"ZeroVoltageByResistance",
               {Choose("MoshnostTokDC", 2), Edit("NaprajenieDC", "0")},
               {{"MoshnostDC", ""}, {"TokDC", ""}, {"Soprotivlenie", "0,51232"}},
               kNoResults,
               ""},
        DcCase{"SectionChosenFromList",
               {Choose("SechenieDC", 16)},
               {{"SechenieDC", "4,00"}, {"DiametrDC", "2,257"}, {"Soprotivlenie", "1,4002"}},
               {"0,74", "6,166", "51,382", "5,834"},
               ""},
        DcCase{"SectionRetypedAfterEmptied",
               {Edit("SechenieDC", ""), Edit("SechenieDC", "4")},
               {{"DiametrDC", "2,257"}, {"Soprotivlenie", "1,4002"}},
               {"0,74", "6,166", "51,382", "5,834"},
               ""}),
    RowName<DcCase>);

// The calculation tests its six inputs for presence itself: with the current
// still empty, as the form is built, it clears and hides the memo.
TEST(RaschetDC, NeedsCurrentText) {
  TForm2 form;
  form.RaschetDC(nullptr);
  EXPECT_EQ(form.PoteriDC.Text(), "");
  EXPECT_EQ(form.RActivDC.Text(), "");
  EXPECT_FALSE(form.OshibkaDC.Visible());
}

}  // namespace
}  // namespace poteri
