// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/description.h"
#include "calculation/calculation.h"
#include "schedule/csv.h"

namespace poteri {

// The column of a schedule that names its circuit rather than giving an input.
inline constexpr std::string_view kIdColumn = "id";

// The option of each of a schedule header's columns, null for the id.
using Columns = std::vector<const Option*>;

// The header's columns checked against the tab's options: each names an
// option or the id, once. Raises ScheduleError for a header it cannot use.
Columns ColumnsOf(const Tab& tab, const CsvRecord& header);

// The values a row's cells give its tab: each non-empty cell of an option's
// column, as written.
Values ValuesOf(const Columns& columns, const std::vector<std::string>& cells);

// The text without its leading and trailing spaces.
std::string Trimmed(std::string_view text);

}  // namespace poteri
