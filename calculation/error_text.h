// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calculation/calculation.h"
#include "text/catalogue.h"

namespace poteri {

// An error of a calculation explained for the reader of its sheet: which
// field holds what the program could not take, and what is wrong with it.
// The program's own message goes beside it.
text::Message ExplainError(const Calculation& calculation, const std::string& message);

// Why a schedule's row or a command's values were refused before any
// calculation, explained the same way.
text::Message ExplainRefusal(const Tab& tab, const text::Message& reason);

// Whether an explanation begins by where the error is, its first filler: the
// field a schedule's row may name by its column instead.
bool SaysWhere(const text::Message& explained);

}  // namespace poteri
