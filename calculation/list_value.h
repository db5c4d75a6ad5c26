// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/description.h"

namespace poteri {

// The marker of an item given by its index, "#4": a bare number is a
// cross-section's value, never an index.
inline constexpr char kIndexMark = '#';

// The item of the option's list that the value names, counted from 0:
// - "#N" is the item of index N;
// - a cross-section is its value in mm², written with a point or a comma
//   ("16", "16,00", "2.5");
// - any other item is its index, or its name in any case, or the start of
//   one name only;
// - the number of phases is 1, 2 or 3.
// Raises ValueError, listing the items, for a value that names none.
int ItemOf(const Option& option, const std::vector<std::string>& items, std::string_view value);

// The items as a usage message lists them: "0,50; 0,75; ...".
std::string Listed(const std::vector<std::string>& items);

}  // namespace poteri
