// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/description.h"
#include "calculation/calculation.h"
#include "calculation/working.h"
#include "text/catalogue.h"

namespace poteri {

// An error as a circuit's readers give it: the program's own message (the
// error box's text as it is, or a refusal), and what it means (which field,
// what is wrong with it), each said in its reader's language.
struct CircuitError {
  text::Message message;
  text::Message explained;
};

// An input field of the tab as the circuit's calculation used it.
struct UsedInput {
  Member field;
  // As the window shows it: a list's item by name, the initial text of one
  // not given. For an input the chosen mode derived, the figure this run
  // computed, or empty.
  std::string text;
  int item = -1;         // a list's chosen item, from 0
  bool derived = false;  // the chosen mode derives it from the other inputs
};

// What one circuit's calculation gave, as every front end shows it: the
// command line's table, JSON and schedule rows, the calculation sheets, a
// schedule's summary and the journal of lines.
struct CircuitResult {
  const Tab* tab = nullptr;
  RunStatus status = RunStatus::Error;
  // The values could not be given to the tab (an item no list has, options
  // that exclude each other, a negative length, a row that could not be
  // read): no inputs and no figures, the reason its one error.
  bool refused = false;
  std::vector<UsedInput> inputs;  // each input field of the tab, in its order
  // Each of the tab's outputs, in order, where this run computed it.
  std::vector<std::optional<std::string>> outputs;
  std::optional<std::string> message;  // the memo's line, where this run showed it
  std::vector<CircuitError> errors;    // each error box's message once, in order
  // The quantities the run computed for the section its last recalculation
  // chose, by name, for a tab that chooses one, when its summary or its
  // working was recorded.
  ChosenQuantities chosen;
  // The working of each handler the tab explains, when it was recorded.
  std::optional<std::vector<HandlerWorking>> working;

  // The input of the field, or null for a field that is no input or a
  // circuit refused.
  const UsedInput* Input(Member field) const;
  // The figure of an output's field where this run computed it.
  std::optional<std::string> FigureOf(Member field) const;
};

// How much of its handlers' working a circuit's calculation keeps.
enum class Working {
  None,     // the figures only
  Summary,  // and what a schedule's summary takes from it: the chosen section's quantities
  Whole,    // and the working of every handler
};

// The one way a circuit is computed: the tab run on a fresh form from the
// values (see Calculation), and what it gave read off the form at once.
// Values the tab cannot take give a refused circuit, never an exception.
CircuitResult ComputeCircuit(const Tab& tab, const Values& values, Working working = Working::None,
                             TextEntry entry = TextEntry::Typed);

// Circuits of one tab computed one after another, as a schedule's rows are:
// each exactly as ComputeCircuit computes it, on one form kept for all of
// them (see ReusedForm), at a small part of the cost. The whole working is
// recorded on a fresh form.
class CircuitCalculator {
 public:
  explicit CircuitCalculator(const Tab& tab);
  CircuitResult Compute(const Values& values, Working working = Working::None,
                        TextEntry entry = TextEntry::Typed);

 private:
  ReusedForm form_;
  ChosenSection heard_;
};

// The value the circuit used for an option, in a form the option takes back:
// a field's text as the window writes it, a list's item by name, the number
// of phases. Empty for a field the chosen mode derived (given, it would be
// the second of a pair when read again), and for a circuit refused.
std::string UsedValue(const CircuitResult& result, const Option& option);

// A circuit whose values could not be given to the tab, for the reason.
CircuitResult RefusedCircuit(const Tab& tab, text::Message reason);

// Figures shown together under one caption, " / " after each one but the
// last that is not empty: "6,694 / 3,043"; nothing where none is.
std::string Joined(const std::vector<std::string>& figures);
// The figures of the fields under a caption so joined, each empty where the
// run computed none.
std::string Joined(const CircuitResult& result, const std::vector<Member>& fields);

// The words a schedule's verdict column says, besides the memo's message and
// the error.
namespace verdict {
// A section was chosen.
inline const std::string_view kChosen = text::Written(text::Key::VerdictChosen);
// Every figure was computed.
inline const std::string_view kComputed = text::Written(text::Key::VerdictComputed);
inline const std::string_view kNotComputed = text::Written(text::Key::VerdictNotComputed);
}  // namespace verdict

// The headings a schedule's table gives the circuit's name and its verdict.
inline const std::string_view kCircuitHeading = text::Written(text::Key::CircuitHeading);
inline const std::string_view kVerdictHeading = text::Written(text::Key::VerdictHeading);

// What a schedule's summary shows of a circuit after its inputs, on the
// sheet and in the journal.
struct CircuitSummary {
  RunStatus status = RunStatus::Error;
  // One per field or quantity of the tab's summary columns, in order; empty
  // where the run computed none.
  std::vector<std::string> figures;
  // The verdict: a word above, the memo's message, or "Ошибка." with the
  // error explained and the program's message in brackets.
  std::string verdict;
};

// The summary of a computed circuit; the permitted current of a chosen
// section needs at least its summary recorded.
CircuitSummary Summarize(const CircuitResult& result);

}  // namespace poteri
