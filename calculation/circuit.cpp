// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/circuit.h"

#include <algorithm>

#include "calculation/error_text.h"
#include "calculation/recorder.h"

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
  for (Member field : tab.fields) {
    if (!IsInput(tab, field))
      continue;
    const Field& shown = calculation.Form().*field;
    UsedInput input{field, {}, shown.ItemIndex(), !shown.Enabled()};
    input.text =
        input.derived ? calculation.Computed(field).value_or("") : calculation.Shown(field);
    inputs.push_back(std::move(input));
  }
  return inputs;
}

// The quantities of the section the selection chose, from the events of its
// run: those told after the section was taken up and before its verdict.
std::map<std::string, long double, std::less<>> ChosenQuantities(const Tab& tab,
                                                                 const Recorder& recorder) {
  std::map<std::string, long double, std::less<>> quantities;
  for (const ExplainedHandler& handler : tab.handlers) {
    const Recorder::Run* run = recorder.LastRun(handler.name);
    if (!run || !recorder.IsCurrent(*run))
      continue;
    for (const Recorder::Event& event : run->events) {
      using Kind = Recorder::Event::Kind;
      if (event.kind == Kind::Candidate)
        quantities.clear();
      else if (event.kind == Kind::Quantity)
        quantities[event.name] = event.value;
      else if (event.kind == Kind::Verdict && event.verdict == Verdict::Chosen)
        return quantities;
    }
    quantities.clear();
  }
  return {};
}

CircuitResult ResultOf(const Calculation& calculation, const Recorder* recorder, Working working) {
  const Tab& tab = calculation.GetTab();
  CircuitResult result;
  result.tab = &tab;
  result.status = calculation.Status();
  result.inputs = InputsOf(calculation);
  for (const Output& output : tab.outputs)
    result.outputs.push_back(calculation.Computed(output.field));
  result.message = calculation.ComputedMessage();
  for (const std::string& error : calculation.Errors())
    result.errors.push_back({error, ExplainError(calculation, error)});
  if (recorder && result.errors.empty())
    result.chosen = ChosenQuantities(tab, *recorder);
  if (recorder && working == Working::Whole)
    result.working = Explain(calculation, *recorder);
  return result;
}

// A tab whose summary gives a quantity of the section chosen chooses one.
bool ChoosesASection(const Tab& tab) {
  return std::any_of(tab.scheduleSummary.begin(), tab.scheduleSummary.end(),
                     [](const SummaryColumn& column) { return !column.chosenQuantity.empty(); });
}

// The quantity of the section the run chose, or empty.
std::string ChosenQuantity(const CircuitResult& result, std::string_view name) {
  const auto quantity = result.chosen.find(name);
  return quantity == result.chosen.end() ? std::string() : Figure(quantity->second);
}

std::string VerdictOf(const CircuitResult& result) {
  if (!result.errors.empty()) {
    const CircuitError& error = result.errors.front();
    return "Ошибка. " + error.explained + " (" + error.message + ")";
  }
  switch (result.status) {
    case RunStatus::Message:
      return result.message.value_or("");
    case RunStatus::Blank:
      return std::string(verdict::kNotComputed);
    case RunStatus::Figures:
    case RunStatus::Error:
      break;
  }
  return std::string(ChoosesASection(*result.tab) ? verdict::kChosen : verdict::kComputed);
}

}  // namespace

const UsedInput* CircuitResult::Input(Member field) const {
  const auto input = std::find_if(inputs.begin(), inputs.end(),
                                  [field](const UsedInput& used) { return used.field == field; });
  return input == inputs.end() ? nullptr : &*input;
}

std::optional<std::string> CircuitResult::FigureOf(Member field) const {
  for (std::size_t i = 0; i < tab->outputs.size(); ++i) {
    if (tab->outputs[i].field == field)
      return outputs[i];
  }
  return std::nullopt;
}

CircuitResult ComputeCircuit(const Tab& tab, const Values& values, Working working,
                             TextEntry entry) {
  Recorder recorder;
  Recorder* const recording = working == Working::None ? nullptr : &recorder;
  try {
    const Calculation calculation(tab, values, recording, entry);
    return ResultOf(calculation, recording, working);
  } catch (const ValueError& refused) {
    return RefusedCircuit(tab, refused.what());
  }
}

std::string UsedValue(const CircuitResult& result, const Option& option) {
  const UsedInput* input = result.Input(option.field);
  if (!input || input->derived)
    return {};
  if (option.kind == ValueKind::Phases)
    return std::to_string(input->item + 1);
  return input->text;
}

CircuitResult RefusedCircuit(const Tab& tab, std::string reason) {
  CircuitResult result;
  result.tab = &tab;
  result.refused = true;
  result.outputs.resize(tab.outputs.size());
  std::string explained = ExplainRefusal(tab, reason);
  result.errors.push_back({std::move(reason), std::move(explained)});
  return result;
}

std::string Joined(const std::vector<std::string>& figures) {
  std::string text;
  for (const std::string& figure : figures) {
    if (!text.empty())
      text += " / ";
    text += figure;
  }
  return text;
}

std::string Joined(const CircuitResult& result, const std::vector<Member>& fields) {
  std::vector<std::string> figures;
  for (Member field : fields) figures.push_back(result.FigureOf(field).value_or(""));
  return Joined(figures);
}

CircuitSummary Summarize(const CircuitResult& result) {
  CircuitSummary summary{result.status, {}, VerdictOf(result)};
  for (const SummaryColumn& column : result.tab->scheduleSummary) {
    if (!column.chosenQuantity.empty())
      summary.figures.push_back(ChosenQuantity(result, column.chosenQuantity));
    for (Member field : column.fields)
      summary.figures.push_back(result.FigureOf(field).value_or(""));
  }
  return summary;
}

}  // namespace poteri
