// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Typing into a form, as a user does: keys at a caret and selection, a paste
// over the whole text, and keys typed into drop-down lists with pauses
// between them. Shared by the tests of the form machinery (on a form of their
// own) and of the tabs (on TForm2).

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "form/form.h"

namespace poteri {

inline void PrintTo(const Selection& selection, std::ostream* os) {
  *os << "{" << selection.start << ", " << selection.length << "}";
}

// Stands for the Delete key among a row's keys; the key filter never sees it.
inline constexpr char32_t kDeleteKey = 0x7F;

// Keys pressed in a field that holds a text, at a selection counted in
// characters; optionally a text pasted over the whole field first. Then the
// text, the selection the keys leave, the item the text names and how often
// the field's change event ran.
struct EditCase {
  std::string name;
  std::string before;
  std::string pasted;
  Selection selection;
  std::u32string keys;
  std::string after;
  Selection left;
  int changes;
  int item = -1;
};

inline void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.name;
}

// Presses the keys at the selection, Delete among them; gives the selection
// they leave.
inline Selection PressKeys(Form& form, Field& field, std::u32string_view keys,
                           Selection selection) {
  for (char32_t key : keys) {
    if (key == kDeleteKey) {
      form.PressDelete(field, selection);
    } else {
      form.TypeKey(field, key, selection);
    }
  }
  return selection;
}

// The row's paste and keys as user actions on the field; gives the selection
// the keys leave.
inline Selection Edit(Form& form, Field& field, const EditCase& c) {
  if (!c.pasted.empty())
    form.EditText(field, c.pasted);
  return PressKeys(form, field, c.keys, c.selection);
}

// Runs an edit row on a field that holds its "before" text and checks the
// text, selection and item it leaves; changes() counts the field's change
// events, as the form under test records them.
template <typename Changes>
void ExpectEdit(Form& form, Field& field, const EditCase& c, Changes changes) {
  field.InitText(c.before);
  const Selection selection = Edit(form, field, c);
  EXPECT_EQ(field.Text(), c.after);
  EXPECT_EQ(selection, c.left);
  EXPECT_EQ(field.ItemIndex(), c.item);
  EXPECT_EQ(changes(), c.changes);
}

// Keys typed into drop-down lists of a form F, each after a pause in
// milliseconds since the key before; then the text each named list shows and
// how often the lists' change events ran.
template <typename F>
struct ListKey {
  Field F::*list;
  char32_t key;
  int pause;
};

template <typename F>
struct TypeAheadCase {
  std::string name;
  std::vector<ListKey<F>> keys;
  std::vector<std::pair<Field F::*, std::string>> shown;
  int changes;
};

template <typename F>
void PrintTo(const TypeAheadCase<F>& c, std::ostream* os) {
  *os << c.name;
}

// A form F on a clock the test moves: the row's keys are typed with their
// pauses, then what each list shows is checked against its items.
template <typename F>
class TypeAheadTest : public ::testing::TestWithParam<TypeAheadCase<F>> {
 protected:
  TypeAheadTest() {
    form.SetClock([this] { return now; });
  }

  void TypeRowAndExpectShown() {
    const TypeAheadCase<F>& c = this->GetParam();
    for (const ListKey<F>& key : c.keys) {
      now += std::chrono::milliseconds(key.pause);
      form.TypeKey(form.*key.list, key.key);
    }
    for (const auto& [list, text] : c.shown) {
      const Field& field = form.*list;
      EXPECT_EQ(field.Text(), text) << field.Name();
      EXPECT_EQ(field.Items().at(field.ItemIndex()), text) << field.Name();
    }
  }

  F form;
  std::chrono::milliseconds now{100000};
};

}  // namespace poteri
