// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/form/test_form.h"
#include "tests/support/row_name.h"
#include "tests/support/typing.h"

namespace poteri {

namespace {

using testing::TestForm;
using Member = Field TestForm::*;

// Drives the fields of a TestForm with typed keys, pastes, deletions and item choices, and
// compares what they end up showing with tables of expected results. The editing suites share the
// fixture's Run, which hands the row to ExpectEdit together with a counter over the form's log, so
// a row fixes both the final text and how often the field reported a change. The type-ahead suite
// does the same for lists, counting the whole log. The NoInput suite is the reverse: it applies an
// action to a field that must ignore it and checks that text, item, observer, log and key filter
// stay untouched.
class Editing : public ::testing::TestWithParam<EditCase> {
 protected:
  void Run(Field& field) {
    // The equals sign belongs to the prefix: without it, entries of a field whose name merely
    // begins with this field's name would be counted too.
    const std::string run = field.Name() + "=";
    // The count is passed as a callable because the log grows during the edit; a number taken here
    // would miss those entries. It holds references to run and the form, so it must not be kept
    // after Run returns.
    ExpectEdit(form, field, GetParam(), [&] {
      return std::ranges::count_if(
          form.log, [&](const std::string& entry) { return entry.starts_with(run); });
    });
  }

  // GoogleTest builds a new fixture for each row, so the log and the filtered keys never carry
  // over from another row.
  TestForm form;
};

// The key filter sees every typed key before the edit, and never Delete.
class TextEditing : public Editing {};

TEST_P(TextEditing, EditsAtSelection) {
  Run(form.Text);
  // Backspace stays in the expected keys, and so does a key the filter swallows, such as the x of
  // SwallowedKeyKeepsSelection. Pasted text is not added: PasteThenTypeInMiddle expects the filter
  // to have seen 5 alone.
  std::u32string typed = GetParam().keys;
  std::erase(typed, kDeleteKey);
  EXPECT_EQ(form.filtered, typed);
}

// Selections are a start and a length, counted in characters. SelectionReplaced takes two
// characters from offset 1 of "100,00", puts 5 in their place and gets "15,00" with the caret at
// 2. In "Ж€😀1" the caret at 3 lies after nine bytes of UTF-8, yet moves on to 4. A selection
// beyond the text is cut to it: {9, 3} on "100" types at 3, and {1, 9} covers the last two
// characters. The number after the selection counts reported changes, so an edit that leaves the
// same text expects 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, TextEditing,
    ::testing::Values(
        EditCase{"CharacterAtStart", "abc", "", {0, 0}, U"z", "zabc", {1, 0}, 1},
        EditCase{"CharacterInMiddle", "100,00", "", {1, 0}, U"5", "1500,00", {2, 0}, 1},
        EditCase{"CharacterAtEnd", "100", "", {3, 0}, U"5", "1005", {4, 0}, 1},
        EditCase{"SelectionReplaced", "100,00", "", {1, 2}, U"5", "15,00", {2, 0}, 1},
        EditCase{
            "SameCharacterOverSelectionRaisesNothing", "100", "", {0, 1}, U"1", "100", {1, 0}, 0},
        EditCase{"KeyAsFilterChangedIt", "12", "", {2, 0}, U".", "12,", {3, 0}, 1},
        EditCase{"SwallowedKeyKeepsSelection", "100", "", {1, 2}, U"x", "100", {1, 2}, 0},
        EditCase{"BackspaceInMiddle", "100,00", "", {3, 0}, U"\b", "10,00", {2, 0}, 1},
        EditCase{"BackspaceOverSelection", "100,00", "", {1, 2}, U"\b", "1,00", {1, 0}, 1},
        EditCase{"BackspaceAtStart", "12", "", {0, 0}, U"\b", "12", {0, 0}, 0},
        EditCase{"DeleteInMiddle", "100,00", "", {3, 0}, {kDeleteKey}, "10000", {3, 0}, 1},
        EditCase{"DeleteOverSelection", "100,00", "", {1, 2}, {kDeleteKey}, "1,00", {1, 0}, 1},
        EditCase{"DeleteAtEnd", "100", "", {3, 0}, {kDeleteKey}, "100", {3, 0}, 0},
        EditCase{"DeleteSwallowedKeyUnfiltered", "1x2", "", {1, 0}, {kDeleteKey}, "12", {1, 0}, 1},
        EditCase{"PasteThenTypeInMiddle", "100", "abcdef", {3, 0}, U"5", "abc5def", {4, 0}, 2},
        EditCase{"PasteOfSameTextRaisesNothing", "100", "100", {3, 0}, U"", "100", {3, 0}, 0},
        EditCase{"CaretCountsCharactersNotBytes", "Ж€😀1", "", {3, 0}, U"5", "Ж€😀51", {4, 0}, 1},
        EditCase{"FourByteCharacterTypedOver", "1😀0", "", {1, 1}, U"5", "150", {2, 0}, 1},
        EditCase{"BackspaceAfterFourByteCharacter", "1😀0", "", {2, 0}, U"\b", "10", {1, 0}, 1},
        EditCase{"TypedCharacterBeyondBasicPlane", "ab", "", {1, 0}, U"😀", "a😀b", {2, 0}, 1},
        EditCase{"DeleteBeforeFourByteCharacter", "1😀0", "", {1, 0}, {kDeleteKey}, "10", {1, 0}, 1},
        // The first character of three and of four bytes, and one of the
        // last plane, each counted as one.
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
        EditCase{"SelectionPastEndTypesAtEnd", "100", "", {9, 3}, U"5", "1005", {4, 0}, 1},
        EditCase{"SelectionRunningPastEndCut", "100", "", {1, 9}, U"\b", "1", {1, 0}, 1}),
    RowName<EditCase>);

// With the caret at the end, the editable combo completes to its first item
// that begins with the text, case folded, and selects the completed part.
class ComboEditing : public Editing {};

TEST_P(ComboEditing, EditsAndCompletesAtEnd) {
  Run(form.Combo);
}

// A last number, where given, is the index of the item the text ends up matching. For "Alpi", A
// completes to "Alpha", l and p retype what the completion already shows and change nothing, and i
// turns the text into "Alpine" with its last two characters selected: two changes for four keys.
// Backspace and Delete remove the selected completion and must not complete again, or "A" could
// never be left standing.
INSTANTIATE_TEST_SUITE_P(
    Keys, ComboEditing,
    ::testing::Values(
        EditCase{"CompletesAtEnd", "", "", {0, 0}, U"B", "Beta", {1, 3}, 1, 2},
        EditCase{"CompletesToFirstItem", "", "", {0, 0}, U"Al", "Alpha", {2, 3}, 1, 0},
        EditCase{"TypingOnReplacesCompletedPart", "", "", {0, 0}, U"Alpi", "Alpine", {4, 2}, 2, 1},
        EditCase{"CompletionKeepsTypedCase", "", "", {0, 0}, U"b", "beta", {1, 3}, 1},
        EditCase{"NoCompletionInMiddle", "Bta", "", {1, 0}, U"e", "Beta", {2, 0}, 1, 2},
        EditCase{"NoItemNoCompletion", "", "", {0, 0}, U"Z", "Z", {1, 0}, 1},
        EditCase{"BackspaceRemovesCompletedPart", "", "", {0, 0}, U"A\b", "A", {1, 0}, 2},
        EditCase{"DeleteRemovesCompletedPart", "", "", {0, 0}, {U'A', kDeleteKey}, "A", {1, 0}, 2},
        EditCase{"PasteThenTypeCompletes", "Beta", "Al", {2, 0}, U"p", "Alpha", {3, 2}, 2, 0}),
    RowName<EditCase>);

// A separator the key filter swallows, typed over the completed end, takes
// its place as the comma and the combo completes again: the completion is
// kept up to and including its comma, the decimals selected to type over.
class SwallowedSeparator : public Editing {};

TEST_P(SwallowedSeparator, EndsTheTypedPart) {
  Run(form.Gauge);
}

// In "1." the 1 completes to "1,00" with three characters selected; the point then counts as the
// comma, and completing "1," gives the same text with only the decimals selected, hence one
// change. In "1,5," the rest of the completion is "0", which has no comma, so the last key alters
// nothing. In "12." no item begins with "12,", so the completion is dropped and that is the third
// change. The last two rows have no selection reaching the end, and there the swallowed key has no
// effect.
INSTANTIATE_TEST_SUITE_P(
    Keys, SwallowedSeparator,
    ::testing::Values(
        EditCase{"AcceptsCompletionThroughComma", "", "", {0, 0}, U"1.", "1,00", {2, 2}, 1, 1},
        EditCase{"DecimalsTypedOver", "", "", {0, 0}, U"1,5", "1,50", {3, 1}, 2, 2},
        EditCase{"PointAsComma", "", "", {0, 0}, U"10.0", "10,0", {4, 0}, 2, 3},
        EditCase{"CompletionWithoutCommaKept", "", "", {0, 0}, U"1,5,", "1,50", {3, 1}, 2, 2},
        EditCase{"CommaFurtherInCompletionDropped", "", "", {0, 0}, U"12.", "12,", {3, 0}, 3},
        EditCase{"SelectionNotToTheEndKept", "1,00", "", {0, 2}, U",", "1,00", {0, 2}, 0},
        EditCase{"CaretKept", "1,00", "", {1, 0}, U".", "1,00", {1, 0}, 0}),
    RowName<EditCase>);

using ListTypeAhead = TypeAheadTest<TestForm>;
using TypeAheadCase = poteri::TypeAheadCase<TestForm>;

// The log is counted as a whole, not per field, because a row may type into two lists, as
// OtherListStartsNewSearch does with its two changes.
TEST_P(ListTypeAhead, ChoosesFirstItemBeginningWithTypedKeys) {
  TypeRowAndExpectShown();
  EXPECT_EQ(form.log.size(), static_cast<std::size_t>(GetParam().changes));
}

// Pointers to members let the static tables name a field before a form exists; they are bound to
// the form of the running test.
constexpr Member kFruit = &TestForm::Fruit;
constexpr Member kSize = &TestForm::Size;
constexpr Member kBore = &TestForm::Bore;

// Fruit starts on "Apple", so in LettersWithinIntervalNarrow a and p change nothing and r moves to
// "Apricot": one change. The boundary is inclusive: 500 continues the search, while 501 drops the
// earlier a and searches for b alone. When b is followed by a, no item begins with "ba" and
// "Berry" stays. In Bore a search that starts with a comma is matched after the leading zero, so a
// comma and 7 reach "0,75".
INSTANTIATE_TEST_SUITE_P(
    Keys, ListTypeAhead,
    ::testing::Values(
        TypeAheadCase{"FirstLetter", {{kFruit, U'b', 0}}, {{kFruit, "Berry"}}, 1},
        TypeAheadCase{"CapitalFolded", {{kFruit, U'B', 0}}, {{kFruit, "Berry"}}, 1},
        TypeAheadCase{"CyrillicCapitalOfItemFolded", {{kFruit, U'д', 0}}, {{kFruit, "Дыня"}}, 1},
        TypeAheadCase{"YoFolded", {{kFruit, U'ё', 0}}, {{kFruit, "Ёлка"}}, 1},
        TypeAheadCase{"LettersWithinIntervalNarrow",
                      {{kFruit, U'a', 0}, {kFruit, U'p', 100}, {kFruit, U'r', 100}},
                      {{kFruit, "Apricot"}},
                      1},
        TypeAheadCase{"LetterAtExactlyTheIntervalContinues",
                      {{kFruit, U'a', 0}, {kFruit, U'p', 500}, {kFruit, U'r', 500}},
                      {{kFruit, "Apricot"}},
                      1},
        TypeAheadCase{"PauseStartsNewSearch",
                      {{kFruit, U'a', 0}, {kFruit, U'b', 501}},
                      {{kFruit, "Berry"}},
                      1},
        TypeAheadCase{"NoItemForKeysKeepsChoice",
                      {{kFruit, U'b', 0}, {kFruit, U'a', 100}},
                      {{kFruit, "Berry"}},
                      1},
        TypeAheadCase{"OtherListStartsNewSearch",
                      {{kFruit, U'b', 0}, {kSize, U'l', 100}},
                      {{kFruit, "Berry"}, {kSize, "Large"}},
                      2},
        TypeAheadCase{"ChosenItemAgainRaisesNothing", {{kFruit, U'A', 0}}, {{kFruit, "Apple"}}, 0},
        TypeAheadCase{"NoItemBeginsSoNothing", {{kFruit, U'5', 0}}, {{kFruit, "Apple"}}, 0},
        TypeAheadCase{"SwallowedSeparatorJoinsAsComma",
                      {{kBore, U'1', 0}, {kBore, U'.', 100}, {kBore, U'5', 100}},
                      {{kBore, "1,50"}},
                      2},
        TypeAheadCase{"SearchFromCommaReadsAfterZero",
                      {{kBore, U',', 0}, {kBore, U'7', 100}},
                      {{kBore, "0,75"}},
                      1}),
    RowName<TypeAheadCase>);

// An action on a field that takes no such input: nothing changes, nothing is
// told, nothing runs.
struct InertCase {
  std::string name;
  Member field;
  bool enabled;
  // Receives the form and field that the test has just set up, so one function can serve rows for
  // different fields.
  std::function<void(TestForm&, Field&)> action;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// InertCase; failures then show the row's name instead of its raw bytes.
void PrintTo(const InertCase& c, std::ostream* os) {
  *os << c.name;
}

class NoInput : public ::testing::TestWithParam<InertCase> {};

TEST_P(NoInput, ChangesNothing) {
  const InertCase& c = GetParam();
  TestForm form;
  Field& field = form.*c.field;
  // Set before the observer is attached, so the setup is not counted as a notification.
  field.InitText("12").InitEnabled(c.enabled);
  int notified = 0;
  form.SetObserver([&](const Field&, Property) { ++notified; });
  // Read after the setup and just before the action, since the fields under test need not start on
  // the same item.
  const int item = field.ItemIndex();
  c.action(form, field);
  EXPECT_EQ(field.Text(), "12");
  EXPECT_EQ(field.ItemIndex(), item);
  EXPECT_EQ(notified, 0);
  EXPECT_TRUE(form.log.empty());
  EXPECT_TRUE(form.filtered.empty()) << "the key filter ran";
}

void TypeFive(TestForm& form, Field& field) {
  form.TypeKey(field, U'5');
}
void Paste(TestForm& form, Field& field) {
  form.EditText(field, "5");
}
// The caret stands before the first character of "12", so a deletion that got through would leave
// "2".
void DeleteFirst(TestForm& form, Field& field) {
  Selection selection{0, 0};
  form.PressDelete(field, selection);
}
// Items count from zero, so 1 is the second.
void ChooseSecond(TestForm& form, Field& field) {
  form.ChooseItem(field, 1);
}

// DisabledListTyped types b instead of using TypeFive: no Fruit item begins with 5, so that key
// would change nothing even in an enabled list. The Echo rows are enabled, which shows that a
// result refuses input by its kind and not by its state. For the group, 3 and -1 lie past either
// end of the item indexes.
INSTANTIATE_TEST_SUITE_P(
    Actions, NoInput,
    ::testing::Values(InertCase{"DisabledTextTyped", &TestForm::Text, false, TypeFive},
                      InertCase{"DisabledTextPasted", &TestForm::Text, false, Paste},
                      InertCase{"DisabledTextDeleted", &TestForm::Text, false, DeleteFirst},
                      InertCase{"ResultTyped", &TestForm::Echo, true, TypeFive},
                      InertCase{"ResultPasted", &TestForm::Echo, true, Paste},
                      InertCase{"ResultDeleted", &TestForm::Echo, true, DeleteFirst},
                      InertCase{"DisabledListTyped", &TestForm::Fruit, false,
                                [](TestForm& form, Field& field) { form.TypeKey(field, U'b'); }},
                      InertCase{"DisabledListChosen", &TestForm::Fruit, false, ChooseSecond},
                      InertCase{"DisabledGroupChosen", &TestForm::Group, false, ChooseSecond},
                      InertCase{"ListPasted", &TestForm::Fruit, true, Paste},
                      InertCase{"ListDeleted", &TestForm::Fruit, true, DeleteFirst},
                      InertCase{"GroupTyped", &TestForm::Group, true, TypeFive},
                      InertCase{"TextChosen", &TestForm::Text, true, ChooseSecond},
                      InertCase{"ItemPastTheListChosen", &TestForm::Group, true,
                                [](TestForm& form, Field& field) { form.ChooseItem(field, 3); }},
                      InertCase{"NoItemChosen", &TestForm::Group, true,
                                [](TestForm& form, Field& field) { form.ChooseItem(field, -1); }},
                      InertCase{"TextClicked", &TestForm::Text, true,
                                [](TestForm& form, Field& field) { form.Click(field); }}),
    RowName<InertCase>);

}  // namespace
}  // namespace poteri
