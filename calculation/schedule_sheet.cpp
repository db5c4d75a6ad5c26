// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/schedule_sheet.h"

#include <algorithm>
#include <memory>

#include "calc/common_options.h"
#include "calculation/circuit.h"

namespace poteri {

namespace {

// What a result shows where the run computed nothing.
constexpr std::string_view kNotComputed = "—";

// The options a summary may show as its inputs: every one the tab reads, the
// schedule's own columns first, in its order; not one whose field the
// summary's results give already (the current derived from the power).
std::vector<const Option*> SummaryInputs(const Tab& tab, const std::vector<const Option*>& given) {
  std::vector<const Option*> inputs = given;
  for (const Option& option : tab.options) {
    if (std::find(inputs.begin(), inputs.end(), &option) == inputs.end())
      inputs.push_back(&option);
  }
  std::erase_if(inputs, [&tab](const Option* option) {
    return std::any_of(tab.scheduleSummary.begin(), tab.scheduleSummary.end(),
                       [option](const SummaryColumn& column) {
                         return std::find(column.fields.begin(), column.fields.end(),
                                          option->field) != column.fields.end();
                       });
  });
  return inputs;
}

// The value a circuit used for an option, or as written where its row could
// not be entered; nothing for such a row that gives none.
std::optional<std::string> InputText(const CircuitResult& result, const SheetCircuit& circuit,
                                     const Option& option) {
  if (result.refused) {
    const auto value = circuit.values.find(option.name);
    if (value == circuit.values.end())
      return std::nullopt;
    return value->second;
  }
  return result.Input(option.field)->text;
}

// How a summary shows an input: once above the table while every circuit
// used the same value, as a column of its own where they differ.
struct InputUse {
  const Option* option;
  std::optional<std::string> first;  // the value of the first circuit that gives one
  bool varies = false;

  void Add(const std::optional<std::string>& text) {
    if (!text)
      return;
    if (!first)
      first = text;
    else if (*text != *first)
      varies = true;
  }
};

// A circuit's row with every input: its name, each input's value, each
// summary column's figures together and the verdict; "—" for what the run
// did not compute.
std::vector<std::string> Row(CircuitCalculator& calculator, const Tab& tab,
                             std::vector<InputUse>& inputs, const SheetCircuit& circuit) {
  const CircuitResult result = circuit.refused.Empty()
                                   ? calculator.Compute(circuit.values, Working::Summary)
                                   : RefusedCircuit(tab, circuit.refused);
  const auto shown = [](std::string text) {
    return text.empty() ? std::string(kNotComputed) : text;
  };
  std::vector<std::string> cells{circuit.name};
  for (InputUse& input : inputs) {
    const std::optional<std::string> text = InputText(result, circuit, *input.option);
    input.Add(text);
    cells.push_back(shown(text.value_or("")));
  }
  const CircuitSummary summary = Summarize(result);
  auto figure = summary.figures.begin();
  for (const SummaryColumn& column : tab.scheduleSummary) {
    const auto end =
        figure + static_cast<std::ptrdiff_t>(std::max<std::size_t>(1, column.fields.size()));
    cells.push_back(shown(Joined(std::vector<std::string>(figure, end))));
    figure = end;
  }
  cells.push_back(summary.verdict);
  return cells;
}

// A phase choice presets the voltage, so a schedule of one- and three-phase
// lines shows the voltage of each even where all have one.
void ShowVoltageWithPhases(std::vector<InputUse>& inputs) {
  const bool phasesVary = std::any_of(inputs.begin(), inputs.end(), [](const InputUse& input) {
    return input.option->kind == ValueKind::Phases && input.varies;
  });
  for (InputUse& input : inputs) {
    if (phasesVary && input.option->name == kVoltage.name)
      input.varies = true;
  }
}

// The table's head: the circuit, the inputs that vary, the summary's columns
// of results, then what became of the circuit.
std::vector<std::string> Header(const Tab& tab, const std::vector<InputUse>& inputs) {
  std::vector<std::string> header{std::string(kCircuitHeading)};
  for (const InputUse& input : inputs) {
    if (!input.varies)
      continue;
    const SheetLine label = Labelled(input.option->field, "");
    header.push_back(label.unit.empty() ? label.caption : label.caption + ", " + label.unit);
  }
  for (const SummaryColumn& column : tab.scheduleSummary) header.emplace_back(column.heading);
  header.emplace_back(kVerdictHeading);
  return header;
}

// The row without the inputs every circuit shares.
std::vector<std::string> VaryingOnly(std::vector<std::string> cells,
                                     const std::vector<InputUse>& inputs) {
  std::vector<std::string> kept{std::move(cells[0])};
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (inputs[i].varies)
      kept.push_back(std::move(cells[1 + i]));
  }
  kept.insert(kept.end(), std::make_move_iterator(cells.begin() + 1 + inputs.size()),
              std::make_move_iterator(cells.end()));
  return kept;
}

}  // namespace

void SheetCircuits::push_back(const SheetCircuit& circuit) {
  std::vector<std::string> texts{circuit.name, circuit.refused.Packed()};
  for (const auto& [option, value] : circuit.values) {
    texts.push_back(option);
    texts.push_back(value);
  }
  packed_.push_back(texts);
}

SheetCircuit SheetCircuits::operator[](std::size_t i) const {
  std::vector<std::string> texts = packed_[i];
  SheetCircuit circuit{std::move(texts[0]), {}, text::Message::Unpacked(texts[1])};
  for (std::size_t at = 2; at + 1 < texts.size(); at += 2)
    circuit.values.emplace(std::move(texts[at]), std::move(texts[at + 1]));
  return circuit;
}

CalculationSheet CircuitSheet(const Tab& tab, const SheetCircuit& circuit) {
  const CircuitResult result = circuit.refused.Empty()
                                   ? ComputeCircuit(tab, circuit.values, Working::Whole)
                                   : RefusedCircuit(tab, circuit.refused);
  CalculationSheet sheet = MakeCalculationSheet(result);
  // A row that could not be entered shows its values as written.
  if (result.refused) {
    for (const auto& [name, value] : circuit.values) {
      if (const Option* option = FindOption(tab, name))
        sheet.inputs.push_back(Labelled(option->field, value));
    }
  }
  sheet.line = circuit.name;
  return sheet;
}

Sheet MakeScheduleSheet(const Tab& tab, const std::vector<const Option*>& columns,
                        SheetCircuits circuits, TitleBlock titleBlock, bool detail) {
  Sheet sheet;
  sheet.title = tab.title;
  sheet.titleBlock = std::move(titleBlock);
  if (sheet.titleBlock.date.empty())
    sheet.titleBlock.date = Today();
  // Which inputs vary is known once every circuit is computed; the rows are
  // kept whole until then.
  std::vector<InputUse> inputs;
  for (const Option* option : SummaryInputs(tab, columns)) inputs.push_back({option, std::nullopt});
  ScheduleTable table;
  table.rows.reserve(circuits.size());
  CircuitCalculator calculator(tab);
  for (std::size_t i = 0; i < circuits.size(); ++i)
    table.rows.push_back(Row(calculator, tab, inputs, circuits[i]));
  ShowVoltageWithPhases(inputs);
  for (std::size_t i = 0; i < table.rows.size(); ++i)
    table.rows.Replace(i, VaryingOnly(table.rows[i], inputs));
  // The shared ones in the tab's order, as its sheet lists its inputs.
  for (const Option& option : tab.options) {
    const auto input = std::find_if(inputs.begin(), inputs.end(), [&option](const InputUse& use) {
      return use.option == &option;
    });
    if (input != inputs.end() && !input->varies && input->first)
      table.common.push_back(Labelled(option.field, *input->first));
  }
  table.header = Header(tab, inputs);
  sheet.schedule = std::move(table);
  if (detail) {
    auto kept = std::make_shared<const SheetCircuits>(std::move(circuits));
    sheet.circuits = kept->size();
    sheet.circuit = [&tab, kept](std::size_t i) { return CircuitSheet(tab, (*kept)[i]); };
  }
  return sheet;
}

}  // namespace poteri
