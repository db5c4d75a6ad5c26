// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/calculation.h"
#include "cli/explain.h"

namespace poteri::cli {

// The texts of the fields under one caption as shown, joined by " / ".
std::string ShownUnder(const Calculation& calculation, const Caption& caption);

// The table a person reads: the tab's title, every input as the tab used it
// (given or its initial value, a list's item by name), then its derived
// inputs and its results under the window's captions, then the memo's message
// if shown.
void WriteTable(std::ostream& out, const Calculation& calculation);

// One JSON object: "tab", "fields" (each field of the tab by name to its text
// as shown), "message" (null while the memo is hidden), "errors", and
// "explain" when the working is given.
std::string JsonReport(const Calculation& calculation,
                       const std::vector<HandlerWorking>* working = nullptr);

}  // namespace poteri::cli
