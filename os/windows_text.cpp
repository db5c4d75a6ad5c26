// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/windows_text.h"

#include <windows.h>

#include <limits>
#include <stdexcept>

namespace poteri::os {

namespace {

// Converts text between UTF-8 and UTF-16 in two passes: a call without a buffer returns the length
// needed, then a second fills a string of that size. The Windows calls count in int, so a size
// beyond int's maximum throws here instead of being cut by the cast.
int Length(std::size_t size) {
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    throw std::length_error("a text too long to convert");
  return static_cast<int>(size);
}

}  // namespace

std::wstring Utf16(std::string_view utf8) {
  // The conversion calls fail on a length of zero.
  if (utf8.empty())
    return {};
  const int size = Length(utf8.size());
  std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string Utf8(std::wstring_view utf16) {
  if (utf16.empty())
    return {};
  const int size = Length(utf16.size());
  std::string narrow(
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, narrow.data(),
                      static_cast<int>(narrow.size()), nullptr, nullptr);
  return narrow;
}

}  // namespace poteri::os
