// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/columns.h"

#include <algorithm>
#include <set>

#include "schedule/schedule_error.h"

namespace poteri {

namespace {

bool IsAnswerColumn(const Tab& tab, std::string_view name) {
  return name == kMessageColumn || name == kErrorColumn ||
         std::any_of(tab.outputs.begin(), tab.outputs.end(),
                     [name](const Output& output) { return output.name == name; });
}

}  // namespace

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::size_t MostColumns(const Tab& tab) {
  return 1 + tab.options.size() + tab.outputs.size() + 2;
}

Columns ColumnsOf(const Tab& tab, const CsvRecord& header) {
  if (header.error)
    throw ScheduleError(text::Key::HeaderRowFault, text::Message(*header.error));
  if (header.count > header.fields.size()) {
    throw ScheduleError(text::Key::TooManyColumns, header.count, MostColumns(tab),
                        tab.options.size(), tab.outputs.size());
  }
  Columns columns;
  std::set<std::string> seen;
  for (const std::string& field : header.fields) {
    const std::string name = Trimmed(field);
    if (const Option* option = FindOption(tab, name)) {
      columns.push_back({Column::Kind::Input, option});
    } else if (name == kIdColumn) {
      columns.push_back({Column::Kind::Id});
    } else if (IsAnswerColumn(tab, name)) {
      columns.push_back({Column::Kind::Answer});
    } else {
      throw ScheduleError(text::Key::UnknownColumn, name);
    }
    if (!seen.insert(name).second)
      throw ScheduleError(text::Key::ColumnTwice, name);
  }
  return columns;
}

bool HasId(const Columns& columns) {
  return std::any_of(columns.begin(), columns.end(),
                     [](const Column& column) { return column.kind == Column::Kind::Id; });
}

Values ValuesOf(const Columns& columns, const std::vector<std::string>& cells) {
  Values values;
  for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
    if (columns[i].kind == Column::Kind::Input && !cells[i].empty())
      values.emplace(columns[i].option->name, cells[i]);
  }
  return values;
}

Values ValuesOf(const std::vector<const Option*>& options, const std::vector<std::string>& cells) {
  Values values;
  for (std::size_t i = 0; i < options.size() && i < cells.size(); ++i) {
    if (options[i] && !cells[i].empty())
      values.emplace(options[i]->name, cells[i]);
  }
  return values;
}

}  // namespace poteri
