// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "calc/description.h"
#include "calc/tform2.h"
#include "form/recording_platform.h"
#include "tests/support/bad_texts.h"

namespace poteri {
namespace {

// An input field of the DC tab and the choices of the two radio groups that
// make it the input.
struct InputField {
  // A pointer to member, because each test builds its own form and applies it there with
  // form.*field.
  Member field;
  // Item of MoshnostTokDC: 0 makes the power the input, 1 the current, 2 the load resistance.
  int loadMode;
  // Item of SD: 0 makes the section the input, 1 the diameter.
  int conductorMode;
};

const InputField kInputs[] = {{&TForm2::DlinaDC, 0, 0},      {&TForm2::SechenieDC, 0, 0},
                              {&TForm2::DiametrDC, 0, 1},    {&TForm2::MoshnostDC, 0, 0},
                              {&TForm2::TokDC, 1, 0},        {&TForm2::Soprotivlenie, 2, 0},
                              {&TForm2::NaprajenieDC, 0, 0}, {&TForm2::TemperaturaDC, 0, 0}};

const std::string kPowerLimit =
    "Максимальная мощность, в данном случае, с учётом сопротивления кабеля не может превышать ";

bool StartsWith(const std::string& text, const std::string& prefix) {
  // compare clips the range to the text's length, so a text shorter than the prefix is simply
  // unequal.
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
  // The size test has to come first: the unsigned subtraction would wrap for a shorter text and
  // compare would then throw.
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

class BadInput : public ::testing::TestWithParam<std::tuple<InputField, testing::PastedText>> {
 protected:
  BadInput() {
    // The platform is set before Activate, so that a box raised during start-up is recorded too.
    form.SetPlatform(&platform);
    form.Activate();
  }

  std::array<std::string, 4> Results() const {
    return {form.RActivDC.Text(), form.PoteriDC.Text(), form.PoteriPDC.Text(),
            form.NaprajenieNDC.Text()};
  }

  // Declared before the form, which is given its address, so that it is destroyed after it.
  RecordingPlatform platform;
  TForm2 form;
};

TEST_P(BadInput, EndsInSpecifiedState) {
  const auto& [input, bad] = GetParam();
  form.ChooseItem(form.MoshnostTokDC, input.loadMode);
  form.ChooseItem(form.SD, input.conductorMode);
  // Starting from an empty list lets the checks below attribute any box to the edit alone.
  ASSERT_TRUE(platform.boxes.empty());
  // Taken after both choices, so that it holds the results as they stand just before the edit.
  const std::array<std::string, 4> before = Results();
  Field& field = form.*input.field;

  form.EditText(field, bad.text);

  EXPECT_EQ(field.Text(), bad.text) << "the edited text stays in its field";
  const std::string notANumber = "'" + bad.text + "' is not a valid floating point value.";
  // The first three kinds have one exact outcome and return; a readable number goes on to the
  // looser checks below.
  switch (bad.reads) {
    case testing::Reads::Empty:
      EXPECT_TRUE(platform.boxes.empty());
      EXPECT_EQ(Results(), (std::array<std::string, 4>{}));
      EXPECT_FALSE(form.OshibkaDC.Visible());
      return;
    case testing::Reads::NotANumber:
      EXPECT_EQ(platform.boxes, std::vector<std::string>{notANumber});
      EXPECT_EQ(Results(), before) << "the failed run writes no result";
      return;
    case testing::Reads::Overflow:
      EXPECT_EQ(platform.boxes, std::vector<std::string>{"Floating point overflow."});
      EXPECT_EQ(Results(), before) << "the failed run writes no result";
      return;
    case testing::Reads::Number:
      break;
  }
  // A text that reads as a number can still fail later in the arithmetic, so any of these four
  // messages is accepted.
  for (const std::string& box : platform.boxes) {
    EXPECT_TRUE(box == notANumber || box == "Floating point overflow." ||
                box == "Invalid floating point operation." ||
                box == "Floating point division by zero.")
        << box;
  }
  // Results appear together or not at all; a mix would mean that a run stopped halfway through
  // writing.
  const std::array<std::string, 4> results = Results();
  const bool allEmpty = results == std::array<std::string, 4>{};
  const bool allShown =
      !results[0].empty() && !results[1].empty() && !results[2].empty() && !results[3].empty();
  EXPECT_TRUE(allEmpty || allShown);
  if (form.OshibkaDC.Visible()) {
    EXPECT_TRUE(allEmpty);
    // An ASSERT, because the next lines index the first element.
    ASSERT_EQ(form.OshibkaDC.Lines().size(), 1u);
    EXPECT_TRUE(StartsWith(form.OshibkaDC.Lines()[0], kPowerLimit));
    EXPECT_TRUE(EndsWith(form.OshibkaDC.Lines()[0], " Вт"));
  }
}

// Combine pairs each field with each text.
INSTANTIATE_TEST_SUITE_P(EveryInput, BadInput,
                         ::testing::Combine(::testing::ValuesIn(kInputs),
                                            ::testing::ValuesIn(testing::kPastedTexts)),
                         [](const auto& info) {
                           return NameOf(std::get<0>(info.param).field) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace poteri
