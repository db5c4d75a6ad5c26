// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drives a real TForm2 through user actions and compares what a tab shows
// with a table row. Shared by the tests of the three tabs.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calc/description.h"
#include "calc/tform2.h"
#include "form/recording_platform.h"
#include "form/utf8.h"
#include "tests/support/row_name.h"
#include "tests/support/typing.h"

namespace poteri::testing {

// One user action: a whole new text for a field (pasted), the choice of an
// item, or keys typed over the field's whole text.
struct Step {
  enum Kind { kEdit, kChoose, kTypeOver } kind;
  Member field;
  std::string text;
  int item = -1;
};

inline Step Edit(Member field, std::string text) {
  return {Step::kEdit, field, std::move(text)};
}
inline Step Choose(Member field, int item) {
  return {Step::kChoose, field, "", item};
}
inline Step TypeOver(Member field, std::string keys) {
  return {Step::kTypeOver, field, std::move(keys)};
}

inline void Apply(TForm2& form, const Step& step) {
  Field& field = form.*step.field;
  // A disabled field ignores the user; a row that edits one is a broken row.
  ASSERT_TRUE(field.Enabled()) << field.Name() << " is disabled";
  switch (step.kind) {
    case Step::kEdit:
      form.EditText(field, step.text);
      return;
    case Step::kChoose:
      form.ChooseItem(field, step.item);
      return;
    case Step::kTypeOver:
      PressKeys(form, field, ToUtf32(step.text), {0, ToUtf32(field.Text()).size()});
      return;
  }
}

// What an error memo shows: nothing while hidden, else its lines.
inline std::vector<std::string> Shown(const Field& memo) {
  return memo.Visible() ? memo.Lines() : std::vector<std::string>{};
}

// The messages of the error boxes, as the box shows them.
inline std::string NotANumberBox(const std::string& text) {
  return "'" + text + "' is not a valid floating point value.";
}

// Everything a field shows, to see what an action left alone.
struct FieldState {
  std::string text;
  int item;
  bool enabled;
  bool visible;
  std::vector<std::string> lines;
  bool operator==(const FieldState&) const = default;
};

inline std::map<const Field*, FieldState> Snapshot(const TForm2& form) {
  std::map<const Field*, FieldState> state;
  for (const Field* f : form.Fields()) {
    state[f] = {f->Text(), f->ItemIndex(), f->Enabled(), f->Visible(), f->Lines()};
  }
  return state;
}

// One case of a tab: the user's actions from the state after start-up, then
// the texts of the named inputs, the tab's five results (in the tab's order),
// the memo's lines (none: hidden) and the error boxes shown. Every other
// field, on every tab, must keep its state.
struct TabCase {
  std::string name;
  std::vector<Step> steps;
  std::vector<std::pair<Member, std::string>> inputs;
  std::array<std::string, 5> results;
  std::vector<std::string> memo = {};
  std::vector<std::string> boxes = {};
};

inline void PrintTo(const TabCase& c, std::ostream* os) {
  *os << c.name;
}

// Results of a tab that shows none.
inline const std::array<std::string, 5> kBlank = {};

// A form after start-up, with its error boxes recorded.
class StartedForm : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetPlatform(&platform);
    form.Activate();
    ASSERT_TRUE(platform.boxes.empty());
  }

  // Runs a row and checks the tab whose result fields and memo are given.
  void Run(const TabCase& c, const std::array<const Field*, 5>& results, const Field& memo) {
    const auto before = Snapshot(form);
    for (const Step& step : c.steps) Apply(form, step);

    std::set<const Field*> checked = {&memo};
    for (const Step& step : c.steps) checked.insert(&(form.*step.field));
    for (const auto& [input, text] : c.inputs) {
      const Field& field = form.*input;
      checked.insert(&field);
      EXPECT_EQ(field.Text(), text) << field.Name();
    }
    std::array<std::string, 5> shown;
    for (std::size_t i = 0; i < results.size(); ++i) {
      shown[i] = results[i]->Text();
      checked.insert(results[i]);
    }
    EXPECT_EQ(shown, c.results);
    EXPECT_EQ(Shown(memo), c.memo);
    EXPECT_EQ(platform.boxes, c.boxes);

    const auto after = Snapshot(form);
    for (const auto& [field, state] : before) {
      if (!checked.contains(field)) {
        EXPECT_TRUE(after.at(field) == state) << field->Name() << " changed";
      }
    }
  }

  RecordingPlatform platform;
  TForm2 form;
};

}  // namespace poteri::testing
