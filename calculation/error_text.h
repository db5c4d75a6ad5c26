// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calculation/calculation.h"

namespace poteri {

// An error of a calculation said in Russian for the reader of its sheet:
// which field holds what the program could not take, and what is wrong
// with it. The program's own message goes beside it.
std::string ExplainError(const Calculation& calculation, const std::string& message);

// Why a schedule's row or a command's values were refused before any
// calculation, said the same way.
std::string ExplainRefusal(const Tab& tab, const std::string& message);

}  // namespace poteri
