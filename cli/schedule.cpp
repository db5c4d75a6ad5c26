// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/schedule.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <set>

#include "calculation/calculation.h"
#include "cli/arguments.h"
#include "cli/csv.h"
#include "cli/encoding.h"
#include "cli/output.h"

namespace poteri::cli {

namespace {

constexpr std::string_view kIdColumn = "id";

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The option of each of the header's columns, null for the id, checked
// against the tab's options.
using Columns = std::vector<const Option*>;

Columns ColumnsOf(const Tab& tab, const CsvRecord& header) {
  if (!header.error.empty())
    throw UsageError("the schedule's header row: " + header.error);
  if (header.count > header.fields.size()) {
    throw UsageError("the schedule's header has " + std::to_string(header.count) +
                     " columns; its tab has " + std::to_string(tab.options.size()) +
                     " options and an id");
  }
  Columns columns;
  std::set<std::string> seen;
  for (const std::string& field : header.fields) {
    const std::string name = Trimmed(field);
    const Option* option = FindOption(tab, name);
    if (name != kIdColumn && !option) {
      throw UsageError("the schedule has an unknown column '" + name + "'");
    }
    if (!seen.insert(name).second) {
      throw UsageError("the schedule has the column '" + name + "' twice");
    }
    columns.push_back(option);
  }
  return columns;
}

// A cell that reads as a number is never taken for a formula.
bool IsPlainNumber(std::string_view cell) {
  std::size_t i = cell.starts_with('-') || cell.starts_with('+') ? 1 : 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < cell.size() && cell[i] >= '0' && cell[i] <= '9') ++i;
    return i > start;
  };
  if (!digits())
    return false;
  if (i < cell.size() && (cell[i] == ',' || cell[i] == '.')) {
    ++i;
    if (!digits())
      return false;
  }
  return i == cell.size();
}

// A spreadsheet runs a cell that starts with one of these as a formula; the
// quote before it makes it text.
void MakeInert(std::string& cell) {
  if (!cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos &&
      !IsPlainNumber(cell))
    cell.insert(cell.begin(), '\'');
}

// The one place a schedule's answer is written, row by row.
void WriteCells(std::ostream& out, std::vector<std::string>& cells, char separator) {
  for (std::string& cell : cells) MakeInert(cell);
  out << CsvLine(cells, separator) << '\n';
  if (!out)
    throw OutputError("cannot write the schedule's answer");
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : " ") + text;
  return joined;
}

// The value a row used for an option, as a schedule takes it back: a field's
// text, a list's item, the number of phases. Nothing for a field the row's
// mode derived, which its column leaves as given.
std::optional<std::string> UsedValue(const Calculation& calculation, const Option& option) {
  const Field& field = calculation.Form().*option.field;
  if (!field.Enabled())
    return std::nullopt;
  if (option.kind == ValueKind::Phases)
    return std::to_string(field.ItemIndex() + 1);
  return field.Text();
}

// One circuit of the schedule as computed.
struct Row {
  std::size_t line = 0;
  std::string id;
  std::vector<std::string> cells;    // the input cells: the values used, or as given
  std::vector<std::string> results;  // the result columns, then the message
  std::string error;
  Status status = kFigures;
};

// The options a row gives: its cells that are not empty.
Values ValuesOf(const Columns& columns, const Row& row) {
  Values values;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] && !row.cells[i].empty())
      values.emplace(columns[i]->name, row.cells[i]);
  }
  return values;
}

// The results and the values used of one row; its error instead when the
// row cannot be computed or its calculation reports an error, so that no
// figure of a failed row is taken for a result.
void ComputeRow(const Tab& tab, const Columns& columns, Row& row) {
  try {
    const Calculation calculation(tab, ValuesOf(columns, row), nullptr);
    row.status = StatusOf(calculation);
    if (row.status == kReported) {
      row.error = Joined(calculation.Errors());
      return;
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (!columns[i])
        continue;
      if (std::optional<std::string> used = UsedValue(calculation, *columns[i]))
        row.cells[i] = std::move(*used);
    }
    for (std::size_t i = 0; i < tab.scheduleColumns.size(); ++i) {
      row.results[i] = calculation.Shown(tab.scheduleColumns[i]);
    }
    row.results.back() = calculation.Message().value_or("");
  } catch (const ValueError& refused) {
    row.status = kUsage;
    row.error = refused.what();
  }
}

// A row's fields read from its record; the record's fault, or a count of
// fields other than the header's, is the row's error.
Row ReadRow(const Tab& tab, const Columns& columns, const CsvRecord& record) {
  Row row;
  row.line = record.line;
  row.cells = record.fields;
  row.cells.resize(columns.size());
  row.results.resize(tab.scheduleColumns.size() + 1);
  row.error = record.error;
  if (row.error.empty() && record.count != columns.size()) {
    row.error = std::to_string(record.count) + " fields where the header has " +
                std::to_string(columns.size());
  }
  if (!row.error.empty())
    row.status = kUsage;
  const auto id = std::find(columns.begin(), columns.end(), nullptr);
  if (id != columns.end())
    row.id = row.cells[id - columns.begin()];
  return row;
}

// The circuit's name: its id, or its line in the schedule.
std::string CircuitName(const Row& row) {
  return row.id.empty() ? "строка " + std::to_string(row.line) : row.id;
}

// A circuit as its sheet takes it: what its row gives, read before any
// value was used.
void AddCircuit(const Columns& columns, const Row& row, ScheduleRows& rows) {
  if (rows.circuits.size() == kMaxSheetCircuits) {
    throw UsageError("a calculation sheet holds at most " + std::to_string(kMaxSheetCircuits) +
                     " circuits, and line " + std::to_string(row.line) +
                     " is one more; split the schedule");
  }
  rows.circuits.push_back({CircuitName(row), ValuesOf(columns, row), row.error});
}

// A row of empty cells, no more than the header's, as a spreadsheet leaves
// after its last row.
bool IsBlank(const CsvRecord& record) {
  return record.error.empty() && record.count == record.fields.size() &&
         std::all_of(record.fields.begin(), record.fields.end(),
                     [](const std::string& f) { return Trimmed(f).empty(); });
}

// A text on one line of the notes.
std::string OneLine(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return text;
}

// A record that is not UTF-8 was saved by a Russian Windows program; the
// first one is said.
void Decode(CsvRecord& record, const Tab& tab, std::ostream& notes, bool& said) {
  const bool utf8 = std::all_of(record.fields.begin(), record.fields.end(),
                                [](const std::string& f) { return IsUtf8(f); });
  if (utf8)
    return;
  for (std::string& field : record.fields) field = FromWindows1251(field);
  if (!said) {
    notes << "poteri " << tab.command << ": line " << record.line
          << " of the schedule is not UTF-8; it is read as Windows-1251\n";
    said = true;
  }
}

// The rows by what they gave, and the worst status among them.
struct Tally {
  std::size_t rows = 0;
  std::size_t figures = 0;
  std::size_t noFigures = 0;
  std::size_t failed = 0;
  Status worst = kFigures;

  void Add(const Row& row, std::ostream& notes) {
    ++rows;
    worst = Worse(worst, row.status);
    if (row.status == kFigures) {
      ++figures;
      return;
    }
    (row.status == kNoFigures ? noFigures : failed) += 1;
    const std::string& message = row.results.back();
    std::string note = "строка " + std::to_string(row.line);
    if (!row.id.empty())
      note += " «" + row.id + "»";
    note += ": ";
    note += !row.error.empty() ? row.error
            : !message.empty() ? message
                               : std::string("результаты не рассчитаны");
    notes << OneLine(std::move(note)) << '\n';
  }

  void Summary(std::ostream& notes) const {
    notes << "итого строк: " << rows << "; рассчитано: " << figures
          << "; без результата: " << noFigures << "; с ошибкой: " << failed << '\n';
  }
};

}  // namespace

ScheduleFile::ScheduleFile(const std::string& path) : owned_(path != "-") {
  descriptor_ = owned_ ? open(path.c_str(), O_RDONLY | O_CLOEXEC) : STDIN_FILENO;
  if (descriptor_ < 0)
    throw UsageError("cannot read " + path + ": " + std::strerror(errno));
  source_ = std::make_unique<DescriptorSource>(descriptor_, owned_ ? path : "standard input");
}

ScheduleFile::~ScheduleFile() {
  if (owned_)
    close(descriptor_);
}

bool ScheduleFile::IsAt(const std::string& path) const {
  struct stat mine {};
  struct stat other {};
  return fstat(descriptor_, &mine) == 0 && stat(path.c_str(), &other) == 0 &&
         mine.st_dev == other.st_dev && mine.st_ino == other.st_ino;
}

Status RunSchedule(const Tab& tab, ByteSource& source, std::ostream& out, std::ostream& notes,
                   ScheduleRows* rows) {
  CsvReader reader(source);
  // A header of more columns than the tab has options and an id repeats or
  // misnames one; the rest are only counted.
  reader.KeepFields(tab.options.size() + 2);
  CsvRecord record;
  if (!reader.Next(record))
    throw UsageError("the schedule is empty; it needs a header row");
  bool saidEncoding = false;
  Decode(record, tab, notes, saidEncoding);
  const Columns columns = ColumnsOf(tab, record);
  reader.KeepFields(columns.size());
  const char separator = reader.Separator();

  // The answer repeats the header's columns as given.
  std::vector<std::string> header = record.fields;
  for (Member column : tab.scheduleColumns) header.push_back(NameOf(column));
  header.insert(header.end(), {"message", "error"});
  WriteCells(out, header, separator);
  if (rows) {
    for (const Option* column : columns) {
      if (column)
        rows->columns.push_back(column);
    }
  }

  Tally tally;
  while (reader.Next(record)) {
    Decode(record, tab, notes, saidEncoding);
    if (IsBlank(record))
      continue;
    Row row = ReadRow(tab, columns, record);
    // The sheet's circuit is what the row gives, taken before the values
    // used replace its cells.
    if (rows)
      AddCircuit(columns, row, *rows);
    if (row.error.empty())
      ComputeRow(tab, columns, row);
    std::vector<std::string> line = row.cells;
    line.insert(line.end(), row.results.begin(), row.results.end());
    line.push_back(row.error);
    WriteCells(out, line, separator);
    tally.Add(row, notes);
  }
  tally.Summary(notes);
  return tally.worst;
}

}  // namespace poteri::cli
