// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/columns.h"

#include <set>

#include "schedule/schedule_error.h"

namespace poteri {

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

Columns ColumnsOf(const Tab& tab, const CsvRecord& header) {
  if (!header.error.empty())
    throw ScheduleError("the schedule's header row: " + header.error);
  if (header.count > header.fields.size()) {
    throw ScheduleError("the schedule's header has " + std::to_string(header.count) +
                        " columns; its tab has " + std::to_string(tab.options.size()) +
                        " options and an id");
  }
  Columns columns;
  std::set<std::string> seen;
  for (const std::string& field : header.fields) {
    const std::string name = Trimmed(field);
    const Option* option = FindOption(tab, name);
    if (name != kIdColumn && !option) {
      throw ScheduleError("the schedule has an unknown column '" + name + "'");
    }
    if (!seen.insert(name).second) {
      throw ScheduleError("the schedule has the column '" + name + "' twice");
    }
    columns.push_back(option);
  }
  return columns;
}

Values ValuesOf(const Columns& columns, const std::vector<std::string>& cells) {
  Values values;
  for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
    if (columns[i] && !cells[i].empty())
      values.emplace(columns[i]->name, cells[i]);
  }
  return values;
}

}  // namespace poteri
