// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/tabs.h"

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "calc/ac/ac_tab.h"
#include "calc/dc/dc_tab.h"
#include "calc/selection/selection_tab.h"

namespace poteri {

namespace {

// Keeps the registry of tabs and makes the forms that hold their fields. InUse settles on the
// program's own set, or on one a test left through UseTabs, at the first read and never changes it
// afterwards. Tabs() hands out a copy of that set which has passed CheckDescription for each tab
// and CheckWhole for the tabs together; a breach raises std::logic_error. The whole-set check
// needs a form, whose construction reads the tabs in turn, so RegisteredTabs gives them unchecked.
void Require(bool holds, const Tab& tab, std::string_view what) {
  if (!holds)
    throw std::logic_error("the description of the tab " + std::string(tab.command) + ": " +
                           std::string(what));
}

bool Lists(const std::vector<Member>& fields, Member field) {
  return std::find(fields.begin(), fields.end(), field) != fields.end();
}

// Every field of the form but the credit line belongs to exactly one tab.
void CheckWhole(const std::vector<Tab>& tabs) {
  const TForm2& fresh = FreshForm();
  for (const Field* field : fresh.Fields()) {
    if (field->Kind() == FieldKind::Label)
      continue;
    // Members are matched by their address in the fresh form. A field listed twice in one tab, or
    // both in its fields and as its memo, counts 2 and is refused like one with no owner.
    int owners = 0;
    for (const Tab& tab : tabs) {
      for (Member member : tab.fields) owners += &(fresh.*member) == field;
      owners += &(fresh.*tab.memo) == field;
    }
    if (owners != 1)
      throw std::logic_error("the field " + field->Name() + " is described by " +
                             std::to_string(owners) + " tabs");
  }
}

std::optional<TabSet>& Replacement() {
  static std::optional<TabSet> replacement;
  return replacement;
}

bool& Read() {
  static bool read = false;
  return read;
}

// The set in use, fixed once anything reads it.
const TabSet& InUse() {
  static const TabSet set = [] {
    // Set before the choice is made, so that UseTabs refuses from here on. The replacement can be
    // moved out because the set is initialised only once.
    Read() = true;
    return Replacement() ? std::move(*Replacement()) : ProgramTabs();
  }();
  return set;
}

std::vector<Tab> CheckedTabs() {
  std::vector<Tab> tabs = InUse().tabs;
  for (const Tab& tab : tabs) CheckDescription(tab);
  CheckWhole(tabs);
  return tabs;
}

}  // namespace

void CheckDescription(const Tab& tab) {
  for (const Option& option : tab.options)
    Require(Lists(tab.fields, option.field), tab, "option " + std::string(option.name));
  for (const Step& step : tab.steps) {
    Require(Lists(tab.fields, step.field), tab, "step of " + NameOf(step.field));
    Require(FindOption(tab, step.option) != nullptr, tab, "step " + std::string(step.option));
  }
  // Columns share one space of names, with these three taken from the start. The selection's
  // option "loss" would bar an output of that name; "lossVolts" passes.
  std::set<std::string_view> names{"id", "message", "error"};
  for (const Option& option : tab.options) names.insert(option.name);
  for (const Output& output : tab.outputs) {
    Require(Lists(tab.fields, output.field), tab, "output " + std::string(output.name));
    Require(names.insert(output.name).second, tab,
            "output " + std::string(output.name) + " has the name of another column");
  }
  // A figure is shown where the run computed it, which the outputs tell.
  const auto isOutput = [&tab](Member field) {
    return std::any_of(tab.outputs.begin(), tab.outputs.end(),
                       [field](const Output& output) { return output.field == field; });
  };
  for (const std::vector<Caption>* captions : {&tab.derived, &tab.results}) {
    for (const Caption& caption : *captions) {
      for (Member field : caption.fields)
        Require(isOutput(field), tab, "caption " + std::string(caption.text) + " of no output");
    }
  }
  for (const SummaryColumn& column : tab.scheduleSummary) {
    for (Member field : column.fields)
      Require(isOutput(field), tab,
              "summary column " + std::string(column.heading) + " of no output");
    // Exactly one of the two must be given: the permitted current names a quantity and no fields,
    // the section a field and no quantity.
    Require(column.fields.empty() != column.chosenQuantity.empty(), tab,
            "summary column " + std::string(column.heading) + " shows fields or a quantity");
  }
  for (Member field : tab.fields) {
    const FieldLabel* label = FindLabel(tab, field);
    if (!label)
      throw std::logic_error("no caption for " + NameOf(field));
    Require(UnitSymbol(label->unit) != nullptr, tab, "no symbol for the unit of " + NameOf(field));
  }
  // FormActivate calls this pointer without testing it. A null build, by contrast, is allowed, as
  // the form's constructor skips it.
  Require(tab.recalculate != nullptr, tab, "no calculation");
  Require(tab.layout != nullptr, tab, "no page");
}

TabSet ProgramTabs() {
  // The order fixes each tab's index, by which StaleResults keeps its states.
  return {{DirectCurrentTab(), AlternatingCurrentTab(), CableSelectionTab()},
          [] { return std::make_unique<TForm2>(); }};
}

void UseTabs(TabSet tabs) {
  if (Read())
    throw std::logic_error("the tabs were read before a test put its own in their place");
  Replacement() = std::move(tabs);
}

std::span<const Tab> Tabs() {
  // If a check throws, the list stays uninitialised and the next call checks again.
  static const std::vector<Tab> tabs = CheckedTabs();
  return tabs;
}

// The form's constructor must use this and not Tabs(): the check inside Tabs() builds a form
// through FreshForm, and a call back to Tabs() would re-enter a static still being initialised,
// which C++ leaves undefined.
std::span<const Tab> RegisteredTabs() {
  return InUse().tabs;
}

const Tab* FindTab(std::string_view command) {
  for (const Tab& tab : Tabs()) {
    if (tab.command == command)
      return &tab;
  }
  return nullptr;
}

std::unique_ptr<TForm2> NewForm() {
  return InUse().newForm();
}

const TForm2& FreshForm() {
  // Made at the first call and kept until the program ends, so pointers to its fields stay valid
  // between calls.
  static const std::unique_ptr<TForm2> form = NewForm();
  return *form;
}

}  // namespace poteri
