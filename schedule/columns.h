// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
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

// The most columns a schedule may have that the tab does not know, such as
// a spreadsheet's "Примечание".
inline constexpr std::size_t kMaxOtherColumns = 64;

// What a column of a schedule's header is: the id, an option of the tab, a
// column of the command line's answer (a result, the message, the error),
// read past so that an answer reads again as a schedule, or another column
// the tab does not know, passed over and kept as it is.
struct Column {
  enum class Kind { Id, Input, Answer, Other } kind;
  const Option* option = nullptr;  // the input's
  std::string name = {};           // the other column's, as the header gives it
};
using Columns = std::vector<Column>;

// The most columns a schedule of the tab may have: the id, the options, the
// results, the message, the error and the other columns.
std::size_t MostColumns(const Tab& tab);

// The header's columns checked against the tab: each names an option, the
// id or a column of the answer once, or is another column, passed over, as
// many times as the header has it. A
// name that only a slip of the keyboard or of the case keeps from being one
// of the tab's ("lenght", "Power") is refused, so that no input is passed
// over unseen. Raises ScheduleError for a header it cannot use.
Columns ColumnsOf(const Tab& tab, const CsvRecord& header);

bool HasId(const Columns& columns);

// The other columns' names, each in guillemets ("столбец без имени" for an
// empty one), ", " apart; empty when every column is the tab's.
std::string OtherColumnNames(const Columns& columns);

// The values a row's cells give its tab: each non-empty cell of an input's
// column, as written, a number with its digits grouped as a spreadsheet
// writes them ("15 000") without the spaces.
Values ValuesOf(const Columns& columns, const std::vector<std::string>& cells);

// The same for cells laid out by option, null standing for the id.
Values ValuesOf(const std::vector<const Option*>& options, const std::vector<std::string>& cells);

// The text without its leading and trailing spaces.
std::string Trimmed(std::string_view text);

// A number whose integer digits are grouped by threes with a space, a
// no-break space or a narrow no-break space, as a spreadsheet exports one
// ("15 000", "1 234,5"), without them; any other text as it is.
std::string WithoutDigitGroups(std::string_view text);

}  // namespace poteri
