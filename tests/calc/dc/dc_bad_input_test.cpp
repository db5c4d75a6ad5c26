#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "recording_platform.h"
#include "tform2.h"

namespace poteri {
namespace {

// An input field of the DC tab and the choices of the two radio groups that
// make it the input.
struct InputField {
  std::string name;
  int loadMode;
  int conductorMode;
};

const InputField kInputs[] = {
    {"DlinaDC", 0, 0}, {"SechenieDC", 0, 0},    {"DiametrDC", 0, 1},    {"MoshnostDC", 0, 0},
    {"TokDC", 1, 0},   {"Soprotivlenie", 2, 0}, {"NaprajenieDC", 0, 0}, {"TemperaturaDC", 0, 0}};

// What a text pasted into any input must end in: no message and no results,
// the conversion error naming it, the overflow of storing it as a double, or
// any specified message or result (depending on the field).
enum class Outcome { kSilentlyCleared, kNotANumber, kOverflow, kAnySpecified };

struct BadText {
  std::string name;
  std::string text;
  Outcome outcome;
};

const BadText kTexts[] = {
    {"Empty", "", Outcome::kSilentlyCleared},
    {"Spaces", "   ", Outcome::kNotANumber},
    {"MinusAlone", "-", Outcome::kNotANumber},
    {"PlusAlone", "+", Outcome::kNotANumber},
    {"EqualsAlone", "=", Outcome::kNotANumber},
    {"TrailingEquals", "12=", Outcome::kNotANumber},
    {"Tab", "\t12", Outcome::kNotANumber},
    {"Point", "1.5", Outcome::kNotANumber},
    {"ExponentPast500Rule", "1E5000", Outcome::kNotANumber},
    {"CyrillicWord", "двенадцать", Outcome::kNotANumber},
    {"FullWidthDigits", "\uff11\uff12", Outcome::kNotANumber},
    {"Exponent499", "1E499", Outcome::kOverflow},
    {"ThousandsOfDigits", std::string(3000, '9'), Outcome::kOverflow},
    {"LoneComma", ",", Outcome::kAnySpecified},
    {"Zero", "0", Outcome::kAnySpecified},
    {"Negative", "-5", Outcome::kAnySpecified},
    {"BelowDoubleRange", "1E-400", Outcome::kAnySpecified},
    {"Large", "1E300", Outcome::kAnySpecified},
    {"ThousandsOfFractionDigits", "0," + std::string(3000, '0') + "1", Outcome::kAnySpecified},
};

const std::string kPowerLimit =
    "Максимальная мощность, в данном случае, с учётом сопротивления кабеля не может превышать ";

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

class BadInput : public testing::TestWithParam<std::tuple<InputField, BadText>> {
 protected:
  BadInput() {
    form.SetPlatform(&platform);
    form.Activate();
  }

  std::array<std::string, 4> Results() const {
    return {form.RActivDC.Text(), form.PoteriDC.Text(), form.PoteriPDC.Text(),
            form.NaprajenieNDC.Text()};
  }

  RecordingPlatform platform;
  TForm2 form;
};

TEST_P(BadInput, EndsInSpecifiedState) {
  const auto& [input, bad] = GetParam();
  form.ChooseItem(form.MoshnostTokDC, input.loadMode);
  form.ChooseItem(form.SD, input.conductorMode);
  ASSERT_TRUE(platform.boxes.empty());
  const std::array<std::string, 4> before = Results();
  Field& field = *form.FindField(input.name);

  form.EditText(field, bad.text);

  EXPECT_EQ(field.Text(), bad.text) << "the edited text stays in its field";
  const std::string notANumber = "'" + bad.text + "' is not a valid floating point value.";
  switch (bad.outcome) {
    case Outcome::kSilentlyCleared:
      EXPECT_TRUE(platform.boxes.empty());
      EXPECT_EQ(Results(), (std::array<std::string, 4>{}));
      EXPECT_FALSE(form.OshibkaDC.Visible());
      return;
    case Outcome::kNotANumber:
      EXPECT_EQ(platform.boxes, std::vector<std::string>{notANumber});
      EXPECT_EQ(Results(), before) << "the failed run writes no result";
      return;
    case Outcome::kOverflow:
      EXPECT_EQ(platform.boxes, std::vector<std::string>{"Floating point overflow."});
      EXPECT_EQ(Results(), before) << "the failed run writes no result";
      return;
    case Outcome::kAnySpecified:
      break;
  }
  for (const std::string& box : platform.boxes) {
    EXPECT_TRUE(box == notANumber || box == "Floating point overflow." ||
                box == "Invalid floating point operation." ||
                box == "Floating point division by zero.")
        << box;
  }
  const std::array<std::string, 4> results = Results();
  const bool allEmpty = results == std::array<std::string, 4>{};
  const bool allShown =
      !results[0].empty() && !results[1].empty() && !results[2].empty() && !results[3].empty();
  EXPECT_TRUE(allEmpty || allShown);
  if (form.OshibkaDC.Visible()) {
    EXPECT_TRUE(allEmpty);
    ASSERT_EQ(form.OshibkaDC.Lines().size(), 1u);
    EXPECT_TRUE(StartsWith(form.OshibkaDC.Lines()[0], kPowerLimit));
    EXPECT_TRUE(EndsWith(form.OshibkaDC.Lines()[0], " Вт"));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryInput, BadInput,
                         testing::Combine(testing::ValuesIn(kInputs), testing::ValuesIn(kTexts)),
                         [](const testing::TestParamInfo<std::tuple<InputField, BadText>>& info) {
                           return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace poteri
