// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "form/recording_platform.h"
#include "tests/form/test_form.h"
#include "tests/support/row_name.h"

namespace poteri {
namespace {

using testing::TestForm;

// Checks the order in which a form tells its observer of a change, runs the field's handler and
// reports failures. The observer writes its entries into the same log the handlers use, with
// PropertyName supplying the readable part, so a single comparison covers both and their order.
// Error boxes are collected separately by a recording platform. Each row runs its action on a new
// form, and the expected lists show which writes raise, which are only told and which do nothing.
std::string PropertyName(Property what) {
  switch (what) {
    case Property::Text:
      return "Text";
    case Property::ItemIndex:
      return "ItemIndex";
    case Property::Enabled:
      return "Enabled";
    case Property::Visible:
      return "Visible";
    case Property::Lines:
      return "Lines";
  }
  // Reached only for a value outside the enumerators. The switch has no default label, so a
  // compiler can warn when a new property is left out.
  return "?";
}

// An action from the user or from code on a fresh form, then what the
// observer was told and which handlers ran, in one sequence, and the error
// boxes shown.
struct NotificationCase {
  std::string name;
  // Gets the whole form, since some rows act on several fields or on the form itself.
  std::function<void(TestForm&)> action;
  // Entries beginning with "told" come from the observer, the others from handlers.
  std::vector<std::string> log;
  // Empty by default, so a row without boxes expects that none is shown.
  std::vector<std::string> boxes = {};
};

// Must stay in the namespace of NotificationCase for GoogleTest to find it; a failing row is then
// printed by name.
void PrintTo(const NotificationCase& c, std::ostream* os) {
  *os << c.name;
}

class Notification : public ::testing::TestWithParam<NotificationCase> {};

// Platform and observer are both in place before the action, so nothing the action causes goes
// unrecorded.
TEST_P(Notification, ToldOnceAndRaisedAsTheRulesSay) {
  const NotificationCase& c = GetParam();
  TestForm form;
  RecordingPlatform platform;
  form.SetPlatform(&platform);
  form.SetObserver([&](const Field& field, Property what) {
    // For a text change of Echo this gives "told Echo.Text", while the handler's own entry reads
    // "Echo=5".
    form.log.push_back("told " + field.Name() + "." + PropertyName(what));
  });
  c.action(form);
  // The lists are compared whole, so a repeated, absent or reordered entry fails just as a wrong
  // one does.
  EXPECT_EQ(form.log, c.log);
  EXPECT_EQ(platform.boxes, c.boxes);
}

// In the first row the handler of Text logs "Text=12" and writes Echo. That write is told and
// raised in full before it returns, so both Echo entries come ahead of "Text done". A user edit, a
// key and SetText on Text give the same sequence, but SetText on a list or combo is told without
// running the handler. In the nested failure Echo fails first and is reported at its write, the
// handler of Text goes on to "Text done" and then fails itself, hence two boxes in that order.
INSTANTIATE_TEST_SUITE_P(
    Actions, Notification,
    ::testing::Values(
        NotificationCase{
            "UserEditToldThenRaisedWithNestedWrite",
            [](TestForm& f) { f.EditText(f.Text, "12"); },
            {"told Text.Text", "Text=12", "told Echo.Text", "Echo=echo 12", "Text done"}},
        NotificationCase{
            "TypedKeyToldThenRaised",
            [](TestForm& f) { f.TypeKey(f.Text, U'7'); },
            {"told Text.Text", "Text=7", "told Echo.Text", "Echo=echo 7", "Text done"}},
        NotificationCase{
            "TextWrittenFromCodeRaisesLikeAnEdit",
            [](TestForm& f) { f.Text.SetText("7"); },
            {"told Text.Text", "Text=7", "told Echo.Text", "Echo=echo 7", "Text done"}},
        NotificationCase{"ResultWrittenFromCodeRaises",
                         [](TestForm& f) { f.Echo.SetText("5"); },
                         {"told Echo.Text", "Echo=5"}},
        NotificationCase{"SameTextWrittenRaisesNothing",
                         [](TestForm& f) {
                           f.Echo.SetText("5");
                           // Equal to the text already there, so it is neither told nor raised.
                           f.Echo.SetText("5");
                         },
                         {"told Echo.Text", "Echo=5"}},
        NotificationCase{
            "EmptyTextWrittenIntoEmptyRaisesNothing", [](TestForm& f) { f.Text.SetText(""); }, {}},
        NotificationCase{"DisabledTextWrittenRaises",
                         [](TestForm& f) {
                           // Adds nothing to the log. Being disabled stops user input, but a write
                           // from code still goes through.
                           f.Echo.InitEnabled(false);
                           f.Echo.SetText("5");
                         },
                         {"told Echo.Text", "Echo=5"}},
        NotificationCase{"ListWrittenFromCodeSilent",
                         [](TestForm& f) { f.Fruit.SetText("Berry"); },
                         {"told Fruit.Text"}},
        NotificationCase{"ComboWrittenFromCodeSilent",
                         [](TestForm& f) { f.Combo.SetText("Beta"); },
                         {"told Combo.Text"}},
        NotificationCase{"ItemChosenToldThenRaised",
                         [](TestForm& f) { f.ChooseItem(f.Fruit, 2); },
                         {"told Fruit.ItemIndex", "Fruit=Berry"}},
        NotificationCase{
            "ChosenItemAgainRaisesNothing", [](TestForm& f) { f.ChooseItem(f.Fruit, 0); }, {}},
        NotificationCase{"ChosenItemAgainAfterOtherTextWrittenRaises",
                         [](TestForm& f) {
                           // Moves the list off its first item without running the handler, so
                           // choosing item 0 next is a real change and raises. Without this write
                           // the same choice does nothing, as the row for the item chosen again
                           // shows.
                           f.Fruit.SetText("Berry");
                           f.ChooseItem(f.Fruit, 0);
                         },
                         {"told Fruit.Text", "told Fruit.ItemIndex", "Fruit=Apple"}},
        NotificationCase{"RadioButtonChosen",
                         [](TestForm& f) { f.ChooseItem(f.Group, 2); },
                         {"told Group.ItemIndex", "Group#2"}},
        NotificationCase{"ChosenRadioButtonAgainRaisesNothing",
                         [](TestForm& f) { f.ChooseItem(f.Group, 0); },
                         {}},
        NotificationCase{"FlagsToldOnlyWhenTheyChangeAndRaiseNothing",
                         [](TestForm& f) {
                           f.Text.SetEnabled(false);
                           f.Text.SetEnabled(false);
                           // A field starts out visible, so this is no change. Of the four calls
                           // only the first and the last are told.
                           f.Text.SetVisible(true);
                           f.Text.SetVisible(false);
                         },
                         {"told Text.Enabled", "told Text.Visible"}},
        NotificationCase{"LinesToldForEachChange",
                         [](TestForm& f) {
                           f.Notes.ClearLines();
                           // The first call had lines to remove and was told; now the list is
                           // empty and nothing is. Adding a line is told again, two entries for
                           // three calls.
                           f.Notes.ClearLines();
                           f.Notes.AddLine("a");
                         },
                         {"told Notes.Lines", "told Notes.Lines"}},
        NotificationCase{
            "NestedFailureReportedAtWriteOuterRunGoesOn",
            [](TestForm& f) { f.EditText(f.Text, "fail"); },
            {"told Text.Text", "Text=fail", "told Echo.Text", "Echo=echo fail", "Text done"},
            {"Echo failed.", "Text failed."}},
        NotificationCase{"FailureOfWriteFromCodeReportedThere",
                         [](TestForm& f) {
                           f.Echo.SetText("fail");
                           // Runs because the failure above ends in a box at its own write and
                           // does not come out of SetText. "Echo=after" in the log proves it.
                           f.Echo.SetText("after");
                         },
                         {"told Echo.Text", "Echo=fail", "told Echo.Text", "Echo=after"},
                         {"Echo failed."}},
        NotificationCase{"FailureOfUserEditReportedOnce",
                         [](TestForm& f) { f.EditText(f.Combo, "fail"); },
                         {"told Combo.Text", "Combo=fail"},
                         {"Combo failed."}},
        NotificationCase{"LabelClicked", [](TestForm& f) { f.Click(f.Link); }, {"Link="}},
        NotificationCase{"OnlyTheFirstActivationRaises",
                         [](TestForm& f) {
                           f.Activate();
                           // The form remembers that it was activated, so this call leaves no
                           // second entry.
                           f.Activate();
                         },
                         {"activated"}}),
    RowName<NotificationCase>);

}  // namespace
}  // namespace poteri
