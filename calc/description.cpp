// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/description.h"

#include <stdexcept>

#include "calc/tabs.h"

namespace poteri {

// Looks up options, captions, fields and units by linear search, where the first match wins.
// Fields are member pointers, so names and kinds are read by applying them to the form FreshForm()
// gives. Options and labels come back as pointers or references into the tab's own vectors and
// last only while those stay unchanged.
const Option* FindOption(const Tab& tab, std::string_view name) {
  for (const Option& option : tab.options) {
    if (option.name == name)
      return &option;
  }
  return nullptr;
}

Role RoleOf(const Tab& tab, Member field) {
  if (field == tab.memo)
    return Role::Memo;
  // Tested before the kind, which alone would report a mode-derived field as plain Input or
  // Result. Only a caption's first field counts; a second one shown after "a / b" falls through to
  // its kind.
  for (const Caption& caption : tab.derived) {
    if (caption.fields.front() == field)
      return Role::DerivedInput;
  }
  return (FreshForm().*field).Kind() != FieldKind::Result ? Role::Input : Role::Result;
}

const FieldLabel* FindLabel(const Tab& tab, Member field) {
  for (const FieldLabel& label : tab.labels) {
    if (label.field == field)
      return &label;
  }
  return nullptr;
}

const FieldLabel& LabelOf(Member field) {
  for (const Tab& tab : Tabs()) {
    if (const FieldLabel* label = FindLabel(tab, field))
      return *label;
  }
  throw std::logic_error("no caption for " + NameOf(field));
}

namespace {

// Every unit the program writes, in the Russian the window, the working and
// the sheet write it ("°С" with a Cyrillic С), and its international symbol,
// which JSON gives: the captions' units, then the working's own.
struct Unit {
  std::string_view window;
  std::string_view symbol;
};
constexpr Unit kUnits[] = {
    {"", ""},
    {"м", "m"},
    {"км", "km"},
    {"мм", "mm"},
    {"мм²", "mm²"},
    {"Вт", "W"},
    {"ВАр", "var"},
    {"В", "V"},
    {"А", "A"},
    {"Ом", "Ω"},
    {"°С", "°C"},
    {"%", "%"},
    {"Ом·мм²/м", "Ω·mm²/m"},
    {"1/°С", "1/°C"},
    {"Ом/м", "Ω/m"},
};

}  // namespace

// The match is exact, byte for byte. An empty unit finds the first row and yields a non-null
// pointer to an empty symbol, so callers must test the pointer, not the text.
const std::string_view* UnitSymbol(std::string_view unit) {
  for (const Unit& known : kUnits) {
    if (known.window == unit)
      return &known.symbol;
  }
  return nullptr;
}

const std::string& NameOf(Member field) {
  return (FreshForm().*field).Name();
}

FieldKind KindOf(Member field) {
  return (FreshForm().*field).Kind();
}

// Tabs are searched in registry order, each one's memo separately because its field list leaves it
// out.
Member FieldNamed(std::string_view name) {
  for (const Tab& tab : Tabs()) {
    if (NameOf(tab.memo) == name)
      return tab.memo;
    for (Member field : tab.fields) {
      if (NameOf(field) == name)
        return field;
    }
  }
  throw std::invalid_argument("no tab describes a field " + std::string(name));
}

}  // namespace poteri
