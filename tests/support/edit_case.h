// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>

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

// The row's paste and keys as user actions on the field; gives the selection
// the keys leave.
inline Selection Edit(Form& form, Field& field, const EditCase& c) {
  if (!c.pasted.empty())
    form.EditText(field, c.pasted);
  Selection selection = c.selection;
  for (char32_t key : c.keys) {
    if (key == kDeleteKey) {
      form.PressDelete(field, selection);
    } else {
      form.TypeKey(field, key, selection);
    }
  }
  return selection;
}

}  // namespace poteri
