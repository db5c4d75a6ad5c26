// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/schedule_sheet.h"

#include <algorithm>
#include <memory>

#include "calculation/circuit.h"

namespace poteri {

namespace {

// The head of the table: the circuit, the inputs the columns give, the
// summary's columns of results, then what became of the circuit.
std::vector<std::string> Header(const Tab& tab, const std::vector<const Option*>& columns) {
  std::vector<std::string> header{std::string(kCircuitHeading)};
  for (const Option* column : columns) {
    const SheetLine label = Labelled(column->field, "");
    header.push_back(label.unit.empty() ? label.caption : label.caption + ", " + label.unit);
  }
  for (const SummaryColumn& column : tab.scheduleSummary) header.emplace_back(column.heading);
  header.emplace_back(kVerdictHeading);
  return header;
}

// The value a column shows of a circuit: the input as used once entered, or
// as written where the row could not be entered.
std::string InputCell(const CircuitResult& result, const SheetCircuit& circuit,
                      const Option& column) {
  if (result.refused) {
    const auto value = circuit.values.find(column.name);
    return value == circuit.values.end() ? std::string() : value->second;
  }
  return result.Input(column.field)->text;
}

// A circuit's row: its name, its inputs, each summary column's figures
// together and the verdict.
std::vector<std::string> Row(CircuitCalculator& calculator, const Tab& tab,
                             const std::vector<const Option*>& columns,
                             const SheetCircuit& circuit) {
  const CircuitResult result = circuit.refused.empty()
                                   ? calculator.Compute(circuit.values, Working::Summary)
                                   : RefusedCircuit(tab, circuit.refused);
  std::vector<std::string> cells{circuit.name};
  for (const Option* column : columns) cells.push_back(InputCell(result, circuit, *column));
  const CircuitSummary summary = Summarize(result);
  auto figure = summary.figures.begin();
  for (const SummaryColumn& column : tab.scheduleSummary) {
    const auto end =
        figure + static_cast<std::ptrdiff_t>(std::max<std::size_t>(1, column.fields.size()));
    cells.push_back(Joined(std::vector<std::string>(figure, end)));
    figure = end;
  }
  cells.push_back(summary.verdict);
  return cells;
}

}  // namespace

void SheetCircuits::push_back(const SheetCircuit& circuit) {
  std::vector<std::string> texts{circuit.name, circuit.refused};
  for (const auto& [option, value] : circuit.values) {
    texts.push_back(option);
    texts.push_back(value);
  }
  packed_.push_back(texts);
}

SheetCircuit SheetCircuits::operator[](std::size_t i) const {
  std::vector<std::string> texts = packed_[i];
  SheetCircuit circuit{std::move(texts[0]), {}, std::move(texts[1])};
  for (std::size_t at = 2; at + 1 < texts.size(); at += 2)
    circuit.values.emplace(std::move(texts[at]), std::move(texts[at + 1]));
  return circuit;
}

CalculationSheet CircuitSheet(const Tab& tab, const SheetCircuit& circuit) {
  const CircuitResult result = circuit.refused.empty()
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
  ScheduleTable table;
  table.rows.reserve(circuits.size());
  CircuitCalculator calculator(tab);
  for (std::size_t i = 0; i < circuits.size(); ++i)
    table.rows.push_back(Row(calculator, tab, columns, circuits[i]));
  table.header = Header(tab, columns);
  sheet.schedule = std::move(table);
  if (detail) {
    auto kept = std::make_shared<const SheetCircuits>(std::move(circuits));
    sheet.circuits = kept->size();
    sheet.circuit = [&tab, kept](std::size_t i) { return CircuitSheet(tab, (*kept)[i]); };
  }
  return sheet;
}

}  // namespace poteri
