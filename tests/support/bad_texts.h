// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Texts a user can paste into any numeric field, and what a tab must make of
// each: nothing at all, a refusal in an error box, or a number that ends in
// the results or message of one fresh calculation, or a floating-point
// fault. Shared by the tests of the three tabs.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "calc/tabs.h"
#include "calculation/calculation.h"
#include "calculation/sheet.h"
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

// A tab under the paste: its subcommand, its results in the order its tests
// name them, and what they show after start-up, as each tab's tests work
// them out by hand.
struct TabUnderTest {
  std::string command;
  std::vector<Member> results;
  std::vector<std::string> startUp;
};

// An input a text is pasted into, and the items of the mode radio groups
// that make it one.
struct PastedInput {
  Member field;
  std::vector<std::pair<Member, int>> modes = {};
};

using PasteCase = std::tuple<PastedInput, PastedText>;

inline std::string PasteCaseName(const ::testing::TestParamInfo<PasteCase>& info) {
  return NameOf(std::get<0>(info.param).field) + "_" + std::get<1>(info.param).name;
}

// A text pasted over one input of a tab after start-up. The tab then shows
// what one fresh calculation from the same texts shows, or the error boxes
// the text calls for (a text that is not a number over the earlier
// figures); and once the text is put back nothing of the paste is left. The
// start-up figures are checked first, so that a change in any of the tab's
// calculations fails every case.
class PasteTest : public StartedForm, public ::testing::WithParamInterface<PasteCase> {
 protected:
  void PasteAndCheck(const TabUnderTest& under) {
    const auto& [input, pasted] = GetParam();
    ASSERT_EQ(Texts(under.results), under.startUp) << "the start-up figures";
    for (const auto& [mode, item] : input.modes) form.ChooseItem(form.*mode, item);
    Field& field = form.*input.field;
    ASSERT_TRUE(field.Enabled() && platform.boxes.empty());
    const std::string original = field.Text();
    const std::vector<std::string> before = Texts(under.results);

    form.EditText(field, pasted.text);

    EXPECT_EQ(field.Text(), pasted.text) << "the pasted text stays in its field";
    ExpectEndsCleanly(*FindTab(under.command), under, before);

    platform.boxes.clear();
    form.EditText(field, original);
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(Texts(under.results), before) << "the text put back";
  }

 private:
  std::vector<std::string> Texts(const std::vector<Member>& fields) const {
    std::vector<std::string> texts;
    for (Member field : fields) texts.push_back((form.*field).Text());
    return texts;
  }

  void ExpectEndsCleanly(const Tab& tab, const TabUnderTest& under,
                         const std::vector<std::string>& before) {
    const PastedText& pasted = std::get<1>(GetParam());
    const std::vector<std::string>& boxes = platform.boxes;
    const std::string faults[] = {"Floating point division by zero.",
                                  "Invalid floating point operation.", "Floating point overflow."};
    switch (pasted.reads) {
      case Reads::Empty:
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(Texts(under.results), std::vector<std::string>(under.results.size()));
        EXPECT_FALSE((form.*tab.memo).Visible());
        return;
      case Reads::NotANumber:
        ASSERT_FALSE(boxes.empty());
        for (const auto& box : boxes) EXPECT_EQ(box, NotANumberBox(pasted.text));
        EXPECT_EQ(Texts(under.results), before) << "the failed run writes no result";
        return;
      case Reads::Overflow:
        ASSERT_FALSE(boxes.empty());
        for (const auto& box : boxes) EXPECT_EQ(box, faults[2]);
        EXPECT_EQ(Texts(under.results), before) << "the failed run writes no result";
        return;
      case Reads::Number:
        for (const auto& box : boxes) {
          EXPECT_TRUE(box == faults[0] || box == faults[1] || box == faults[2]) << box;
        }
        // A fault in the arithmetic may come after some results are
        // written; the window marks them as not recalculated.
        if (!boxes.empty())
          return;
        break;
    }
    ExpectAsOneFreshCalculation(tab);
    ExpectWholeResultsOrAKnownMessage(tab, under);
  }

  // Every figure and the memo as the form shows them after one calculation
  // on a fresh form from the texts of this one.
  void ExpectAsOneFreshCalculation(const Tab& tab) {
    const Calculation fresh(tab, ShownValues(tab, form), nullptr, TextEntry::AsShown);
    EXPECT_EQ(fresh.Errors(), std::vector<std::string>{});
    for (Member member : tab.fields) {
      const Field& field = form.*member;
      const Role role = RoleOf(tab, member);
      if (role == Role::Result || (role == Role::DerivedInput && !field.Enabled())) {
        EXPECT_EQ(field.Text(), fresh.Shown(member)) << field.Name();
      }
    }
    EXPECT_EQ(Shown(form.*tab.memo), Shown(fresh.Form().*tab.memo));
  }

  // The results all written or all empty, the memo hidden or one of the
  // tab's messages.
  void ExpectWholeResultsOrAKnownMessage(const Tab& tab, const TabUnderTest& under) {
    int filled = 0;
    for (const std::string& text : Texts(under.results)) filled += !text.empty();
    const std::vector<std::string> shown = Shown(form.*tab.memo);
    if (filled == static_cast<int>(under.results.size())) {
      EXPECT_TRUE(shown.empty());
      return;
    }
    EXPECT_EQ(filled, 0) << "results partly written";
    if (shown.empty())
      return;
    ASSERT_EQ(shown.size(), 1u);
    bool known = !tab.limitMessage.empty() && shown[0].starts_with(tab.limitMessage);
    for (std::string_view message : tab.messages) known |= shown[0] == message;
    EXPECT_TRUE(known) << shown[0];
  }
};

}  // namespace poteri::testing
