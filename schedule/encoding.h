// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace poteri {

// Whether every byte of the text belongs to a well-formed UTF-8 sequence.
bool IsUtf8(std::string_view text);

// A text in Windows-1251, the encoding Russian Windows spreadsheets save CSV
// in, as UTF-8; the one byte the encoding leaves unassigned becomes U+FFFD.
std::string FromWindows1251(std::string_view text);

}  // namespace poteri
