// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/window/text.h"

#include <algorithm>

namespace poteri::win {

namespace {

// Reads window texts and converts positions between UTF-16 units and characters. Both conversions
// walk from the start, two units where PairAt finds a high surrogate followed by a low one and one
// unit otherwise, so an unpaired surrogate counts as a character.
bool IsHighSurrogate(wchar_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool PairAt(std::wstring_view text, std::size_t offset) {
  return offset + 1 < text.size() && IsHighSurrogate(text[offset]) &&
         IsLowSurrogate(text[offset + 1]);
}

}  // namespace

std::wstring WindowText(HWND window) {
  // The extra unit is for the terminator, which the resize drops.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::size_t CharactersBefore(std::wstring_view text, std::size_t utf16) {
  const std::size_t end = std::min(utf16, text.size());
  std::size_t characters = 0;
  // An offset inside a pair counts the whole pair: in "A", a pair, "B", offset 2 gives 2.
  for (std::size_t offset = 0; offset < end; ++characters) offset += PairAt(text, offset) ? 2 : 1;
  return characters;
}

std::size_t Utf16Offset(std::wstring_view text, std::size_t characters) {
  std::size_t offset = 0;
  for (std::size_t i = 0; i < characters && offset < text.size(); ++i)
    offset += PairAt(text, offset) ? 2 : 1;
  return offset;
}

}  // namespace poteri::win
