// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "calc/description.h"
#include "calculation/sheet.h"

namespace poteri::cli {

// The whole text of a schedule: a file, or standard input for "-". Raises
// UsageError when it cannot be read.
std::string ReadSchedule(const std::string& path);

// Computes each row of a CSV schedule on a fresh form and writes the input
// columns with the results as CSV. A row that cannot be computed gets its
// reason in the "error" column and the others go on. Returns the exit status:
// 1 when any row had an error. Raises UsageError, before writing anything, for
// a header it cannot use. Given a sheet, fills it with the table of all
// circuits and each one's working.
int RunSchedule(const Tab& tab, std::string_view text, std::ostream& out, Sheet* sheet = nullptr);

}  // namespace poteri::cli
