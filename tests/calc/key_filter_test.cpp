// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "calc/description.h"
#include "calc/tabs.h"
#include "calc/tform2.h"
#include "tests/support/row_name.h"

namespace poteri {
namespace {

// A key typed into a field holding a text, and the key the field then sees
// (0: swallowed).
struct FilterCase {
  std::string name;
  // The text matters because the answer for a separator depends on it: a comma passes into 12 and
  // is swallowed in 1,2.
  std::string fieldText;
  char32_t key;
  char32_t passed;
};

class KeyFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(KeyFilter, PassesOrSwallows) {
  const FilterCase& c = GetParam();
  // The same rows must hold for a plain edit field and for the editable combo.
  for (Member member : {&TForm2::DlinaDC, &TForm2::SechenieDC}) {
    TForm2 form;
    Field& field = form.*member;
    field.InitText(c.fieldText);
    // KeyPress changes the key in place, so it gets a copy of the row's: a point comes back as a
    // comma, a swallowed key as 0.
    char32_t key = c.key;
    form.KeyPress(&field, key);
    EXPECT_EQ(key, c.passed) << field.Name();
  }
}

// Numbers below 32 are control characters; of those tried only Backspace (8) passes, so Ctrl+C, V,
// X and Z are swallowed as keys. The full-width digit shows that being a digit in Unicode is not
// enough.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyFilter,
    testing::Values(
        FilterCase{"DigitZero", "12", U'0', U'0'}, FilterCase{"DigitNine", "1,2", U'9', U'9'},
        FilterCase{"Backspace", "12", 8, 8}, FilterCase{"Equals", "12", U'=', U'='},
        FilterCase{"CommaIntoWholeNumber", "12", U',', U','},
        FilterCase{"PointBecomesComma", "12", U'.', U','},
        FilterCase{"CommaIntoEmpty", "", U',', U','}, FilterCase{"SecondComma", "1,2", U',', 0},
        FilterCase{"PointAfterComma", "1,2", U'.', 0}, FilterCase{"Letter", "12", U'a', 0},
        FilterCase{"ExponentLetter", "12", U'E', 0}, FilterCase{"CyrillicLetter", "12", U'ж', 0},
        FilterCase{"FullWidthDigit", "12", U'\uff11', 0}, FilterCase{"Minus", "12", U'-', 0},
        FilterCase{"Plus", "12", U'+', 0}, FilterCase{"Space", "12", U' ', 0},
        FilterCase{"Enter", "12", 13, 0}, FilterCase{"Tab", "12", 9, 0},
        FilterCase{"CtrlC", "12", 3, 0}, FilterCase{"CtrlV", "12", 22, 0},
        FilterCase{"CtrlX", "12", 24, 0}, FilterCase{"CtrlZ", "12", 26, 0}),
    RowName<FilterCase>);

// The filter guards every field of every tab that a number is typed into: a
// letter typed there is swallowed, and the window, which asks the field,
// filters it too.
TEST(KeyFilterWiring, GuardsEveryTypedNumber) {
  const std::unique_ptr<TForm2> form = NewForm();
  form->Activate();
  for (const Tab& tab : Tabs()) {
    for (const Option& option : tab.options) {
      // Options of another kind are not typed as numbers and need no filter.
      if (option.kind != ValueKind::Text)
        continue;
      Field& field = (*form).*option.field;
      // Asked separately because a disabled field ignores typed keys anyway: there the unchanged
      // text below would prove nothing about the filter.
      EXPECT_TRUE(field.HasKeyFilter()) << field.Name();
      const std::string before = field.Text();
      form->TypeKey(field, U'a');
      EXPECT_EQ(field.Text(), before) << field.Name();
    }
  }
}

// Typing one key into the length field at a selection (start and length in
// characters): the text it then holds and how often its change event ran.
struct TypeCase {
  std::string name;
  std::string before;
  Selection selection;
  char32_t key;
  std::string after;
  int changes;
};

class Typing : public testing::TestWithParam<TypeCase> {
 protected:
  Typing() {
    // The counter takes the place of the form's handler, so a typed key starts no calculation
    // through it.
    form.DlinaDC.OnEvent([this](Object*) { ++changes; });
  }

  TForm2 form;
  int changes = 0;
};

TEST_P(Typing, EditsAtSelection) {
  const TypeCase& c = GetParam();
  // InitText does not run the change event, although the counter is already in place; the rows
  // that expect 0 changes depend on this.
  form.DlinaDC.InitText(c.before);
  Selection selection = c.selection;
  form.TypeKey(form.DlinaDC, c.key, selection);
  EXPECT_EQ(form.DlinaDC.Text(), c.after);
  EXPECT_EQ(changes, c.changes);
}

// A separator is judged against the whole text, even the part it would replace: over the selected
// ",5" of 12,5 it is swallowed, as the text still holds a comma. Only a selection of the whole
// text starts a new number, so 1,2,3 fully selected becomes a single comma.
INSTANTIATE_TEST_SUITE_P(
    Keys, Typing,
    testing::Values(TypeCase{"PointAtEndAppendsComma", "12", {2, 0}, U'.', "12,", 1},
                    TypeCase{"CommaInMiddle", "12", {1, 0}, U',', "1,2", 1},
                    TypeCase{"SecondCommaAtEnd", "1,2", {3, 0}, U',', "1,2", 0},
                    TypeCase{"SecondPointAtStart", "1,2", {0, 0}, U'.', "1,2", 0},
                    TypeCase{"CommaOverSelectedComma", "1,2", {1, 1}, U',', "1,2", 0},
                    TypeCase{"CommaOverPartHoldingTheOnlyComma", "12,5", {2, 2}, U',', "12,5", 0},
                    TypeCase{"PointOverWholeTextStartsNumber", "100,00", {0, 6}, U'.', ",", 1},
                    TypeCase{"CommaOverWholeTextOfTwoCommas", "1,2,3", {0, 5}, U',', ",", 1},
                    TypeCase{"DigitReplacesSelection", "100,00", {0, 6}, U'5', "5", 1},
                    TypeCase{"DigitAtStart", "100", {0, 0}, U'2', "2100", 1},
                    TypeCase{"EqualsPasses", "12", {2, 0}, U'=', "12=", 1},
                    TypeCase{"BackspaceBeforeCaret", "12", {2, 0}, 8, "1", 1},
                    TypeCase{"BackspaceDeletesSelection", "100,00", {3, 3}, 8, "100", 1},
                    TypeCase{"BackspaceAtStart", "12", {0, 0}, 8, "12", 0},
                    TypeCase{"LetterSwallowed", "12", {2, 0}, U'a', "12", 0},
                    TypeCase{"MinusSwallowed", "12", {0, 0}, U'-', "12", 0},
                    TypeCase{"SpaceSwallowed", "12", {1, 0}, U' ', "12", 0},
                    TypeCase{"EnterSwallowed", "12", {2, 0}, 13, "12", 0},
                    TypeCase{"PasteShortcutSwallowed", "12", {0, 2}, 22, "12", 0},
                    TypeCase{"UndoShortcutSwallowed", "12", {2, 0}, 26, "12", 0}),
    RowName<TypeCase>);

// On a new form the load is given by its power, so the current field is disabled. Neither a typed
// key nor a whole-text edit may get through, and the count would also reveal a text that was
// written and then taken back.
TEST(TypingIntoDisabledField, ChangesNothing) {
  TForm2 form;
  int changes = 0;
  form.TokDC.OnEvent([&](Object*) { ++changes; });
  form.TypeKey(form.TokDC, U'5');
  form.EditText(form.TokDC, "5");
  EXPECT_EQ(form.TokDC.Text(), "");
  EXPECT_EQ(changes, 0);
}

// Keys typed into the section combo from a text and selection: the completed
// text, its selected part, and how often its change event ran.
struct TypeAheadCase {
  std::string name;
  std::string before;
  Selection selection;
  std::u32string keys;
  std::string after;
  // The part added by completion, which the next key replaces; with length 0 it is just the caret
  // after the last key.
  Selection selected;
  int changes;
};

class SectionTypeAhead : public testing::TestWithParam<TypeAheadCase> {
 protected:
  SectionTypeAhead() {
    form.SechenieDC.OnEvent([this](Object*) { ++changes; });
  }

  TForm2 form;
  int changes = 0;
};

TEST_P(SectionTypeAhead, CompletesToFirstItem) {
  const TypeAheadCase& c = GetParam();
  form.SechenieDC.InitText(c.before);
  Selection selection = c.selection;
  // TypeKey updates the selection, so it must be carried from key to key. For the keys 10, the 1
  // gives 1,00 with ",00" selected; the 0 replaces that part, and 10 is completed to 10,00 with
  // two changes.
  for (char32_t key : c.keys) form.TypeKey(form.SechenieDC, key, selection);
  EXPECT_EQ(form.SechenieDC.Text(), c.after);
  EXPECT_EQ(selection.start, c.selected.start);
  EXPECT_EQ(selection.length, c.selected.length);
  EXPECT_EQ(changes, c.changes);
}

// A separator that meets the comma of the completion only steps over it: 1 gives 1,00, and the
// point moves the selection from {1, 3} to {2, 2} without a change. After 12 the completion is
// 120,0, whose next character is 0, so the point replaces the completed part and leaves "12,": a
// third change. The same happens after the 3 of 3,5.
INSTANTIATE_TEST_SUITE_P(
    Keys, SectionTypeAhead,
    testing::Values(
        TypeAheadCase{"DigitCompletes", "", {0, 0}, U"1", "1,00", {1, 3}, 1},
        TypeAheadCase{"ZeroCompletesToSmallest", "", {0, 0}, U"0", "0,05", {1, 3}, 1},
        TypeAheadCase{"TypingOnReplacesCompletion", "", {0, 0}, U"10", "10,00", {2, 3}, 2},
        TypeAheadCase{"CompletesToOneDecimalItem", "", {0, 0}, U"12", "120,0", {2, 3}, 2},
        TypeAheadCase{"NoItemLeftNoCompletion", "", {0, 0}, U"105", "105", {3, 0}, 3},
        TypeAheadCase{"OverWholeText", "2,50", {0, 4}, U"4", "4,00", {1, 3}, 1},
        TypeAheadCase{
            "SeparatorAcceptsCompletionThroughComma", "", {0, 0}, U"1.", "1,00", {2, 2}, 1},
        TypeAheadCase{"DecimalsAfterSeparatorComplete", "", {0, 0}, U"1.5", "1,50", {3, 1}, 2},
        TypeAheadCase{"SecondSeparatorKeepsCompletion", "", {0, 0}, U"1,5,", "1,50", {3, 1}, 2},
        TypeAheadCase{"SeparatorOverWholeTextStartsNumber", "2,50", {0, 4}, U".5", ",5", {2, 0}, 2},
        TypeAheadCase{"SeparatorEndsIntegerOfLongerItem", "", {0, 0}, U"3,5", "3,5", {3, 0}, 3},
        TypeAheadCase{"SeparatorEndsTwoDigitsOfLongerItem", "", {0, 0}, U"12.", "12,", {3, 0}, 3}),
    RowName<TypeAheadCase>);

}  // namespace
}  // namespace poteri
