// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/inert.h"

namespace poteri {

namespace {

// A cell that reads as a number is never taken for a formula.
bool IsPlainNumber(std::string_view cell) {
  std::size_t i = cell.starts_with('-') || cell.starts_with('+') ? 1 : 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < cell.size() && cell[i] >= '0' && cell[i] <= '9') ++i;
    return i > start;
  };
  if (!digits())
    return false;
  if (i < cell.size() && (cell[i] == ',' || cell[i] == '.')) {
    ++i;
    if (!digits())
      return false;
  }
  return i == cell.size();
}

// Whether the cell is a formula's text behind marks, none or more: a cell
// written "'=1" by hand is written "''=1", so that reading gives "'=1" back.
bool IsMarkedFormula(std::string_view cell) {
  const std::size_t marks = cell.find_first_not_of(kInertMark);
  return marks != std::string_view::npos && RunsAsFormula(cell.substr(marks));
}

}  // namespace

bool RunsAsFormula(std::string_view cell) {
  return !cell.empty() &&
         std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos &&
         !IsPlainNumber(cell);
}

void MakeInert(std::string& cell) {
  if (IsMarkedFormula(cell))
    cell.insert(cell.begin(), kInertMark);
}

std::string Unmarked(std::string cell) {
  if (cell.starts_with(kInertMark) && IsMarkedFormula(std::string_view(cell).substr(1)))
    cell.erase(cell.begin());
  return cell;
}

}  // namespace poteri
