// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/toolkit.h"

namespace poteri::text {

namespace {

// Keeps the toolkit's texts in a table built from toolkit.inc and finds them by a linear scan.
constexpr ToolkitRow kRows[] = {
#define POTERI_TOOLKIT_TEXT(context, english, russian) {context, english, russian},
#include "text/catalogue/toolkit.inc"
#undef POTERI_TOOLKIT_TEXT
};

}  // namespace

std::optional<std::string_view> ToolkitText(std::string_view context, std::string_view english,
                                            Language language) {
  for (const ToolkitRow& row : kRows) {
    // Context and English text must both match exactly, so the same English may have another
    // Russian text in another context; of equal rows the first wins.
    if (row.context != context || row.english != english)
      continue;
    switch (language) {
      case Language::Russian:
        return row.russian;
      case Language::English:
        return row.english;
    }
  }
  return std::nullopt;
}

std::span<const ToolkitRow> ToolkitRows() {
  return kRows;
}

}  // namespace poteri::text
