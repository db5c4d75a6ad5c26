// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/schedule.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "calculation/calculation.h"
#include "calculation/recorder.h"
#include "cli/arguments.h"
#include "cli/csv.h"

namespace poteri::cli {

namespace {

constexpr std::string_view kIdColumn = "id";

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string ReadAll(std::FILE* file, const std::string& name) {
  std::string text;
  char buffer[65536];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  if (std::ferror(file))
    throw UsageError("cannot read " + name + ": " + std::strerror(errno));
  return text;
}

// The header's option names, checked against the tab's options.
std::vector<std::string> Columns(const Tab& tab, const CsvRecord& header) {
  if (!header.error.empty())
    throw UsageError("the schedule's header row: " + header.error);
  std::vector<std::string> columns;
  std::set<std::string> seen;
  for (const std::string& field : header.fields) {
    std::string name = Trimmed(field);
    if (name != kIdColumn && !FindOption(tab, name)) {
      throw UsageError("the schedule has an unknown column '" + name + "'");
    }
    if (!seen.insert(name).second) {
      throw UsageError("the schedule has the column '" + name + "' twice");
    }
    columns.push_back(std::move(name));
  }
  return columns;
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : " ") + text;
  return joined;
}

// The result columns and the message of one row; fills error instead when the
// row cannot be computed or its calculation reports an error, so that no
// figure of a failed row is taken for a result. Given a circuit, fills it
// with the row's sheet and puts the texts the form shows in place of the
// cells.
std::vector<std::string> ComputeRow(const Tab& tab, const std::vector<std::string>& columns,
                                    std::vector<std::string>& cells, std::string& error,
                                    CalculationSheet* circuit) {
  std::vector<std::string> results(tab.scheduleColumns.size() + 1);
  Values values;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] != kIdColumn && !cells[i].empty())
      values.emplace(columns[i], cells[i]);
  }
  try {
    Recorder recorder;
    const Calculation calculation(tab, values, circuit ? &recorder : nullptr);
    if (circuit) {
      *circuit = MakeCalculationSheet(calculation, Explain(calculation, recorder));
      for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] != kIdColumn)
          cells[i] = calculation.Shown(FindOption(tab, columns[i])->field);
      }
    }
    if (!calculation.Errors().empty()) {
      error = Joined(calculation.Errors());
      return results;
    }
    for (std::size_t i = 0; i < tab.scheduleColumns.size(); ++i) {
      results[i] = calculation.Shown(tab.scheduleColumns[i]);
    }
    results.back() = calculation.Message().value_or("");
  } catch (const ValueError& refused) {
    error = refused.what();
  }
  return results;
}

// The head of a schedule's table on its sheet: the circuit, the inputs its
// columns give, the results a designer checks, then what went wrong.
std::vector<std::string> SheetHeader(const Tab& tab, const std::vector<std::string>& columns) {
  std::vector<std::string> header{"Линия"};
  for (const std::string& column : columns) {
    if (column == kIdColumn)
      continue;
    const SheetLine label = Labelled(FindOption(tab, column)->field, "");
    header.push_back(label.unit.empty() ? label.caption : label.caption + ", " + label.unit);
  }
  for (const Caption& caption : tab.scheduleSummary) header.emplace_back(caption.text);
  header.emplace_back("Сообщение или ошибка");
  return header;
}

// A circuit's row on the sheet: its inputs as the form shows them once
// entered, or as written where the row could not be entered.
std::vector<std::string> SheetRow(const Tab& tab, const std::vector<std::string>& columns,
                                  const std::vector<std::string>& cells,
                                  const std::vector<std::string>& results, const std::string& id,
                                  const std::string& error) {
  std::vector<std::string> row{id};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] != kIdColumn)
      row.push_back(cells[i]);
  }
  for (const Caption& caption : tab.scheduleSummary) {
    std::string text;
    for (Member field : caption.fields) {
      const auto at = std::find(tab.scheduleColumns.begin(), tab.scheduleColumns.end(), field);
      const std::string& shown = results[at - tab.scheduleColumns.begin()];
      text += (text.empty() ? "" : " / ") + shown;
    }
    row.push_back(error.empty() ? text : "");
  }
  row.push_back(error.empty() ? results.back() : "Ошибка: " + error);
  return row;
}

std::string CircuitId(const std::vector<std::string>& columns,
                      const std::vector<std::string>& cells, std::size_t number) {
  const auto at = std::find(columns.begin(), columns.end(), kIdColumn);
  if (at != columns.end() && !cells[at - columns.begin()].empty())
    return cells[at - columns.begin()];
  return "строка " + std::to_string(number);
}

}  // namespace

std::string ReadSchedule(const std::string& path) {
  if (path == "-")
    return ReadAll(stdin, "standard input");
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file)
    throw UsageError("cannot read " + path + ": " + std::strerror(errno));
  try {
    std::string text = ReadAll(file, path);
    std::fclose(file);
    return text;
  } catch (...) {
    std::fclose(file);
    throw;
  }
}

int RunSchedule(const Tab& tab, std::string_view text, std::ostream& out, Sheet* sheet) {
  const std::vector<CsvRecord> records = ReadCsv(text);
  if (records.empty())
    throw UsageError("the schedule is empty; it needs a header row");
  const std::vector<std::string> columns = Columns(tab, records.front());

  // The answer repeats each row's cells as given, the header's included.
  std::vector<std::string> header = records.front().fields;
  for (Member column : tab.scheduleColumns) header.push_back(NameOf(column));
  header.insert(header.end(), {"message", "error"});
  out << CsvLine(header) << '\n';
  if (sheet) {
    sheet->title = tab.title;
    sheet->date = Today();
    sheet->schedule = ScheduleTable{SheetHeader(tab, columns), {}};
  }

  int status = 0;
  for (auto record = records.begin() + 1; record != records.end(); ++record) {
    std::vector<std::string> line = record->fields;
    line.resize(columns.size());
    std::string error = record->error;
    if (error.empty() && record->fields.size() != columns.size()) {
      error = std::to_string(record->fields.size()) + " fields where the header has " +
              std::to_string(columns.size());
    }
    std::vector<std::string> results(tab.scheduleColumns.size() + 1);
    CalculationSheet circuit;
    circuit.title = std::string(tab.title);
    std::vector<std::string> shown = line;
    if (error.empty())
      results = ComputeRow(tab, columns, shown, error, sheet ? &circuit : nullptr);
    if (!error.empty())
      status = 1;
    if (sheet) {
      const std::string id = CircuitId(columns, line, record - records.begin());
      sheet->schedule->rows.push_back(SheetRow(tab, columns, shown, results, id, error));
      if (circuit.errors.empty() && !error.empty())
        circuit.errors.push_back(error);
      circuit.title = id + " — " + circuit.title;
      sheet->calculations.push_back(std::move(circuit));
    }
    line.insert(line.end(), results.begin(), results.end());
    line.push_back(error);
    out << CsvLine(line) << '\n';
  }
  return status;
}

}  // namespace poteri::cli
