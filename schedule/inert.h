// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace poteri {

// What a schedule puts before a cell that a spreadsheet would run as a
// formula, so that the spreadsheet shows it as text.
inline constexpr char kInertMark = '\'';

// Whether a spreadsheet runs the cell as a formula: it starts with "=", "+",
// "-", "@", a tab or a carriage return, and is no plain number.
bool RunsAsFormula(std::string_view cell);

// The cell as a schedule writes it: a formula's text, and such a text that
// already starts with marks, gets one more mark in front; any other cell is
// written as it is. Unmarked gives the cell back exactly.
void MakeInert(std::string& cell);

// A cell as a schedule's reader takes it: one mark before a formula's text
// (after any further marks) taken off again.
std::string Unmarked(std::string cell);

}  // namespace poteri
