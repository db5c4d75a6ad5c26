// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/schedule_sheet.h"

#include <memory>

#include "calculation/error_text.h"
#include "calculation/recorder.h"
#include "calculation/working.h"

namespace poteri {

namespace {

constexpr std::string_view kPermittedCurrent = "Iдоп";

// The head of the table: the circuit, the inputs the columns give, the
// results a designer checks, the permitted current of a chosen section
// where the tab selects one, then what became of the circuit.
std::vector<std::string> Header(const Tab& tab, const std::vector<const Option*>& columns,
                                bool selects) {
  std::vector<std::string> header{"Линия"};
  for (const Option* column : columns) {
    const SheetLine label = Labelled(column->field, "");
    header.push_back(label.unit.empty() ? label.caption : label.caption + ", " + label.unit);
  }
  for (const Caption& caption : tab.scheduleSummary) header.emplace_back(caption.text);
  if (selects)
    header.emplace_back("Допустимый ток, А");
  header.emplace_back("Итог");
  return header;
}

// The permitted current of the section the selection chose, or nothing.
const WorkingStep* ChosenPermitted(const std::vector<HandlerWorking>& working) {
  for (const HandlerWorking& run : working) {
    for (const CandidateWorking& candidate : run.candidates) {
      if (candidate.verdict == Verdict::Chosen)
        return FindStep(candidate.steps, kPermittedCurrent);
    }
  }
  return nullptr;
}

bool Selects(const std::vector<HandlerWorking>& working) {
  for (const HandlerWorking& run : working) {
    if (!run.candidates.empty())
      return true;
  }
  return false;
}

std::string ErrorCell(const SheetError& error) {
  return "Ошибка. " + error.explained + " (" + error.message + ")";
}

// A circuit's row: its inputs as the form shows them once entered, or as
// written where the row could not be entered.
std::vector<std::string> Row(const Tab& tab, const std::vector<const Option*>& columns,
                             const SheetCircuit& circuit, bool& selects) {
  std::vector<std::string> cells{circuit.name};
  const auto given = [&](const Option* column) {
    const auto value = circuit.values.find(column->name);
    return value == circuit.values.end() ? std::string() : value->second;
  };
  const auto refused = [&](const std::string& message) {
    for (const Option* column : columns) cells.push_back(given(column));
    cells.resize(cells.size() + tab.scheduleSummary.size() + (selects ? 1 : 0));
    cells.push_back(ErrorCell({ExplainRefusal(tab, message), message}));
    return cells;
  };
  if (!circuit.refused.empty())
    return refused(circuit.refused);
  try {
    Recorder recorder;
    const Calculation calculation(tab, circuit.values, &recorder);
    const std::vector<HandlerWorking> working = Explain(calculation, recorder);
    selects = selects || Selects(working);
    for (const Option* column : columns) cells.push_back(calculation.Shown(column->field));
    const bool failed = !calculation.Errors().empty();
    for (const Caption& caption : tab.scheduleSummary)
      cells.push_back(failed ? std::string() : ShownUnder(calculation, caption));
    const WorkingStep* permitted = ChosenPermitted(working);
    if (selects)
      cells.push_back(permitted && !failed ? Figure(permitted->value) : std::string());
    if (failed) {
      const std::string& error = calculation.Errors().front();
      cells.push_back(ErrorCell({ExplainError(calculation, error), error}));
    } else {
      cells.push_back(calculation.Message().value_or(permitted ? "выбрано" : "рассчитано"));
    }
    return cells;
  } catch (const ValueError& error) {
    cells.resize(1);
    return refused(error.what());
  }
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
  CalculationSheet sheet;
  std::string refused = circuit.refused;
  if (refused.empty()) {
    try {
      Recorder recorder;
      const Calculation calculation(tab, circuit.values, &recorder);
      sheet = MakeCalculationSheet(calculation, Explain(calculation, recorder));
    } catch (const ValueError& error) {
      refused = error.what();
    }
  }
  if (!refused.empty()) {
    sheet.title = tab.title;
    for (const auto& [name, value] : circuit.values) {
      if (const Option* option = FindOption(tab, name))
        sheet.inputs.push_back(Labelled(option->field, value));
    }
    sheet.errors.push_back({ExplainRefusal(tab, refused), refused});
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
  bool selects = false;
  table.rows.reserve(circuits.size());
  for (std::size_t i = 0; i < circuits.size(); ++i)
    table.rows.push_back(Row(tab, columns, circuits[i], selects));
  // A row made before the first selection was seen lacks its current's cell.
  if (selects) {
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
      std::vector<std::string> row = table.rows[i];
      if (row.size() < 2 + columns.size() + tab.scheduleSummary.size() + 1) {
        row.insert(row.end() - 1, std::string());
        table.rows.Replace(i, row);
      }
    }
  }
  table.header = Header(tab, columns, selects);
  sheet.schedule = std::move(table);
  if (detail) {
    auto kept = std::make_shared<const SheetCircuits>(std::move(circuits));
    sheet.circuits = kept->size();
    sheet.circuit = [&tab, kept](std::size_t i) { return CircuitSheet(tab, (*kept)[i]); };
  }
  return sheet;
}

}  // namespace poteri
