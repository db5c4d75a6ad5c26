// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/schedule.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "calculation/circuit.h"
#include "cli/arguments.h"
#include "cli/json_writer.h"
#include "cli/output.h"
#include "form/utf8.h"
#include "os/files.h"
#include "schedule/columns.h"
#include "schedule/encoding.h"
#include "schedule/inert.h"

namespace poteri::cli {

namespace {

// The one place a schedule's answer is written, row by row.
void WriteCells(std::ostream& out, std::vector<std::string>& cells, char separator) {
  for (std::string& cell : cells) MakeInert(cell);
  out << CsvLine(cells, separator) << '\n';
  if (!out)
    throw OutputError("cannot write the schedule's answer");
}

void WriteDocument(std::ostream& out, const std::string& document) {
  out << document << '\n';
  if (!out)
    throw OutputError("cannot write the schedule's answer");
}

// One circuit of the schedule: where it stands, its cells, and what it gave.
struct Row {
  std::size_t line = 0;
  std::optional<std::string> id;
  std::vector<std::string> given;  // each header column's cell as given
  std::string fault;               // why its record could not be read, or empty
  CircuitResult result;
};

RowPlace PlaceOf(const Row& row) {
  return {row.line, row.id};
}

// The columns an error is about: those of numbers whose cell holds the text
// that is not one, or the one of the option a refusal names ("... of
// --laying").
std::string ColumnsOf(const Row& row, const Columns& columns, const std::string& message) {
  constexpr std::string_view kNotANumber = "' is not a valid floating point value";
  const std::size_t tail = message.rfind(kNotANumber);
  const std::optional<std::string> text =
      message.starts_with('\'') && tail != std::string::npos && tail > 0
          ? std::optional(message.substr(1, tail - 1))
          : std::nullopt;
  std::string names;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].kind != Column::Kind::Input)
      continue;
    const std::string dashed = "--" + std::string(columns[i].option->name);
    const std::size_t named = message.find(dashed);
    const bool option =
        named != std::string::npos &&
        (named + dashed.size() == message.size() ||
         std::string_view(": ").find(message[named + dashed.size()]) != std::string_view::npos);
    // The text the field was given: as typed, a point for the comma, a
    // spreadsheet's spaces between the thousands taken out.
    const std::string& cell = row.given[i];
    const bool holds = columns[i].option->kind == ValueKind::Text && !cell.empty() && text &&
                       AsTyped(WithoutDigitGroups(cell)) == *text;
    if (text ? holds : option)
      names += (names.empty() ? "«" : ", «") + std::string(columns[i].option->name) + "»";
  }
  return names;
}

// A row's errors as a person reads them in the answer and the notes: in
// Russian, by the columns they are about where the explanation names the
// window's fields, the program's own message beside each.
std::string ErrorsOf(const Row& row, const Columns& columns) {
  constexpr std::string_view kField = "Поле «";
  std::string said;
  for (const CircuitError& error : row.result.errors) {
    const std::string names = ColumnsOf(row, columns, error.message);
    std::string explained = error.explained;
    const std::size_t fields = explained.find("»: ");
    if (!names.empty() && explained.starts_with(kField) && fields != std::string::npos) {
      explained = (names.find(',') == std::string::npos ? "Столбец " : "Столбцы ") + names +
                  explained.substr(fields + std::string_view("»").size());
    }
    said += (said.empty() ? "" : " ") + explained + " (" + error.message + ")";
  }
  return said;
}

// A row read from its record and computed; the record's fault, or a count of
// fields other than the header's, refuses it with its cells as given.
Row ReadRow(CircuitCalculator& calculator, const Tab& tab, const Columns& columns,
            const CsvRecord& record) {
  Row row;
  row.line = record.line;
  row.given = record.fields;
  row.given.resize(columns.size());
  for (std::string& cell : row.given) cell = Unmarked(std::move(cell));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].kind == Column::Kind::Id)
      row.id = row.given[i];
  }
  row.fault = record.error;
  if (row.fault.empty() && record.count != columns.size()) {
    row.fault = std::to_string(record.count) + " fields where the header has " +
                std::to_string(columns.size());
  }
  row.result = row.fault.empty() ? calculator.Compute(ValuesOf(columns, row.given))
                                 : RefusedCircuit(tab, row.fault);
  return row;
}

// The circuit's name: its id, or its line in the schedule.
std::string CircuitName(const Row& row) {
  return row.id.value_or("").empty() ? "строка " + std::to_string(row.line) : *row.id;
}

// A circuit as its sheet takes it: what its row gives, read before any
// value was used.
void AddCircuit(const Columns& columns, const Row& row, ScheduleRows& rows) {
  if (rows.circuits.size() == kMaxSheetCircuits) {
    throw UsageError("a calculation sheet holds at most " + std::to_string(kMaxSheetCircuits) +
                     " circuits, and line " + std::to_string(row.line) +
                     " is one more; split the schedule");
  }
  rows.circuits.push_back({CircuitName(row), ValuesOf(columns, row.given), row.fault});
}

// A row of empty cells, no more than the header's, as a spreadsheet leaves
// after its last row.
bool IsBlank(const CsvRecord& record) {
  return record.error.empty() && record.count == record.fields.size() &&
         std::all_of(record.fields.begin(), record.fields.end(),
                     [](const std::string& f) { return Trimmed(f).empty(); });
}

// A text on one line of the notes, which go to a terminal: an id's control
// characters are written out rather than obeyed.
std::string OneLine(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return EscapeControls(text);
}

// The record in the schedule's encoding; a Windows-1251 file, as a Russian
// Windows program saves one, is said once, at the record that showed it.
void Decode(CsvRecord& record, const Tab& tab, std::ostream& notes, ScheduleEncoding& encoding) {
  if (encoding.Decode(record)) {
    notes << "poteri " << tab.command << ": the schedule is not UTF-8 (line " << record.line
          << " shows it); the whole file is read as Windows-1251\n";
  }
}

// The rows by what they gave, and the worst status among them.
struct Tally {
  std::size_t rows = 0;
  std::size_t figures = 0;
  std::size_t noFigures = 0;
  std::size_t failed = 0;
  Status worst = kFigures;

  void Add(const Row& row, const Columns& columns, std::ostream& notes) {
    const Status status = StatusOf(row.result);
    ++rows;
    worst = Worse(worst, status);
    if (status == kFigures) {
      ++figures;
      return;
    }
    (status == kNoFigures ? noFigures : failed) += 1;
    std::string note = "строка " + std::to_string(row.line);
    if (!row.id.value_or("").empty())
      note += " «" + *row.id + "»";
    note += ": ";
    const std::string message = row.result.message.value_or("");
    note += !row.result.errors.empty() ? ErrorsOf(row, columns)
            : !message.empty()         ? message
                               : std::string("результаты не рассчитаны");
    notes << OneLine(std::move(note)) << '\n';
  }

  void Summary(std::ostream& notes) const {
    notes << "итого строк: " << rows << "; рассчитано: " << figures
          << "; без результата: " << noFigures << "; с ошибкой: " << failed << '\n';
  }
};

// The answer's header: the id when the schedule has one, every option, the
// outputs, the message and the error, then the columns the tab does not know.
std::vector<std::string> AnswerHeader(const Tab& tab, const Columns& columns) {
  std::vector<std::string> header;
  if (HasId(columns))
    header.emplace_back(kIdColumn);
  for (const Option& option : tab.options) header.emplace_back(option.name);
  for (const Output& output : tab.outputs) header.emplace_back(output.name);
  header.emplace_back(kMessageColumn);
  header.emplace_back(kErrorColumn);
  for (const Column& column : columns) {
    if (column.kind == Column::Kind::Other)
      header.push_back(column.name);
  }
  return header;
}

// Columns the tab does not know, such as a spreadsheet's notes, are said
// once; a CSV answer keeps them.
void SayOtherColumns(const Tab& tab, const Columns& columns, Answer answer, std::ostream& notes) {
  const std::string others = OtherColumnNames(columns);
  if (others.empty())
    return;
  notes << OneLine("poteri " + std::string(tab.command) +
                   ": столбцы, не известные программе, в расчёт не входят: " + others +
                   (answer == Answer::Csv ? "; в ответе они оставлены как есть" : ""))
        << '\n';
}

void WriteRow(std::ostream& out, const Tab& tab, const Columns& columns, const Row& row,
              Answer answer, char separator) {
  if (answer == Answer::JsonLines) {
    const RowPlace place = PlaceOf(row);
    WriteDocument(out, CalculationJson(row.result, &place));
    return;
  }
  std::vector<std::string> line;
  if (row.id)
    line.push_back(*row.id);
  for (const Option& option : tab.options) {
    if (!row.result.refused) {
      line.push_back(UsedValue(row.result, option));
      continue;
    }
    // A row refused keeps its cells as given.
    const auto column = std::find_if(columns.begin(), columns.end(),
                                     [&option](const Column& c) { return c.option == &option; });
    line.push_back(column == columns.end() ? std::string() : row.given[column - columns.begin()]);
  }
  for (const std::optional<std::string>& figure : row.result.outputs)
    line.push_back(figure.value_or(""));
  line.push_back(row.result.message.value_or(""));
  line.push_back(ErrorsOf(row, columns));
  // The columns the tab does not know, as given.
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].kind == Column::Kind::Other)
      line.push_back(row.given[i]);
  }
  WriteCells(out, line, separator);
}

}  // namespace

ScheduleFile::ScheduleFile(const std::string& path) : owned_(path != "-") {
  descriptor_ = owned_ ? os::OpenForReading(path) : STDIN_FILENO;
  if (descriptor_ < 0)
    throw UsageError("cannot read " + path + ": " + std::strerror(errno));
  source_ = std::make_unique<DescriptorSource>(descriptor_, owned_ ? path : "standard input");
}

ScheduleFile::~ScheduleFile() {
  if (owned_)
    close(descriptor_);
}

bool ScheduleFile::IsAt(const std::string& path) const {
  return os::IsSameFile(descriptor_, path);
}

Status RunSchedule(const Tab& tab, ByteSource& source, std::ostream& out, std::ostream& notes,
                   ScheduleRows* rows, Answer answer) {
  CsvReader reader(source);
  // A header of more columns than a schedule of the tab can have repeats or
  // misnames one; the rest are only counted.
  reader.KeepFields(MostColumns(tab) + 1);
  CsvRecord record;
  if (!reader.Next(record))
    throw UsageError("the schedule is empty; it needs a header row");
  ScheduleEncoding encoding;
  Decode(record, tab, notes, encoding);
  const Columns columns = ColumnsOf(tab, record);
  reader.KeepFields(columns.size());
  const char separator = reader.Separator();

  SayOtherColumns(tab, columns, answer, notes);
  if (answer == Answer::Csv) {
    std::vector<std::string> header = AnswerHeader(tab, columns);
    WriteCells(out, header, separator);
  }
  if (rows) {
    for (const Column& column : columns) {
      if (column.kind == Column::Kind::Input)
        rows->columns.push_back(column.option);
    }
  }

  Tally tally;
  CircuitCalculator calculator(tab);
  while (reader.Next(record)) {
    Decode(record, tab, notes, encoding);
    if (IsBlank(record))
      continue;
    Row row = ReadRow(calculator, tab, columns, record);
    if (rows)
      AddCircuit(columns, row, *rows);
    WriteRow(out, tab, columns, row, answer, separator);
    tally.Add(row, columns, notes);
  }
  tally.Summary(notes);
  return tally.worst;
}

}  // namespace poteri::cli
