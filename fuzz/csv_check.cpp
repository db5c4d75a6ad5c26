// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <array>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "calc/tabs.h"
#include "calculation/circuit.h"
#include "cli/arguments.h"
#include "cli/schedule.h"
#include "cli/status.h"
#include "fuzz/checks.h"
#include "fuzz/finding.h"
#include "schedule/columns.h"
#include "schedule/csv.h"
#include "schedule/encoding.h"
#include "schedule/inert.h"
#include "schedule/schedule_error.h"

namespace poteri::fuzz {

namespace {

constexpr std::array<text::Key, 3> kReadErrors = {
    text::Key::QuoteInsideField, text::Key::QuotedFieldNotClosed, text::Key::TextAfterClosingQuote};

bool IsReadError(text::Key error) {
  for (text::Key known : kReadErrors) {
    if (error == known)
      return true;
  }
  return false;
}

std::string Shown(const std::vector<std::string>& fields) {
  std::string shown = "[";
  for (const std::string& field : fields) shown += (shown.size() > 1 ? "|" : "") + field;
  return shown + "]";
}

void CheckRecordsRead(const std::vector<CsvRecord>& records) {
  for (const CsvRecord& record : records) {
    if (record.fields.empty() || record.fields.size() != record.count)
      Fail("a record whose fields are not all kept");
    if (record.error && !(record.error->GetKey() && IsReadError(*record.error->GetKey())))
      Fail("a record refused with the message '" + record.error->In(text::Language::English) + "'");
  }
}

// A record read without a fault, written as a line and read again, is the
// same record: alone, and among the others with either line end and either
// separator. A first record of one field leaves the text's separator a comma.
void CheckRoundTrip(const std::vector<CsvRecord>& records) {
  std::vector<const CsvRecord*> sound;
  for (const CsvRecord& record : records) {
    if (record.error)
      continue;
    sound.push_back(&record);
    for (char separator : {',', ';'}) {
      const std::string line = CsvLine(record.fields, separator);
      const std::vector<CsvRecord> again = ReadCsv(line);
      if (again.size() != 1 || again.front().error || again.front().fields != record.fields) {
        Fail("the record " + Shown(record.fields) + " written as '" + line +
             "' does not read back as itself");
      }
    }
  }
  for (char separator : {',', ';'}) {
    if (separator == ';' && !sound.empty() && sound.front()->fields.size() == 1)
      continue;
    for (std::string_view end : {"\n", "\r\n"}) {
      std::string text;
      for (const CsvRecord* record : sound)
        text += CsvLine(record->fields, separator) + std::string(end);
      const std::vector<CsvRecord> again = ReadCsv(text);
      bool same = again.size() == sound.size();
      for (std::size_t i = 0; same && i < again.size(); ++i)
        same = !again[i].error && again[i].fields == sound[i]->fields;
      if (!same)
        Fail("the sound records written one a line do not read back as themselves");
    }
  }
}

// What a schedule's run gave: its answer, its notes and its status, or the
// reason it was refused.
struct ScheduleRun {
  std::string out;
  std::string notes;
  int status = -1;
  std::string refused;
};

ScheduleRun Run(const Tab& tab, std::string_view text, std::size_t piece) {
  ScheduleRun run;
  std::ostringstream out;
  std::ostringstream notes;
  TextSource source(text, piece);
  try {
    run.status = cli::RunSchedule(tab, source, out, notes);
  } catch (const cli::UsageError& usage) {
    run.refused = usage.what();
  } catch (const ScheduleError& unreadable) {
    run.refused = unreadable.what();
  }
  run.out = out.str();
  run.notes = notes.str();
  return run;
}

// A sign, digits, and at most one decimal point or comma between digits.
bool IsPlainNumber(std::string_view cell) {
  if (cell.starts_with('-') || cell.starts_with('+'))
    cell.remove_prefix(1);
  const std::size_t point = cell.find_first_of(".,");
  const auto digits = [](std::string_view part) {
    return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return point == std::string_view::npos
             ? digits(cell)
             : digits(cell.substr(0, point)) && digits(cell.substr(point + 1));
}

// No cell of the answer starts as a spreadsheet's formula does.
void CheckInert(const CsvRecord& row) {
  for (const std::string& cell : row.fields) {
    if (!cell.empty() &&
        std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos &&
        !IsPlainNumber(cell))
      Fail("the answer has the cell '" + cell + "', which a spreadsheet runs as a formula");
  }
}

bool IsBlank(const CsvRecord& record, std::size_t columns) {
  return !record.error && record.fields.size() <= columns &&
         std::all_of(record.fields.begin(), record.fields.end(), [](const std::string& field) {
           return field.find_first_not_of(' ') == std::string::npos;
         });
}

// The statuses a row's answer allows: an error is a reported or a usage
// error, and shows no figure; a message or a blank result is no figures.
int RowStatus(const Tab& tab, const CsvRecord& row) {
  const std::size_t results = row.fields.size() - tab.outputs.size() - 2;
  if (!row.fields.back().empty()) {
    for (std::size_t i = results; i + 1 < row.fields.size(); ++i) {
      if (!row.fields[i].empty())
        Fail("a row with an error shows the result '" + row.fields[i] + "'");
    }
    return -1;
  }
  if (!row.fields[row.fields.size() - 2].empty())
    return cli::kNoFigures;
  for (const Caption& caption : tab.results) {
    for (Member field : caption.fields) {
      const auto at = std::find_if(tab.outputs.begin(), tab.outputs.end(),
                                   [field](const Output& output) { return output.field == field; });
      if (row.fields[results + (at - tab.outputs.begin())].empty())
        return cli::kNoFigures;
    }
  }
  return cli::kFigures;
}

bool HasId(const CsvRecord& header) {
  return std::any_of(header.fields.begin(), header.fields.end(), [](std::string name) {
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    return name == "id";
  });
}

// Whether every row that is not blank was read whole, of the header's width,
// in the encoding its file is read in.
bool AllRowsSound(std::vector<CsvRecord> records) {
  ScheduleEncoding encoding;
  for (CsvRecord& record : records) encoding.Decode(record);
  const std::size_t columns = records.front().count;
  return std::all_of(records.begin() + 1, records.end(), [columns](const CsvRecord& record) {
    return IsBlank(record, columns) || (!record.error && record.count == columns);
  });
}

// The answer read as a schedule gives the same answer, byte for byte; a row
// that could not be read is computed when read again, and that answer then
// gives itself.
void CheckReadsBack(const Tab& tab, const ScheduleRun& first, bool sound) {
  const ScheduleRun second = Run(tab, first.out, first.out.size() + 1);
  if (!second.refused.empty())
    Fail("the schedule's answer read as a schedule is refused: " + second.refused);
  if (second.status != first.status && sound)
    Fail("the schedule's answer read as a schedule ends with another status");
  if (sound) {
    if (second.out != first.out)
      Fail("the schedule's answer read as a schedule gives another answer");
    return;
  }
  if (Run(tab, second.out, second.out.size() + 1).out != second.out)
    Fail("the answer of a schedule's answer read as a schedule gives another answer");
}

// The schedule's answer is CSV again, read as it comes in whatever pieces:
// one sound row for each row of the schedule that is not blank, of the
// header's width plus the results, "message" and "error", none of its cells a
// formula; a status that is the worst row's; and on the notes a line for
// each row without figures and the summary.
void CheckSchedule(const Tab& tab, std::string_view text, const std::vector<CsvRecord>& records) {
  const ScheduleRun whole = Run(tab, text, text.size() + 1);
  for (std::size_t piece : {std::size_t{1}, std::size_t{7}}) {
    const ScheduleRun pieces = Run(tab, text, piece);
    if (pieces.out != whole.out || pieces.notes != whole.notes || pieces.status != whole.status ||
        pieces.refused != whole.refused)
      Fail("the schedule read " + std::to_string(piece) +
           " bytes at a time is answered otherwise than read whole");
  }
  if (!whole.refused.empty()) {
    if (!whole.out.empty())
      Fail("a refused schedule wrote an answer before: " + whole.refused);
    return;
  }
  const std::vector<CsvRecord> answer = ReadCsv(whole.out);
  const std::size_t columns = records.front().fields.size();
  const std::size_t rows = static_cast<std::size_t>(std::count_if(
      records.begin() + 1, records.end(), [&](const auto& r) { return !IsBlank(r, columns); }));
  if (answer.size() != rows + 1)
    Fail("the schedule's answer has another number of rows than the schedule");
  // The header as the schedule read it, in its encoding: the columns the tab
  // does not know follow the answer's own.
  CsvRecord header = records.front();
  ScheduleEncoding().Decode(header);
  const Columns read = ColumnsOf(tab, header);
  const std::size_t others = static_cast<std::size_t>(std::count_if(
      read.begin(), read.end(), [](const Column& c) { return c.kind == Column::Kind::Other; }));
  const std::size_t width =
      (HasId(records.front()) ? 1 : 0) + tab.options.size() + tab.outputs.size() + 2 + others;
  int worst = cli::kFigures;
  std::size_t failed = 0;
  bool anyError = false;
  for (std::size_t i = 0; i < answer.size(); ++i) {
    const CsvRecord& row = answer[i];
    if (row.error || row.fields.size() != width)
      Fail("row " + std::to_string(i) + " of the answer is not a sound row of the header's width");
    CheckInert(row);
    if (i == 0)
      continue;
    // The cells of the columns the tab does not know come after the error.
    CsvRecord own = row;
    own.fields.resize(own.fields.size() - others);
    const int status = RowStatus(tab, own);
    anyError = anyError || status < 0;
    failed += status != cli::kFigures;
    if (status > worst)
      worst = status;
  }
  if (anyError ? whole.status != cli::kReported && whole.status != cli::kUsage
               : whole.status != worst)
    Fail("the exit status is not the worst row's");
  const std::size_t notes =
      static_cast<std::size_t>(std::count(whole.notes.begin(), whole.notes.end(), '\n'));
  const bool recoded = whole.notes.find("Windows-1251") != std::string::npos;
  if (notes != failed + 1 + (recoded ? 1 : 0) + (others > 0 ? 1 : 0) ||
      !whole.notes.ends_with("\n") ||
      whole.notes.rfind("итого строк: " + std::to_string(rows) + ";") == std::string::npos)
    Fail("the notes do not say each row without figures and the summary");
  CheckReadsBack(tab, whole, AllRowsSound(records));
}

bool SameResult(const CircuitResult& a, const CircuitResult& b) {
  const auto sameInputs = [](const UsedInput& x, const UsedInput& y) {
    return x.field == y.field && x.text == y.text && x.item == y.item && x.derived == y.derived;
  };
  const auto sameErrors = [](const CircuitError& x, const CircuitError& y) {
    return x.message == y.message && x.explained == y.explained;
  };
  return a.status == b.status && a.refused == b.refused && a.outputs == b.outputs &&
         a.message == b.message && a.chosen == b.chosen &&
         std::equal(a.inputs.begin(), a.inputs.end(), b.inputs.begin(), b.inputs.end(),
                    sameInputs) &&
         std::equal(a.errors.begin(), a.errors.end(), b.errors.begin(), b.errors.end(), sameErrors);
}

// Row by row, the schedule's circuits computed one after another on the one
// form a schedule keeps are each what a fresh form gives them, the chosen
// section's quantities included.
void CheckRowsAsOnFreshForms(const Tab& tab, const std::vector<CsvRecord>& records) {
  Columns columns;
  try {
    columns = ColumnsOf(tab, records.front());
  } catch (const ScheduleError&) {
    return;
  }
  CircuitCalculator calculator(tab);
  for (std::size_t i = 1; i < records.size(); ++i) {
    if (records[i].error || records[i].count != columns.size())
      continue;
    std::vector<std::string> cells = records[i].fields;
    for (std::string& cell : cells) cell = Unmarked(std::move(cell));
    const Values values = ValuesOf(columns, cells);
    if (!SameResult(calculator.Compute(values, Working::Summary),
                    ComputeCircuit(tab, values, Working::Summary)))
      Fail("row " + std::to_string(i) + " computed after the others is not what a fresh form " +
           "gives it");
  }
}

// A first line naming a subcommand makes the rest a schedule for that tab.
const Tab* ScheduleTab(std::string_view& text) {
  const std::size_t end = text.find('\n');
  if (end == std::string_view::npos)
    return nullptr;
  const Tab* tab = FindTab(text.substr(0, end));
  if (tab)
    text.remove_prefix(end + 1);
  return tab;
}

void Check(std::string_view text) {
  const Tab* tab = ScheduleTab(text);
  const std::vector<CsvRecord> records = ReadCsv(text);
  CheckRecordsRead(records);
  CheckRoundTrip(records);
  if (tab && !records.empty()) {
    CheckSchedule(*tab, text, records);
    CheckRowsAsOnFreshForms(*tab, records);
  }
}

}  // namespace

std::optional<std::string> CheckCsv(const std::uint8_t* data, std::size_t size) {
  return FindingIn(data, size, Check);
}

}  // namespace poteri::fuzz
