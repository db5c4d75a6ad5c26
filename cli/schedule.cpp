// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/schedule.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "calculation/calculation.h"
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

std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : " ") + text;
  return joined;
}

// The value a row used for an option, in a form the option takes back: a
// field's text as the window writes it, a list's item by name, the number of
// phases. Empty for a field the row's mode derived: given, it would be the
// second of a pair when the answer is read again.
std::string UsedValue(const Calculation& calculation, const Option& option) {
  const Field& field = calculation.Form().*option.field;
  if (!field.Enabled())
    return {};
  if (option.kind == ValueKind::Phases)
    return std::to_string(field.ItemIndex() + 1);
  return calculation.Shown(option.field);
}

// One circuit of the schedule as computed.
struct Row {
  std::size_t line = 0;
  std::optional<std::string> id;
  std::vector<std::string> given;    // each header column's cell as given
  std::vector<std::string> inputs;   // each option's value used, or as given
  std::vector<std::string> results;  // each output, then the message
  std::vector<std::string> others;   // the cells of the columns the tab does not know
  std::string error;
  Status status = kFigures;
  std::string document;  // its JSON, when the answer is JSON Lines
};

RowPlace PlaceOf(const Row& row) {
  return {row.line, row.id};
}

// The results and the values used of one row; its error instead when the
// row cannot be computed or its calculation reports an error, so that no
// figure of a failed row is taken for a result.
void ComputeRow(const Tab& tab, const Columns& columns, Row& row, Answer answer) {
  try {
    const Calculation calculation(tab, ValuesOf(columns, row.given), nullptr);
    row.status = StatusOf(calculation);
    if (answer == Answer::JsonLines) {
      const RowPlace place = PlaceOf(row);
      row.document = CalculationJson(calculation, nullptr, &place);
    }
    for (std::size_t i = 0; i < tab.options.size(); ++i)
      row.inputs[i] = UsedValue(calculation, tab.options[i]);
    if (row.status == kReported)
      row.error = Joined(calculation.Errors());
    for (std::size_t i = 0; i < tab.outputs.size(); ++i)
      row.results[i] = calculation.Computed(tab.outputs[i].field).value_or("");
    row.results.back() = calculation.ComputedMessage().value_or("");
  } catch (const ValueError& refused) {
    row.status = kUsage;
    row.error = refused.what();
  }
}

// A row's fields read from its record; the record's fault, or a count of
// fields other than the header's, is the row's error. Until it is computed
// its inputs are the cells as given.
Row ReadRow(const Tab& tab, const Columns& columns, const CsvRecord& record) {
  Row row;
  row.line = record.line;
  row.given = record.fields;
  row.given.resize(columns.size());
  for (std::string& cell : row.given) cell = Unmarked(std::move(cell));
  row.inputs.resize(tab.options.size());
  row.results.resize(tab.outputs.size() + 1);
  row.error = record.error;
  if (row.error.empty() && record.count != columns.size()) {
    row.error = std::to_string(record.count) + " fields where the header has " +
                std::to_string(columns.size());
  }
  if (!row.error.empty())
    row.status = kUsage;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].kind == Column::Kind::Id)
      row.id = row.given[i];
    if (columns[i].kind == Column::Kind::Input)
      row.inputs[columns[i].option - tab.options.data()] = row.given[i];
    if (columns[i].kind == Column::Kind::Other)
      row.others.push_back(row.given[i]);
  }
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
  rows.circuits.push_back({CircuitName(row), ValuesOf(columns, row.given), row.error});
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
    if (!row.id.value_or("").empty())
      note += " «" + *row.id + "»";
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

void WriteRow(std::ostream& out, const Tab& tab, const Row& row, Answer answer, char separator) {
  if (answer == Answer::JsonLines) {
    WriteDocument(
        out, row.document.empty() ? RefusedRowJson(tab, PlaceOf(row), row.error) : row.document);
    return;
  }
  std::vector<std::string> line;
  if (row.id)
    line.push_back(*row.id);
  line.insert(line.end(), row.inputs.begin(), row.inputs.end());
  line.insert(line.end(), row.results.begin(), row.results.end());
  line.push_back(row.error);
  line.insert(line.end(), row.others.begin(), row.others.end());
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
  while (reader.Next(record)) {
    Decode(record, tab, notes, encoding);
    if (IsBlank(record))
      continue;
    Row row = ReadRow(tab, columns, record);
    if (rows)
      AddCircuit(columns, row, *rows);
    if (row.error.empty())
      ComputeRow(tab, columns, row, answer);
    WriteRow(out, tab, row, answer, separator);
    tally.Add(row, notes);
  }
  tally.Summary(notes);
  return tally.worst;
}

}  // namespace poteri::cli
