// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "calculation/sheet.h"

namespace poteri::pdf {

// The sheet of one calculation as rich text, for a window that shows it
// beside the form: its heading with the date and the program's version,
// then the same inputs, results, message or error and working as the PDF's
// pages, each quantity under its symbol.
QString CalculationHtml(const CalculationSheet& sheet, const Sheet& whole);

}  // namespace poteri::pdf
