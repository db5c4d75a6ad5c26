// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/schedule.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "calculation/circuit.h"
#include "calculation/error_text.h"
#include "cli/arguments.h"
#include "cli/json_writer.h"
#include "cli/output.h"
#include "form/utf8.h"
#include "os/files.h"
#include "schedule/columns.h"
#include "schedule/encoding.h"
#include "schedule/inert.h"
#include "text/system_error.h"

namespace poteri::cli {

namespace {

// The one place a schedule's answer is written, row by row.
void WriteCells(std::ostream& out, std::vector<std::string>& cells, char separator) {
  for (std::string& cell : cells) MakeInert(cell);
  out << CsvLine(cells, separator) << '\n';
  if (!out)
    throw OutputError(text::Key::CannotWriteAnswer);
}

void WriteDocument(std::ostream& out, const std::string& document) {
  out << document << '\n';
  if (!out)
    throw OutputError(text::Key::CannotWriteAnswer);
}

// One circuit of the schedule: where it stands, its cells, and what it gave.
struct Row {
  std::size_t line = 0;
  std::optional<std::string> id;
  std::vector<std::string> given;  // each header column's cell as given
  text::Message fault;             // why its record could not be read, or empty
  CircuitResult result;
};

RowPlace PlaceOf(const Row& row) {
  return {row.line, row.id};
}

// The columns an error is about, each named in quotes: those of numbers
// whose cell holds the text that is not one, or the one of the option a
// refusal names ("... --laying: ..."); nothing where it is about none.
std::optional<text::Message> ColumnsOf(const Row& row, const Columns& columns,
                                       const std::string& message) {
  constexpr std::string_view kNotANumber = "' is not a valid floating point value";
  const std::size_t tail = message.rfind(kNotANumber);
  const std::optional<std::string> text =
      message.starts_with('\'') && tail != std::string::npos && tail > 0
          ? std::optional(message.substr(1, tail - 1))
          : std::nullopt;
  std::optional<text::Message> names;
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
    if (!(text ? holds : option))
      continue;
    const text::Message name(text::Key::FieldCaption, columns[i].option->name);
    names = names ? text::Message(text::Key::ListComma, *names, name) : name;
  }
  return names;
}

// A row's errors as a person reads them, in the language: the answer's, the
// same under every locale, or the one spoken on standard error. Each is
// explained by the columns it is about where the explanation names the
// window's fields, the program's own message beside it.
std::string ErrorsOf(const Row& row, const Columns& columns, text::Language language) {
  std::string said;
  for (const CircuitError& error : row.result.errors) {
    text::Message explained = error.explained;
    const std::optional<text::Message> names =
        ColumnsOf(row, columns, error.message.In(text::kDataLanguage));
    if (names && SaysWhere(explained)) {
      const bool several = names->GetKey() == text::Key::ListComma;
      explained = explained.WithFiller(
          1, text::Message(several ? text::Key::WhereColumns : text::Key::WhereColumn, *names));
    }
    said += (said.empty() ? "" : " ") +
            text::In(language, text::Key::ExplainedWithMessage, explained, error.message);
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
  if (record.error)
    row.fault = *record.error;
  else if (record.count != columns.size())
    row.fault = text::Message(text::Key::FieldCount, record.count, columns.size());
  row.result = row.fault.Empty() ? calculator.Compute(ValuesOf(columns, row.given))
                                 : RefusedCircuit(tab, row.fault);
  return row;
}

// The circuit's name on its sheet: its id, or its line in the schedule.
std::string CircuitName(const Row& row) {
  return row.id.value_or("").empty()
             ? text::In(text::kWindowLanguage, text::Key::LineNumbered, row.line)
             : *row.id;
}

// A circuit as its sheet takes it: what its row gives, read before any
// value was used.
void AddCircuit(const Columns& columns, const Row& row, ScheduleRows& rows) {
  if (rows.circuits.size() == kMaxSheetCircuits) {
    throw UsageError(text::Key::SheetHoldsAtMost, kMaxSheetCircuits, row.line);
  }
  rows.circuits.push_back({CircuitName(row), ValuesOf(columns, row.given), row.fault});
}

// A row of empty cells, no more than the header's, as a spreadsheet leaves
// after its last row.
bool IsBlank(const CsvRecord& record) {
  return !record.error && record.count == record.fields.size() &&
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
    notes << text::Say(text::Key::ReadAsWindows1251, "poteri " + std::string(tab.command),
                       record.line)
          << '\n';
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
    const std::string message = row.result.message.value_or("");
    const text::Message what = !row.result.errors.empty()
                                   ? text::Message::Verbatim(ErrorsOf(row, columns, text::Spoken()))
                               : !message.empty() ? text::Message::Verbatim(message)
                                                  : text::Message(text::Key::ResultsNotComputed);
    const std::string note = row.id.value_or("").empty()
                                 ? text::Say(text::Key::RowNote, row.line, what)
                                 : text::Say(text::Key::RowNoteWithId, row.line, *row.id, what);
    notes << OneLine(note) << '\n';
  }

  void Summary(std::ostream& notes) const {
    notes << text::Say(text::Key::ScheduleSummary, rows, figures, noFigures, failed) << '\n';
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
  const std::optional<text::Message> others = OtherColumnNames(columns);
  if (!others)
    return;
  notes << OneLine("poteri " + std::string(tab.command) + ": " +
                   text::Say(answer == Answer::Csv ? text::Key::OtherColumnsKept
                                                   : text::Key::OtherColumnsPassedOver,
                             *others))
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
  line.push_back(ErrorsOf(row, columns, text::kDataLanguage));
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
    throw UsageError(text::Key::CannotRead, path, text::SystemError(errno));
  source_ = std::make_unique<DescriptorSource>(descriptor_,
                                               owned_ ? path : text::Say(text::Key::StandardInput));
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
    throw UsageError(text::Key::EmptySchedule);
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
