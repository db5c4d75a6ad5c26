// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "calculation/sheet.h"

namespace poteri::pdf {

// The sheet of one calculation as rich text: its heading with the date and
// the program's version, the inputs and results as tables, the message or
// error, then the working.
QString CalculationHtml(const CalculationSheet& sheet, const Sheet& whole);

// The working alone, for a window that shows it beside the form.
QString WorkingHtml(const std::vector<HandlerWorking>& working);

// The table of all circuits of a schedule.
QString ScheduleHtml(const ScheduleTable& table, const Sheet& whole);

// The version of the program that drew a sheet.
QString ProgramVersion();

}  // namespace poteri::pdf
