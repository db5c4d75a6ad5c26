// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "text/language.h"

namespace poteri::text {

// A text of the window toolkit's own that its translations lack, by the
// toolkit's context and English text, in the language; nothing for a text
// the catalogue does not hold.
std::optional<std::string_view> ToolkitText(std::string_view context, std::string_view english,
                                            Language language);

// Every row, for the catalogue's checks.
struct ToolkitRow {
  std::string_view context;
  std::string_view english;
  std::string_view russian;
};
std::span<const ToolkitRow> ToolkitRows();

}  // namespace poteri::text
