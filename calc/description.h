// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/messages.h"
#include "calc/modes.h"
#include "calc/page.h"
#include "calc/tform2.h"

namespace poteri {

// What an option's value names.
enum class ValueKind {
  Text,     // a text entered into a field
  Item,     // an item of a list: its index, or its name or the start of it in any case
  Section,  // an item of a list of cross-sections, named by its value in mm²
  Phases,   // the number of phases, 1, 2 or 3
};

// One option of a subcommand, named without its dashes.
struct Option {
  std::string_view name;
  ValueKind kind;
  Member field;           // the field whose text or item it gives
  std::string_view help;  // what it stands for, with its unit
  int pair;               // options sharing a non-zero pair exclude each other
  // Whether a number below zero is a value it takes, as a temperature is; a
  // length, load, voltage, section or loss below zero means nothing.
  bool belowZero = false;
};

// One user action on the form that an option drives.
enum class Action { Choose, Enter };

struct Step {
  Action action;
  Member field;
  std::string_view option;
  // For a mode radio group, the item that giving the option chooses; -1 when
  // the option's own value names the item or is the text.
  int item = -1;
};

// A line of the result table: the window's caption and the fields it stands
// before, shown together as "a / b".
struct Caption {
  std::string_view text;
  std::vector<Member> fields;
};

// A column of a schedule's summary after the circuit's inputs: its heading
// and the fields it shows together as "a / b", or, with no fields, a
// quantity of the working of the section the run chose, for a tab that
// chooses one.
struct SummaryColumn {
  std::string_view heading;
  std::vector<Member> fields;
  std::string_view chosenQuantity = {};
};

// A handler as the working names it, and what its step of the working is
// called.
struct ExplainedHandler {
  std::string_view name;
  std::string_view title;
};

// The window's caption of a field, its unit apart; the radio groups, which
// have no caption of their own, are named for what they choose.
struct FieldLabel {
  Member field;
  std::string_view caption;
  std::string_view unit;
};

// A figure a script reads, under its plain English name: a result, or an
// input that a mode may derive. The name is no option's of its tab, so that a
// schedule's answer reads back as a schedule.
struct Output {
  std::string_view name;
  Member field;
};

// A command of the tab's in the manual page: what it does, and the arguments
// after the subcommand.
struct Example {
  std::string_view what;
  std::string_view arguments;
};

// Everything the window, the command line, its help, the sheet, the fuzzers
// and the tests know of a tab; each tab describes itself in its folder and
// the registry (calc/tabs.h) lists them.
struct Tab {
  std::string_view command;     // its subcommand
  std::string_view title;       // the tab's own caption
  std::string_view page;        // its page's name among the window's widgets
  std::string_view screenshot;  // the file --screenshot saves its page to
  std::string_view summary;
  std::vector<Option> options;
  // The actions in the order of the tab's fields; every choice is made before
  // any text is entered.
  std::vector<Step> steps;
  // Every field of the tab but its memo, in the order of the page.
  std::vector<Member> fields;
  Member memo;
  // Inputs that a mode may turn into derived, read-only fields.
  std::vector<Caption> derived;
  std::vector<Caption> results;
  // What JSON gives as "results" and a schedule's answer in its result
  // columns, before "message" and "error", in this order.
  std::vector<Output> outputs;
  // What a schedule's summary, on its sheet and in the journal, shows of
  // each circuit's results; every field of it is among the outputs.
  std::vector<SummaryColumn> scheduleSummary;
  // The handlers whose working an explanation shows, in the order they run.
  std::vector<ExplainedHandler> handlers;
  // The lines its memo may show whole, and the start of the line that goes on
  // with a power limit in watts (empty where the tab has none).
  std::vector<std::string_view> messages;
  std::string_view limitMessage;
  // Every field but the memo, captioned.
  std::vector<FieldLabel> labels;
  // Gives the tab's fields their initial state and wires their handlers as
  // the form is made; null where a form derived from TForm2 does it itself.
  void (TForm2::*build)() = nullptr;
  // Calculates the whole tab from its inputs: the form's first calculation
  // runs it, and the fuzzers compare a tab with one run of it.
  TForm2::Handler recalculate;
  // Its page of the window, made when the window first needs it.
  std::vector<Element> (*layout)();
  std::vector<Example> examples;
};

// What a field is to its tab.
enum class Role {
  Input,         // typed or chosen by the user
  DerivedInput,  // an input that a mode may turn into a read-only figure
  Result,        // written by the calculation only
  Memo,          // the tab's error memo
};

const Option* FindOption(const Tab& tab, std::string_view name);
Role RoleOf(const Tab& tab, Member field);
// The caption of one of the tab's fields, or null.
const FieldLabel* FindLabel(const Tab& tab, Member field);
// Every field of the tabs but the memos has one; the check at start-up that
// each description is whole makes sure of it.
const FieldLabel& LabelOf(Member field);

// A unit as the window or the working writes it ("Ом", "Ом·мм²/м") in its
// international symbol ("Ω", "Ω·mm²/m"), as JSON gives it; null for a unit
// the program does not know.
const std::string_view* UnitSymbol(std::string_view unit);

// The field's name in the form, which the window's widgets and a schedule's
// columns carry.
const std::string& NameOf(Member field);
// How the field is shown and edited.
FieldKind KindOf(Member field);
// The field of the given name on any tab; for tests and data that name
// fields in text. Throws std::invalid_argument for a name no tab describes.
Member FieldNamed(std::string_view name);

}  // namespace poteri
