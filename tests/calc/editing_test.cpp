// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "calc/description.h"
#include "calc/tform2.h"
#include "tests/support/row_name.h"
#include "tests/support/typing.h"

namespace poteri {

namespace {

// Applies rows of typed keys and pasted text to the length field, the section combo and the
// drop-down lists of a new form, then compares the outcome with the row. For the first two, Run
// replaces the field's change handler with a counter and leaves the edit and its checks to
// ExpectEdit. The lists go through TypeAheadTest instead, with one counter for the four of them.
// As the handlers are replaced before the first key, no calculation started by them can disturb
// the texts.
class Editing : public testing::TestWithParam<EditCase> {
 protected:
  void Run(Field& field) {
    int changes = 0;
    field.OnEvent([&changes](Object*) { ++changes; });
    // The count goes in as a function because it is still 0 here; ExpectEdit can ask for it once
    // the edit is done.
    ExpectEdit(form, field, GetParam(), [&changes] { return changes; });
  }

  TForm2 form;
};

// The length under the calculator's key filter: a digit passes, a letter is
// swallowed, one comma, a point typed as it. How a text is edited at its
// caret and selection is the form's, tried in tests/form/editing_test.cpp.
class TextFieldEditing : public Editing {};

TEST_P(TextFieldEditing, EditsInPlace) {
  Run(form.DlinaDC);
}

// In CommaAgainAfterDeletingIt the Delete key at 3 turns 100,00 into 10000, so the point then
// finds no comma in the text and goes in as one: two changes, caret at 4. The pasted digits
// likewise replace the old text with its comma, or the typed comma would be swallowed.
INSTANTIATE_TEST_SUITE_P(
    Length, TextFieldEditing,
    testing::Values(
        EditCase{"DigitInMiddle", "100,00", "", {1, 0}, U"5", "1500,00", {2, 0}, 1},
        EditCase{"SwallowedKeyKeepsSelection", "100,00", "", {1, 2}, U"a", "100,00", {1, 2}, 0},
        EditCase{"CommaAgainAfterDeletingIt",
                 "100,00",
                 "",
                 {3, 0},
                 {kDeleteKey, U'.'},
                 "100,00",
                 {4, 0},
                 2},
        EditCase{"PasteThenCommaInMiddle",
                 "100,00",
                 "1234567890",
                 {5, 0},
                 U",",
                 "12345,67890",
                 {6, 0},
                 2}),
    RowName<EditCase>);

// The section combo holds a text of its own and completes to its items, the
// standard sections.
class ComboEditing : public Editing {};

TEST_P(ComboEditing, EditsInPlaceAndCompletesAtEnd) {
  Run(form.SechenieDC);
}

// Completion needs the caret at the end of the text. A 2 after "2," gives 2,2, completed to 2,26
// with the added 6 selected, and counts as one change, not two. A 1 typed over the leading 2 of
// 2,50 leaves the caret at 1, so nothing is completed, yet 1,50 is an item and is chosen as number
// 11.
INSTANTIATE_TEST_SUITE_P(
    Section, ComboEditing,
    testing::Values(
        EditCase{"DigitAtEndNoItem", "2,50", "", {4, 0}, U"5", "2,505", {5, 0}, 1},
        EditCase{"DigitAtEndCompletes", "2,", "", {2, 0}, U"2", "2,26", {3, 1}, 1, 14},
        EditCase{"SelectionAtStartNoCompletion", "2,50", "", {0, 1}, U"1", "1,50", {1, 0}, 1, 11},
        EditCase{"SelectionToEndCompletes", "2,50", "", {1, 3}, U"5", "25,00", {2, 3}, 1, 23},
        EditCase{"PasteThenTypeCompletes", "2,50", "1", {1, 0}, U"6", "16,00", {2, 3}, 2, 22}),
    RowName<EditCase>);

// The four lists' change events counted, their handlers replaced: the
// Russian items folded, the section list's key filter. The search's timing
// is the form's, tried in tests/form/editing_test.cpp.
class ListTypeAhead : public TypeAheadTest<TForm2> {
 protected:
  ListTypeAhead() {
    for (Field* list : {&form.MaterialDC, &form.MaterialAC, &form.SechenieAC, &form.SposobS})
      list->OnEvent([this](Object*) { ++changes; });
  }

  int changes = 0;
};

TEST_P(ListTypeAhead, ChoosesFirstItemBeginningWithTypedKeys) {
  TypeRowAndExpectShown();
  // The count tells a key that found nothing from one that chose the item already shown.
  EXPECT_EQ(changes, GetParam().changes);
}

using TypeAheadCase = poteri::TypeAheadCase<TForm2>;

// The separator is swallowed by the filter but still joins the search. With 1, comma, 5 the first
// key chooses an item, the comma keeps it and the 5 moves on to 1,50: two changes for three keys.
// With a point and 7 only the 7 changes the choice.
INSTANTIATE_TEST_SUITE_P(
    Keys, ListTypeAhead,
    testing::Values(
        TypeAheadCase{
            "FirstLetter", {{&TForm2::MaterialDC, U'м', 0}}, {{&TForm2::MaterialDC, "Магний"}}, 1},
        TypeAheadCase{"CapitalLetterFolded",
                      {{&TForm2::MaterialDC, U'М', 0}},
                      {{&TForm2::MaterialDC, "Магний"}},
                      1},
        TypeAheadCase{"FirstCapitalOfTheAlphabetFolded",
                      {{&TForm2::MaterialAC, U'а', 0}},
                      {{&TForm2::MaterialAC, "Алюминий"}},
                      1},
        TypeAheadCase{"LayingList",
                      {{&TForm2::SposobS, U'т', 0}},
                      {{&TForm2::SposobS, "Три одножильных в трубе"}},
                      1},
        TypeAheadCase{"UnfilteredListDigitFindsNothing",
                      {{&TForm2::MaterialDC, U'5', 0}},
                      {{&TForm2::MaterialDC, "Алюминий"}},
                      0},
        TypeAheadCase{"FilteredListDigit",
                      {{&TForm2::SechenieAC, U'2', 0}},
                      {{&TForm2::SechenieAC, "2,50"}},
                      1},
        TypeAheadCase{"FilteredListTakesSwallowedSeparatorAsComma",
                      {{&TForm2::SechenieAC, U'1', 0},
                       {&TForm2::SechenieAC, U',', 100},
                       {&TForm2::SechenieAC, U'5', 100}},
                      {{&TForm2::SechenieAC, "1,50"}},
                      2},
        TypeAheadCase{"FilteredListNumberFromItsSeparator",
                      {{&TForm2::SechenieAC, U'.', 0}, {&TForm2::SechenieAC, U'7', 100}},
                      {{&TForm2::SechenieAC, "0,75"}},
                      1},
        TypeAheadCase{"FilteredListSwallowsLetter",
                      {{&TForm2::SechenieAC, U'а', 0}},
                      {{&TForm2::SechenieAC, "0,50"}},
                      0}),
    RowName<TypeAheadCase>);

}  // namespace
}  // namespace poteri
