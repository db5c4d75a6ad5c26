// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <array>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "calc/tabs.h"
#include "cli/arguments.h"
#include "cli/csv.h"
#include "cli/schedule.h"
#include "fuzz/checks.h"
#include "fuzz/finding.h"

namespace poteri::fuzz {

namespace {

using cli::CsvRecord;

constexpr std::array<std::string_view, 3> kReadErrors = {
    "a quote inside a field that does not start with one", "a quoted field is not closed",
    "text after the closing quote of a field"};

bool IsReadError(std::string_view error) {
  for (std::string_view known : kReadErrors) {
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
    if (record.fields.empty())
      Fail("a record without a field");
    if (!record.error.empty() && !IsReadError(record.error))
      Fail("a record refused with the message '" + record.error + "'");
  }
}

// A record read without a fault, written as a line and read again, is the
// same record: alone, and among the others with either line end.
void CheckRoundTrip(const std::vector<CsvRecord>& records) {
  std::vector<const CsvRecord*> sound;
  for (const CsvRecord& record : records) {
    if (!record.error.empty())
      continue;
    sound.push_back(&record);
    const std::string line = cli::CsvLine(record.fields);
    const std::vector<CsvRecord> again = cli::ReadCsv(line);
    if (again.size() != 1 || !again.front().error.empty() ||
        again.front().fields != record.fields) {
      Fail("the record " + Shown(record.fields) + " written as '" + line +
           "' does not read back as itself");
    }
  }
  for (std::string_view end : {"\n", "\r\n"}) {
    std::string text;
    for (const CsvRecord* record : sound) text += cli::CsvLine(record->fields) + std::string(end);
    const std::vector<CsvRecord> again = cli::ReadCsv(text);
    bool same = again.size() == sound.size();
    for (std::size_t i = 0; same && i < again.size(); ++i)
      same = again[i].error.empty() && again[i].fields == sound[i]->fields;
    if (!same)
      Fail("the sound records written one a line do not read back as themselves");
  }
}

// The schedule's answer is CSV again: one sound record for each record of the
// schedule, the header's columns followed by the results, "message" and
// "error", each row starting with the cells it was given.
void CheckSchedule(const Tab& tab, std::string_view text, const std::vector<CsvRecord>& records) {
  std::ostringstream out;
  int status = 0;
  try {
    status = cli::RunSchedule(tab, text, out);
  } catch (const cli::UsageError& usage) {
    if (!out.str().empty())
      Fail(std::string("a refused schedule wrote an answer before: ") + usage.what());
    return;
  }
  const std::vector<CsvRecord> answer = cli::ReadCsv(out.str());
  if (answer.size() != records.size())
    Fail("the schedule's answer has another number of rows than the schedule");
  const std::size_t columns = records.front().fields.size();
  const std::size_t width = columns + tab.scheduleColumns.size() + 2;
  bool anyError = false;
  for (std::size_t i = 0; i < answer.size(); ++i) {
    const CsvRecord& row = answer[i];
    if (!row.error.empty() || row.fields.size() != width)
      Fail("row " + std::to_string(i) + " of the answer is not a sound row of the header's width");
    std::vector<std::string> given = records[i].fields;
    given.resize(columns);
    if (!std::equal(given.begin(), given.end(), row.fields.begin()))
      Fail("row " + std::to_string(i) + " of the answer does not start with the cells given");
    if (i > 0 && !row.fields.back().empty())
      anyError = true;
  }
  if (status != (anyError ? 1 : 0))
    Fail("the exit status does not tell whether a row had an error");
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
  const std::vector<CsvRecord> records = cli::ReadCsv(text);
  CheckRecordsRead(records);
  CheckRoundTrip(records);
  if (tab && !records.empty())
    CheckSchedule(*tab, text, records);
}

}  // namespace

std::optional<std::string> CheckCsv(const std::uint8_t* data, std::size_t size) {
  return FindingIn(data, size, Check);
}

}  // namespace poteri::fuzz
