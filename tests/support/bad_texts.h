// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Texts a user can paste into any numeric field, and what a tab must make of
// each: nothing at all, a refusal in an error box, or a number that ends in a
// result, a message or a floating-point fault. Shared by the tests of the
// three tabs.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "tests/support/form_driver.h"

namespace poteri::testing {

enum class Reads { Empty, NotANumber, Overflow, Number };

struct PastedText {
  std::string name;
  std::string text;
  Reads reads;
};

// Texts by a name for the test, each with how the reading rule takes it.
inline const PastedText kPastedTexts[] = {
    {"Empty", "", Reads::Empty},
    {"Space", " ", Reads::NotANumber},
    {"Spaces", "     ", Reads::NotANumber},
    {"Minus", "-", Reads::NotANumber},
    {"Plus", "+", Reads::NotANumber},
    {"Equals", "=", Reads::NotANumber},
    {"TrailingEquals", "12=", Reads::NotANumber},
    {"TwoCommas", "1,2,3", Reads::NotANumber},
    {"Point", "1.5", Reads::NotANumber},
    {"LeadingTab", "\t12", Reads::NotANumber},
    {"ExponentWithoutMantissa", "E3", Reads::NotANumber},
    {"Cyrillic", "один", Reads::NotANumber},
    {"ArabicIndicDigits", "١٢", Reads::NotANumber},
    {"FullwidthDigits", "１２", Reads::NotANumber},
    {"ExponentPastReadingLimit", "1E5000", Reads::NotANumber},
    {"ExponentPastExtendedRange", "1E4933", Reads::NotANumber},
    {"FiveThousandNines", std::string(5000, '9'), Reads::NotANumber},
    {"Exponent499", "1E499", Reads::Overflow},
    {"ExponentPastDoubleRange", "1E400", Reads::Overflow},
    {"ExponentFarPastDoubleRange", "1E4000", Reads::Overflow},
    {"ThreeThousandNines", std::string(3000, '9'), Reads::Overflow},
    {"NegativeHugeExponent", "-1E400", Reads::Overflow},
    {"TinyFraction", "0," + std::string(5000, '0') + "1", Reads::Number},
    {"LoneComma", ",", Reads::Number},
    {"Zero", "0", Reads::Number},
    {"BelowDoubleRange", "1E-400", Reads::Number},
    {"SpacedNumber", " 12 ", Reads::Number},
    {"BareExponentMark", "1E", Reads::Number},
    {"Negative", "-5", Reads::Number},
    {"Huge", "1E300", Reads::Number},
    {"Tiny", "1E-300", Reads::Number},
    {"ManyDigits", "123456789012345678901234567890,123456789", Reads::Number},
};

// A tab's five results, its memo and the messages the memo may show.
struct TabUnderTest {
  std::array<const Field*, 5> results;
  const Field* memo;
  std::vector<std::string> messages;
};

// After a pasted text the tab shows a result, a blank with or without one of
// its messages, or the error boxes that the text calls for.
inline void ExpectEndsCleanly(const PastedText& pasted, const TabUnderTest& tab,
                              const std::vector<std::string>& boxes) {
  const std::string faults[] = {"Floating point division by zero.",
                                "Invalid floating point operation.", "Floating point overflow."};
  switch (pasted.reads) {
    case Reads::Empty:
      EXPECT_TRUE(boxes.empty());
      for (const Field* result : tab.results) EXPECT_EQ(result->Text(), "") << result->Name();
      EXPECT_FALSE(tab.memo->Visible());
      return;
    case Reads::NotANumber:
      ASSERT_FALSE(boxes.empty());
      for (const auto& box : boxes) EXPECT_EQ(box, NotANumberBox(pasted.text));
      return;
    case Reads::Overflow:
      ASSERT_FALSE(boxes.empty());
      for (const auto& box : boxes) EXPECT_EQ(box, faults[2]);
      return;
    case Reads::Number:
      for (const auto& box : boxes) {
        EXPECT_TRUE(box == faults[0] || box == faults[1] || box == faults[2]) << box;
      }
      if (!boxes.empty())
        return;
      break;
  }

  int filled = 0;
  for (const Field* result : tab.results) filled += !result->Text().empty();
  const std::vector<std::string> shown = Shown(*tab.memo);
  if (filled == 5) {
    EXPECT_TRUE(shown.empty());
    return;
  }
  EXPECT_EQ(filled, 0) << "results partly written";
  if (shown.empty())
    return;
  ASSERT_EQ(shown.size(), 1u);
  bool known = false;
  for (const auto& message : tab.messages) known |= shown[0].starts_with(message);
  EXPECT_TRUE(known) << shown[0];
}

using PasteCase = std::tuple<Member, PastedText>;

// A text pasted over one input of a tab after start-up, the load first given
// by current when that input is the current.
class PasteTest : public StartedForm, public ::testing::WithParamInterface<PasteCase> {
 protected:
  void PasteAndExpectEndsCleanly(Member current, Member loadGiven, const TabUnderTest& tab) {
    const auto& [input, pasted] = GetParam();
    Field& field = form.*input;
    if (input == current)
      form.ChooseItem(form.*loadGiven, 1);
    ASSERT_TRUE(platform.boxes.empty());

    form.EditText(field, pasted.text);

    EXPECT_EQ(field.Text(), pasted.text);
    ExpectEndsCleanly(pasted, tab, platform.boxes);
  }
};

inline std::string PasteCaseName(const ::testing::TestParamInfo<PasteCase>& info) {
  return NameOf(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
}

}  // namespace poteri::testing
