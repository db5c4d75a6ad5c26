// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calculation/calculation.h"
#include "text/catalogue.h"

namespace poteri {

// An error of a calculation said for the reader of its sheet, in the
// window's language: which field holds what the program could not take, and
// what is wrong with it. The program's own message goes beside it.
std::string ExplainError(const Calculation& calculation, const std::string& message);

// Why a schedule's row or a command's values were refused before any
// calculation, said the same way.
std::string ExplainRefusal(const Tab& tab, const text::Message& reason);

}  // namespace poteri
