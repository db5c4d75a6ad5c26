// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/circuit.h"

#include <algorithm>

#include "calculation/error_text.h"
#include "calculation/recorder.h"
#include "calculation/working.h"

namespace poteri {

namespace {

bool IsInput(const Tab& tab, Member field) {
  const Role role = RoleOf(tab, field);
  return role == Role::Input || role == Role::DerivedInput;
}

// Every input field as the run left it. An input the mode derived is a
// figure like the results: after an error it may be one an earlier
// recalculation left.
std::vector<UsedInput> InputsOf(const Calculation& calculation) {
  const Tab& tab = calculation.GetTab();
  std::vector<UsedInput> inputs;
  inputs.reserve(tab.fields.size());
  for (Member field : tab.fields) {
    if (!IsInput(tab, field))
      continue;
    const Field& shown = calculation.Form().*field;
    // A disabled field is taken as derived: the load mode leaves it to the handlers to fill.
    UsedInput input{field, {}, shown.ItemIndex(), !shown.Enabled()};
    // Computed gives nothing after an error, so a derived input that may be stale becomes empty,
    // while an input the user gives is always reported as shown.
    input.text =
        input.derived ? calculation.Computed(field).value_or("") : calculation.Shown(field);
    inputs.push_back(std::move(input));
  }
  return inputs;
}

// Gathers everything a reader needs from a finished calculation. The outputs are pushed one for
// each of tab.outputs, empty ones included, because FigureOf finds a figure by its position there.
CircuitResult ResultOf(const Calculation& calculation, const ChosenSection* heard,
                       std::optional<std::vector<HandlerWorking>> working) {
  const Tab& tab = calculation.GetTab();
  CircuitResult result;
  result.tab = &tab;
  result.status = calculation.Status();
  result.inputs = InputsOf(calculation);
  result.outputs.reserve(tab.outputs.size());
  for (const Output& output : tab.outputs)
    result.outputs.push_back(calculation.Computed(output.field));
  result.message = calculation.ComputedMessage();
  // A text that is not a number fails every handler that reads it again as
  // the later values are entered, each with its box in the window; a reader
  // of the result is told each cause once.
  for (const std::string& error : calculation.Errors()) {
    // Causes are compared by their text: three boxes with the same words become one error, at the
    // place of the first.
    const bool told = std::any_of(
        result.errors.begin(), result.errors.end(),
        [&error](const CircuitError& e) { return e.message.In(text::kDataLanguage) == error; });
    if (!told)
      result.errors.push_back({text::Message::Verbatim(error), ExplainError(calculation, error)});
  }
  // After an error the chosen section is left out, as the figures are.
  if (heard && result.errors.empty())
    result.chosen = heard->Chosen();
  result.working = std::move(working);
  return result;
}

// The working recorded whole, and the chosen section heard beside it.
class Both : public Listener {
 public:
  // Holds references only, so both listeners must outlive it; ComputeCircuit declares them before
  // it for that reason.
  Both(Listener& first, Listener& second) : first_(first), second_(second) {}
  void Begin(std::string_view handler) override {
    first_.Begin(handler);
    second_.Begin(handler);
  }
  void End(bool completed) override {
    first_.End(completed);
    second_.End(completed);
  }
  void Quantity(std::string_view name, long double value, const Origin& origin) override {
    first_.Quantity(name, value, origin);
    second_.Quantity(name, value, origin);
  }
  void Candidate(std::string_view section) override {
    first_.Candidate(section);
    second_.Candidate(section);
  }
  void Decided(Verdict verdict) override {
    first_.Decided(verdict);
    second_.Decided(verdict);
  }

 private:
  Listener& first_;
  Listener& second_;
};

// A tab whose summary gives a quantity of the section chosen chooses one.
bool ChoosesASection(const Tab& tab) {
  return std::any_of(tab.scheduleSummary.begin(), tab.scheduleSummary.end(),
                     [](const SummaryColumn& column) { return !column.chosenQuantity.empty(); });
}

// The quantity of the section the run chose, or empty.
std::string ChosenQuantity(const CircuitResult& result, std::string_view name) {
  // A missing name is an ordinary case: the map is empty when no section was chosen, when an error
  // occurred or when nothing listened.
  const auto quantity = result.chosen.find(name);
  return quantity == result.chosen.end() ? std::string() : Figure(quantity->second);
}

// Errors are tested before the status, because a refused circuit carries an error without ever
// having run. Only the first error is worded; the rest stay in result.errors.
std::string VerdictOf(const CircuitResult& result) {
  if (!result.errors.empty()) {
    const CircuitError& error = result.errors.front();
    return text::In(text::kWindowLanguage, text::Key::VerdictError, error.explained, error.message);
  }
  switch (result.status) {
    case RunStatus::Message:
      return result.message.value_or("");
    case RunStatus::Blank:
      return std::string(verdict::kNotComputed);
    case RunStatus::Figures:
    // An Error status comes with at least one entry in errors, which has returned above; the case
    // is listed to keep the switch complete.
    case RunStatus::Error:
      break;
  }
  return std::string(ChoosesASection(*result.tab) ? verdict::kChosen : verdict::kComputed);
}

}  // namespace

// Null when the field is no input of the tab or the circuit was refused and has no inputs. The
// pointer goes into this result's own vector, so it must not outlive the result.
const UsedInput* CircuitResult::Input(Member field) const {
  const auto input = std::find_if(inputs.begin(), inputs.end(),
                                  [field](const UsedInput& used) { return used.field == field; });
  return input == inputs.end() ? nullptr : &*input;
}

// Relies on outputs having the same length and order as tab->outputs, which ResultOf and
// RefusedCircuit both see to. Nothing is returned alike for an unknown field and for an output
// without a figure.
std::optional<std::string> CircuitResult::FigureOf(Member field) const {
  for (std::size_t i = 0; i < tab->outputs.size(); ++i) {
    if (tab->outputs[i].field == field)
      return outputs[i];
  }
  return std::nullopt;
}

// Runs on a fresh form each time. Whole records every step and the chosen section together, None
// attaches no listener, and any other setting hears the chosen section alone. A refused value
// comes back as a result with an error, not as an exception.
CircuitResult ComputeCircuit(const Tab& tab, const Values& values, Working working,
                             TextEntry entry) {
  ChosenSection heard(tab);
  try {
    if (working == Working::Whole) {
      Recorder recorder;
      Both both(recorder, heard);
      const Calculation calculation(tab, values, &both, entry);
      return ResultOf(calculation, &heard, Explain(calculation, recorder));
    }
    const Calculation calculation(tab, values, working == Working::None ? nullptr : &heard, entry);
    return ResultOf(calculation, working == Working::None ? nullptr : &heard, std::nullopt);
  } catch (const ValueError& refused) {
    return RefusedCircuit(tab, refused.Reason());
  }
}

CircuitCalculator::CircuitCalculator(const Tab& tab) : form_(tab), heard_(tab) {}

CircuitResult CircuitCalculator::Compute(const Values& values, Working working, TextEntry entry) {
  const Tab& tab = form_.GetTab();
  // The reused form accepts only a ChosenSection as listener, and its kept states hold no full
  // working, so a whole working is made on a fresh form.
  if (working == Working::Whole)
    return ComputeCircuit(tab, values, working, entry);
  // heard_ needs no clearing between rows: StandAfter overwrites it before the texts are entered,
  // and a refused row does not read it.
  ChosenSection* const heard = working == Working::None ? nullptr : &heard_;
  try {
    const Calculation calculation(form_, values, heard, entry);
    return ResultOf(calculation, heard, std::nullopt);
  } catch (const ValueError& refused) {
    return RefusedCircuit(tab, refused.Reason());
  }
}

std::string UsedValue(const CircuitResult& result, const Option& option) {
  const UsedInput* input = result.Input(option.field);
  // A derived input was not given by the user, so it is left empty like one that is absent.
  if (!input || input->derived)
    return {};
  // Items count from 0 and phases from 1: item 2 gives "3".
  if (option.kind == ValueKind::Phases)
    return std::to_string(input->item + 1);
  return input->text;
}

CircuitResult RefusedCircuit(const Tab& tab, text::Message reason) {
  CircuitResult result;
  result.tab = &tab;
  result.refused = true;
  // Sized to the tab with no figures in it, so that FigureOf can index it as it does for a
  // computed circuit.
  result.outputs.resize(tab.outputs.size());
  // Must come before the push below, which moves reason away.
  text::Message explained = ExplainRefusal(tab, reason);
  result.errors.push_back({std::move(reason), std::move(explained)});
  return result;
}

// Puts the separator between figures: "1,2" and "0,5" give "1,2 / 0,5".
std::string Joined(const std::vector<std::string>& figures) {
  std::string text;
  for (const std::string& figure : figures) {
    if (!text.empty())
      text += " / ";
    text += figure;
  }
  return text;
}

// A field without a figure joins as an empty string.
std::string Joined(const CircuitResult& result, const std::vector<Member>& fields) {
  std::vector<std::string> figures;
  for (Member field : fields) figures.push_back(result.FigureOf(field).value_or(""));
  return Joined(figures);
}

// Figures follow the order of the tab's summary columns, and a missing one is pushed as an empty
// string, so each figure keeps its place from circuit to circuit. A refused circuit thus yields a
// full row of blanks beside its error verdict.
CircuitSummary Summarize(const CircuitResult& result) {
  CircuitSummary summary{result.status, {}, VerdictOf(result)};
  for (const SummaryColumn& column : result.tab->scheduleSummary) {
    // A column may name a chosen quantity, fields or both; the quantity goes first.
    if (!column.chosenQuantity.empty())
      summary.figures.push_back(ChosenQuantity(result, column.chosenQuantity));
    for (Member field : column.fields)
      summary.figures.push_back(result.FigureOf(field).value_or(""));
  }
  return summary;
}

}  // namespace poteri
