// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "arguments.h"
#include "calculation.h"
#include "csv.h"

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
// figure of a failed row is taken for a result.
std::vector<std::string> ComputeRow(const Tab& tab, const std::vector<std::string>& columns,
                                    const std::vector<std::string>& cells, std::string& error) {
  std::vector<std::string> results(tab.scheduleColumns.size() + 1);
  Values values;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] != kIdColumn && !cells[i].empty())
      values.emplace(columns[i], cells[i]);
  }
  try {
    const Calculation calculation(tab, values);
    if (!calculation.Errors().empty()) {
      error = Joined(calculation.Errors());
      return results;
    }
    for (std::size_t i = 0; i < tab.scheduleColumns.size(); ++i) {
      results[i] = calculation.Shown(tab.scheduleColumns[i]);
    }
    results.back() = calculation.Message().value_or("");
  } catch (const UsageError& usage) {
    error = usage.what();
  }
  return results;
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

int RunSchedule(const Tab& tab, std::string_view text, std::ostream& out) {
  const std::vector<CsvRecord> records = ReadCsv(text);
  if (records.empty())
    throw UsageError("the schedule is empty; it needs a header row");
  const std::vector<std::string> columns = Columns(tab, records.front());

  std::vector<std::string> header = columns;
  for (Member column : tab.scheduleColumns) header.push_back(NameOf(column));
  header.insert(header.end(), {"message", "error"});
  out << CsvLine(header) << '\n';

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
    if (error.empty())
      results = ComputeRow(tab, columns, line, error);
    if (!error.empty())
      status = 1;
    line.insert(line.end(), results.begin(), results.end());
    line.push_back(error);
    out << CsvLine(line) << '\n';
  }
  return status;
}

}  // namespace poteri::cli
