// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <cstddef>
#include <string_view>

namespace poteri::os {

// Whether the handle is a console's screen, which takes UTF-16 text rather
// than bytes in its code page.
bool IsConsole(HANDLE handle);

// Writes UTF-8 text to the console as UTF-16; the bytes of a character cut
// at the end are kept for the descriptor's next write. Returns how many bytes
// it took, the first megabyte of a longer text, or -1 with errno set.
std::ptrdiff_t WriteConsoleText(int descriptor, HANDLE console, const char* text, std::size_t size);

// How much of the text ends at a whole character: all of it, less a last
// sequence whose continuation bytes are still to come.
std::size_t WholeCharacters(std::string_view utf8);

}  // namespace poteri::os
