// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "os/windows_text.h"

namespace poteri::win {

// The form keeps its texts in UTF-8, the system in UTF-16.
inline std::wstring Wide(std::string_view utf8) {
  return os::Utf16(utf8);
}
using os::Utf8;

// The text of a window (a control's own, a box's message).
std::wstring WindowText(HWND window);

// A position in a text counted in UTF-16 units as characters (a pair of
// surrogates is one), and back: the controls count carets in the former, the
// form in the latter.
std::size_t CharactersBefore(std::wstring_view text, std::size_t utf16);
std::size_t Utf16Offset(std::wstring_view text, std::size_t characters);

}  // namespace poteri::win
