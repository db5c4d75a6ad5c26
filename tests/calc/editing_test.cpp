// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "calc/description.h"
#include "calc/tform2.h"
#include "tests/support/row_name.h"
#include "tests/support/typing.h"

namespace poteri {

namespace {

// Each row of a table is played as user input on a new form: a starting text, sometimes a paste,
// then keys typed at a selection, and the resulting text, selection and number of change events
// are compared with the row. The two suites derived from this fixture send their rows through Run,
// one for a plain text field and one for a combo that also completes text. The list suite at the
// end uses a different base, since its keys pick items rather than edit text. All of them install
// their counter before the first key, because an event raised earlier would be missed.
class Editing : public testing::TestWithParam<EditCase> {
 protected:
  // The field must belong to this fixture's form, since both are handed on together and the form
  // is what receives the keys.
  void Run(Field& field) {
    int changes = 0;
    // Installing the counter displaces the form's own handler, so the edit is tested without the
    // calculation that handler would start. The lambda refers to the local count, so events may be
    // raised on the field only until Run returns.
    field.OnEvent([&changes](Object*) { ++changes; });
    // The count is passed as a callable, not as a number, so that it is read after the keys have
    // been typed; a plain value would be fixed at 0 here.
    ExpectEdit(form, field, GetParam(), [&changes] { return changes; });
  }

  // GoogleTest constructs the fixture anew for each row, so text, selection and handlers left by
  // one row can't reach the next.
  TForm2 form;
};

// A suite of its own keeps the tables apart: GoogleTest runs every TEST_P of a suite with all rows
// instantiated for it, so tests sharing Editing directly would also get each other's rows.
class TextFieldEditing : public Editing {};

TEST_P(TextFieldEditing, EditsInPlace) {
  Run(form.DlinaDC);
}

// Positions count characters, not bytes: after "€", three bytes in UTF-8, the caret is at 1 and a
// typed 5 moves it to 2. A paste replaces the whole text before the selection applies, so
// "1234567890" with {2, 6} and 0 gives "12" + "0" + "90". Only a text that really differs counts
// as a change: typing 1 over the selected 1 moves the caret yet counts 0. A selection beyond the
// end, {9, 3} in "100", acts as a caret at 3.
INSTANTIATE_TEST_SUITE_P(
    Length, TextFieldEditing,
    testing::Values(
        EditCase{"DigitAtStart", "100,00", "", {0, 0}, U"5", "5100,00", {1, 0}, 1},
        EditCase{"DigitInMiddle", "100,00", "", {1, 0}, U"5", "1500,00", {2, 0}, 1},
        EditCase{
            "SecondDigitInMiddleKeepsTheRest", "100,00", "", {1, 0}, U"55", "15500,00", {3, 0}, 2},
        EditCase{"DigitAtEnd", "100,00", "", {6, 0}, U"5", "100,005", {7, 0}, 1},
        EditCase{"SelectionAtStart", "100,00", "", {0, 3}, U"2", "2,00", {1, 0}, 1},
        EditCase{"SelectionInMiddle", "100,00", "", {1, 2}, U"5", "15,00", {2, 0}, 1},
        EditCase{"SelectionAtEndTypedOver", "100,00", "", {4, 2}, U"75", "100,75", {6, 0}, 2},
        EditCase{
            "SameDigitOverSelectionLeavesCaret", "100,00", "", {0, 1}, U"1", "100,00", {1, 0}, 0},
        EditCase{"SwallowedKeyKeepsSelection", "100,00", "", {1, 2}, U"a", "100,00", {1, 2}, 0},
        EditCase{"BackspaceInMiddle", "100,00", "", {3, 0}, U"\b", "10,00", {2, 0}, 1},
        EditCase{"BackspaceOverSelection", "100,00", "", {1, 2}, U"\b", "1,00", {1, 0}, 1},
        EditCase{"BackspaceAtStart", "100,00", "", {0, 0}, U"\b", "100,00", {0, 0}, 0},
        EditCase{"DeleteInMiddle", "100,00", "", {3, 0}, {kDeleteKey}, "10000", {3, 0}, 1},
        EditCase{"DeleteOverSelection", "100,00", "", {1, 2}, {kDeleteKey}, "1,00", {1, 0}, 1},
        EditCase{"DeleteAtEnd", "100,00", "", {6, 0}, {kDeleteKey}, "100,00", {6, 0}, 0},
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
                 2},
        EditCase{"PasteThenTypeOverPart", "100,00", "1234567890", {2, 6}, U"0", "12090", {3, 0}, 2},
        EditCase{"CyrillicBeforeCaret", "Ж100", "", {1, 0}, U"5", "Ж5100", {2, 0}, 1},
        EditCase{"ThreeByteBeforeCaret", "€100", "", {1, 0}, U"5", "€5100", {2, 0}, 1},
        EditCase{"EmojiBeforeCaret", "😀100", "", {1, 0}, U"5", "😀5100", {2, 0}, 1},
        EditCase{
            "FirstThreeByteBeforeCaret", "\u0800100", "", {1, 0}, U"5", "\u08005100", {2, 0}, 1},
        EditCase{"FirstFourByteBeforeCaret",
                 "\U00010000100",
                 "",
                 {1, 0},
                 U"5",
                 "\U000100005100",
                 {2, 0},
                 1},
        EditCase{
            "LastPlaneBeforeCaret", "\U00100000100", "", {1, 0}, U"5", "\U001000005100", {2, 0}, 1},
        EditCase{"EmojiSelectedTypedOver", "1😀0", "", {1, 1}, U"5", "150", {2, 0}, 1},
        EditCase{"BackspaceAfterEmoji", "1😀0", "", {2, 0}, U"\b", "10", {1, 0}, 1},
        EditCase{"DeleteBeforeEmoji", "1😀0", "", {1, 0}, {kDeleteKey}, "10", {1, 0}, 1},
        EditCase{"SelectionPastEndTypesAtEnd", "100", "", {9, 3}, U"5", "1005", {4, 0}, 1}),
    RowName<EditCase>);

// The section combo holds a text of its own and completes to its items.
class ComboEditing : public Editing {};

TEST_P(ComboEditing, EditsInPlaceAndCompletesAtEnd) {
  Run(form.SechenieDC);
}

// Completion needs the caret at the end of the text after the key: "2," plus 2 gives "2,26" with
// the last character selected, while 1 over the 2 of "2,50" gives "1,50" with only a caret. Where
// a row ends in one more number, it is the index of the item the text matches. Deleting never
// completes again: 1 shows "1,00" with ",00" selected, and Backspace then leaves "1", two changes
// in all.
INSTANTIATE_TEST_SUITE_P(
    Section, ComboEditing,
    testing::Values(
        EditCase{"DigitAtStart", "2,50", "", {0, 0}, U"1", "12,50", {1, 0}, 1},
        EditCase{"DigitInMiddle", "2,50", "", {1, 0}, U"5", "25,50", {2, 0}, 1},
        EditCase{"DigitAtEndNoItem", "2,50", "", {4, 0}, U"5", "2,505", {5, 0}, 1},
        EditCase{"DigitAtEndCompletes", "2,", "", {2, 0}, U"2", "2,26", {3, 1}, 1, 14},
        EditCase{"SelectionAtStartNoCompletion", "2,50", "", {0, 1}, U"1", "1,50", {1, 0}, 1, 11},
        EditCase{"SelectionInMiddle", "2,50", "", {1, 2}, U"0", "200", {2, 0}, 1},
        EditCase{"SelectionToEndCompletes", "2,50", "", {1, 3}, U"5", "25,00", {2, 3}, 1, 23},
        EditCase{"TypingOnReplacesCompletedPart", "", "", {0, 0}, U"25", "25,00", {2, 3}, 2, 23},
        EditCase{"BackspaceRemovesCompletedPart", "", "", {0, 0}, U"1\b", "1", {1, 0}, 2},
        EditCase{"DeleteRemovesCompletedPart", "", "", {0, 0}, {U'1', kDeleteKey}, "1", {1, 0}, 2},
        EditCase{"BackspaceInMiddle", "2,50", "", {2, 0}, U"\b", "250", {1, 0}, 1},
        EditCase{"DeleteInMiddle", "2,50", "", {1, 0}, {kDeleteKey}, "250", {1, 0}, 1},
        EditCase{"PasteThenTypeCompletes", "2,50", "1", {1, 0}, U"6", "16,00", {2, 3}, 2, 22},
        EditCase{"PasteThenTypeInMiddle", "2,50", "120", {1, 0}, U"0", "1020", {2, 0}, 2},
        EditCase{"EmojiBeforeCaretNoItem", "😀", "", {1, 0}, U"1", "😀1", {2, 0}, 1},
        EditCase{"CyrillicBeforeCaretInMiddle", "Ж0", "", {1, 0}, U"1", "Ж10", {2, 0}, 1}),
    RowName<EditCase>);

// The four lists' change events counted, their handlers replaced.
class ListTypeAhead : public TypeAheadTest<TForm2> {
 protected:
  ListTypeAhead() {
    // One counter serves all four lists, so a row that types into two of them expects the sum of
    // their events. The default member initializer has already set it to 0 when this body runs.
    for (Field* list : {&form.MaterialDC, &form.MaterialAC, &form.SechenieAC, &form.SposobS})
      list->OnEvent([this](Object*) { ++changes; });
  }

  int changes = 0;
};

// The inherited helper plays the row's keys and checks the items shown; the count then catches
// what the shown item can't reveal, such as an event raised when the same item is chosen again.
TEST_P(ListTypeAhead, ChoosesFirstItemBeginningWithTypedKeys) {
  TypeRowAndExpectShown();
  EXPECT_EQ(changes, GetParam().changes);
}

using TypeAheadCase = poteri::TypeAheadCase<TForm2>;

// The number beside each key is the pause before it. A pause of 500 still extends the search and
// 501 starts a new one: "м" then "н" after 501 finds "Нейзильбер МНЦ14-25", but after 100 the
// search is for "мн", which no item begins with, so "Магний" stays. Each event needs a new choice:
// "м", "ме", "мел" pass through "Магний" and "Медь" to "Мельхиор МН10", three changes. In the
// section list a separator joins the search without moving the choice, so 1, comma, 5 count only
// two.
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
        TypeAheadCase{"LettersWithinIntervalNarrow",
                      {{&TForm2::MaterialDC, U'м', 0},
                       {&TForm2::MaterialDC, U'Е', 100},
                       {&TForm2::MaterialDC, U'л', 100}},
                      {{&TForm2::MaterialDC, "Мельхиор МН10"}},
                      3},
        TypeAheadCase{"LetterAtExactlyTheIntervalContinues",
                      {{&TForm2::MaterialDC, U'м', 0}, {&TForm2::MaterialDC, U'е', 500}},
                      {{&TForm2::MaterialDC, "Медь"}},
                      2},
        TypeAheadCase{"PauseStartsNewSearch",
                      {{&TForm2::MaterialDC, U'м', 0}, {&TForm2::MaterialDC, U'н', 501}},
                      {{&TForm2::MaterialDC, "Нейзильбер МНЦ14-25"}},
                      2},
        TypeAheadCase{"NoItemForKeysKeepsChoice",
                      {{&TForm2::MaterialDC, U'м', 0}, {&TForm2::MaterialDC, U'н', 100}},
                      {{&TForm2::MaterialDC, "Магний"}},
                      1},
        TypeAheadCase{
            "OtherListStartsNewSearch",
            {{&TForm2::SposobS, U'т', 0}, {&TForm2::MaterialDC, U'м', 100}},
            {{&TForm2::SposobS, "Три одножильных в трубе"}, {&TForm2::MaterialDC, "Магний"}},
            2},
        TypeAheadCase{"ChosenItemAgainRaisesNothing",
                      {{&TForm2::MaterialAC, U'М', 0}},
                      {{&TForm2::MaterialAC, "Медь"}},
                      0},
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
