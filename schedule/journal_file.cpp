// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <optional>

#include "schedule/encoding.h"
#include "schedule/inert.h"
#include "schedule/journal.h"
#include "schedule/schedule_error.h"

namespace poteri {

namespace {

// A row of empty cells, no more than the header's, as a spreadsheet leaves
// after its last row.
bool IsBlank(const CsvRecord& record) {
  return record.error.empty() && record.count == record.fields.size() &&
         std::all_of(record.fields.begin(), record.fields.end(),
                     [](const std::string& f) { return Trimmed(f).empty(); });
}

// The record in the file's encoding; a Windows-1251 file, as a Russian
// Windows program saves one, is said once, at the record that showed it.
void Decode(CsvRecord& record, std::vector<std::string>& notes, ScheduleEncoding& encoding) {
  if (encoding.Decode(record)) {
    notes.push_back("строка " + std::to_string(record.line) +
                    ": текст не в UTF-8, файл прочитан как Windows-1251");
  }
}

// The fields of a line that cannot be read as a record, each as written up
// to the next separator: a field in quotes that closes where it should
// unquoted, any other with its quotes as they stand.
std::vector<std::string> FieldsAsWritten(std::string_view line, char separator) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  while (true) {
    std::optional<std::string> quoted;
    std::size_t end = at;
    if (at < line.size() && line[at] == '"') {
      std::string value;
      for (end = at + 1; end < line.size(); ++end) {
        if (line[end] != '"') {
          value += line[end];
        } else if (end + 1 < line.size() && line[end + 1] == '"') {
          value += '"';
          ++end;
        } else {
          break;
        }
      }
      if (end < line.size() && (end + 1 == line.size() || line[end + 1] == separator)) {
        quoted = std::move(value);
        ++end;
      }
    }
    if (!quoted) {
      end = std::min(line.find(separator, at), line.size());
      quoted = std::string(line.substr(at, end - at));
    }
    fields.push_back(std::move(*quoted));
    if (end >= line.size())
      return fields;
    at = end + 1;
  }
}

// The lines of a text, whatever ends them.
std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (true) {
    const std::size_t end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos)
      return lines;
    text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
  }
}

// What keeps a row from being read, after its line, in the journal's words
// with the reader's own beside them.
std::string FaultOf(const CsvRecord& record, std::size_t columns) {
  struct Said {
    std::string_view fault;
    std::string_view words;
  };
  static const Said kSaid[] = {
      {kQuoteInsideField, "кавычка внутри поля, которое начинается не с неё"},
      {kQuoteNotClosed, "кавычка открывает поле и не закрыта до конца файла"},
      {kTextAfterQuote, "текст после закрывающей кавычки поля"},
  };
  std::string fault;
  for (const Said& said : kSaid) {
    if (record.error == said.fault)
      fault = std::string(said.words) + " (" + record.error + ")";
  }
  if (fault.empty() && !record.error.empty())
    fault = record.error;
  if (fault.empty()) {
    fault = "полей " + std::to_string(record.count) + ", а в заголовке " + std::to_string(columns);
  }
  return " файла не прочитана целиком: " + fault;
}

}  // namespace

// A row not read whole: its cells where the file's columns put them, every
// other field after them, and no figure.
Circuit Journal::Faulty(std::vector<std::string> fields, const std::vector<std::size_t>& place,
                        std::size_t line, std::string_view fault) const {
  Circuit circuit;
  circuit.cells.resize(columns_.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::string cell = Unmarked(std::move(fields[i]));
    if (i < place.size() && place[i] < columns_.size())
      circuit.cells[place[i]] = std::move(cell);
    else
      circuit.extra.push_back(std::move(cell));
  }
  circuit.result.figures.resize(ResultColumns().size());
  circuit.result.status = RunStatus::Error;
  circuit.result.verdict = "Ошибка. Строка " + std::to_string(line) + std::string(fault);
  circuit.fault = "строка " + std::to_string(line) + std::string(fault);
  circuit.bytes = BytesOf(circuit.cells, circuit.extra);
  return circuit;
}

namespace {

// A source that refuses to give more than a journal's file may hold.
class BoundedSource : public ByteSource {
 public:
  explicit BoundedSource(ByteSource& source) : source_(source) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t got = source_.Read(buffer, size);
    given_ += got;
    if (given_ > kMaxJournalBytes) {
      throw ScheduleError("the file is larger than a journal holds, " +
                          std::to_string(kMaxJournalBytes >> 20) + " MiB");
    }
    return got;
  }

 private:
  ByteSource& source_;
  std::size_t given_ = 0;
};

}  // namespace

JournalRead Journal::Read(ByteSource& file, const ReadProgress& progress) const {
  BoundedSource source(file);
  CsvReader reader(source);
  reader.KeepFields(MostColumns(tab_) + 1);
  reader.KeepText(true);
  CsvRecord record;
  if (!reader.Next(record))
    throw ScheduleError("the schedule is empty; it needs a header row");
  JournalRead read;
  ScheduleEncoding encoding;
  Decode(record, read.notes, encoding);
  const Columns given = ColumnsOf(tab_, record);
  // Where each of the file's columns goes among the journal's; the command
  // line's results after the inputs go nowhere, as they are computed again,
  // and nor do the columns the tab does not know.
  std::vector<std::size_t> place;
  for (const Column& column : given) {
    const bool kept = column.kind == Column::Kind::Id || column.kind == Column::Kind::Input;
    place.push_back(kept ? std::find(columns_.begin(), columns_.end(), column.option) -
                               columns_.begin()
                         : columns_.size());
  }
  if (const std::string others = OtherColumnNames(given); !others.empty()) {
    read.notes.push_back(
        "столбцы, не известные программе, в журнал не входят и сохранены не будут: " + others);
  }
  reader.KeepFields(given.size());
  const char separator = reader.Separator();

  // Every row read before any is computed: a file of too many is refused at
  // once. A faulty row is ready as it is read.
  std::vector<Circuit> circuits;
  const auto add = [&](Circuit circuit, std::size_t line) {
    if (circuits.size() == kMaxJournalCircuits) {
      throw ScheduleError("the journal holds at most " + std::to_string(kMaxJournalCircuits) +
                          " circuits, and line " + std::to_string(line) +
                          " is one more; split the schedule");
    }
    if (!circuit.fault.empty())
      read.notes.push_back(circuit.fault);
    circuits.push_back(std::move(circuit));
  };
  while (reader.Next(record)) {
    Decode(record, read.notes, encoding);
    if (IsBlank(record))
      continue;
    if (record.error.empty() && record.count == given.size()) {
      Circuit circuit;
      circuit.cells.resize(columns_.size());
      for (std::size_t i = 0; i < given.size(); ++i) {
        if (place[i] < columns_.size())
          circuit.cells[place[i]] = Unmarked(std::move(record.fields[i]));
      }
      add(std::move(circuit), record.line);
      continue;
    }
    if (record.error != kQuoteNotClosed) {
      add(Faulty(FieldsAsWritten(record.text, separator), place, record.line,
                 FaultOf(record, given.size())),
          record.line);
      continue;
    }
    // The quote took the rest of the file into its field: each line after
    // it may as well be a row of its own, and is shown as one.
    const std::vector<std::string_view> lines = LinesOf(record.text);
    add(Faulty(FieldsAsWritten(lines.front(), separator), place, record.line,
               FaultOf(record, given.size())),
        record.line);
    for (std::size_t i = 1; i < lines.size(); ++i) {
      if (Trimmed(lines[i]).empty())
        continue;
      add(Faulty(FieldsAsWritten(lines[i], separator), place, record.line + i,
                 " файла не прочитана: она после кавычки строки " + std::to_string(record.line) +
                     ", которая не закрыта"),
          record.line + i);
    }
  }
  for (std::size_t i = 0; i < circuits.size(); ++i) {
    if (circuits[i].fault.empty())
      circuits[i] = Make(std::move(circuits[i].cells));
    if (progress && (i % 100 == 99 || i + 1 == circuits.size()) &&
        !progress(i + 1, circuits.size()))
      throw ReadStopped{};
  }
  read.circuits = std::move(circuits);
  return read;
}

void Journal::Write(std::ostream& out) const {
  out << CsvLine(Header()) << '\n';
  for (const Circuit& circuit : circuits_) out << Line(circuit.cells, circuit.extra) << '\n';
}

}  // namespace poteri
