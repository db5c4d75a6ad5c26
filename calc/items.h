// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace poteri {

// A list's items made from a table's rows: the given text of each row, in the
// table's order, so the list follows the table.
template <class Table, class Text>
std::vector<std::string> ItemsOf(const Table& table, Text text) {
  std::vector<std::string> items;
  for (const auto& row : table) items.emplace_back(row.*text);
  return items;
}

}  // namespace poteri
