// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/description.h"
#include "calculation/calculation.h"
#include "schedule/csv.h"

namespace poteri {

// The columns of a schedule that are no input: the circuit's name, and the
// command line's answer after the results.
inline constexpr std::string_view kIdColumn = "id";
inline constexpr std::string_view kMessageColumn = "message";
inline constexpr std::string_view kErrorColumn = "error";

// What a column of a schedule's header is: the id, an option of the tab, or
// a column of the command line's answer (a result, the message, the error),
// read past so that an answer reads again as a schedule.
struct Column {
  enum class Kind { Id, Input, Answer } kind;
  const Option* option = nullptr;  // the input's
};
using Columns = std::vector<Column>;

// The most columns a schedule of the tab may have: the id, the options, the
// results, the message and the error.
std::size_t MostColumns(const Tab& tab);

// The header's columns checked against the tab: each names an option, the
// id or a column of the answer, once. Raises ScheduleError for a header it
// cannot use.
Columns ColumnsOf(const Tab& tab, const CsvRecord& header);

bool HasId(const Columns& columns);

// The values a row's cells give its tab: each non-empty cell of an input's
// column, as written.
Values ValuesOf(const Columns& columns, const std::vector<std::string>& cells);

// The same for cells laid out by option, null standing for the id.
Values ValuesOf(const std::vector<const Option*>& options, const std::vector<std::string>& cells);

// The text without its leading and trailing spaces.
std::string Trimmed(std::string_view text);

}  // namespace poteri
