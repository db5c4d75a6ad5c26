// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/utf8.h"

#include <algorithm>

namespace poteri {

namespace {

// The top two bits of a continuation byte are 10: 0xBF & 0xC0 is 0x80, while ASCII gives 0x00 or
// 0x40 and a lead byte 0xC0.
bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

bool IsScalarValue(char32_t cp) {
  return cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

// The code point of a sequence already known to be well-formed.
char32_t Decode(std::string_view sequence) {
  const auto lead = static_cast<unsigned char>(sequence[0]);
  if (sequence.size() == 1)
    return lead;
  // The shift leaves only the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four. E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
  char32_t cp = lead & (0x7F >> sequence.size());
  for (std::size_t i = 1; i < sequence.size(); ++i)
    cp = (cp << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
  return cp;
}

}  // namespace

std::size_t SequenceLength(std::string_view text) {
  // The first byte is read unchecked, so text must not be empty; ToUtf32 tests that before each
  // call.
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80)
    return 1;
  // The lead byte gives the length; the smallest code point each length may
  // carry rules out overlong forms.
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  // The size test comes before the tail is cut, since substr would quietly return a shorter tail
  // and a truncated sequence could pass.
  if (length == 0 || lead > 0xF4 || text.size() < length)
    return 0;
  const auto tail = text.substr(1, length - 1);
  if (!std::ranges::all_of(tail, [](char c) { return IsContinuation(c); }))
    return 0;
  const char32_t min = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0x80;
  // E0 9F BF decodes to 0x7FF, below 0x800, and is refused as overlong; F4 90 80 80 decodes to
  // 0x110000 and fails IsScalarValue.
  const char32_t cp = Decode(text.substr(0, length));
  return cp < min || !IsScalarValue(cp) ? 0 : length;
}

std::u32string ToUtf32(std::string_view utf8) {
  std::u32string out;
  while (!utf8.empty()) {
    const std::size_t length = SequenceLength(utf8);
    out += length == 0 ? kReplacementCharacter : Decode(utf8.substr(0, length));
    // A malformed start drops one byte, so the loop always advances and the next byte gets its own
    // try: E2 82 41 gives U+FFFD twice, then "A".
    utf8.remove_prefix(std::max<std::size_t>(length, 1));
  }
  return out;
}

std::string ToUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t cp : text) {
    // The replacement is below 0x10000 and so takes the three-byte branch.
    if (!IsScalarValue(cp))
      cp = kReplacementCharacter;
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      // U+00E9 gives C3 from its upper bits and A9 from its low six.
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

std::size_t Width(std::string_view utf8) {
  // Stray continuation bytes count as nothing here, though ToUtf32 yields a U+FFFD for each, so
  // the two counts can differ on malformed text.
  return std::ranges::count_if(utf8, [](char c) { return !IsContinuation(c); });
}

std::string EscapeControls(std::string_view utf8) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the test for below 0x20.
    const auto byte = static_cast<unsigned char>(utf8[i]);
    // U+0080 to U+009F are C2 80 to C2 9F in UTF-8.
    const bool c1 = byte == 0xC2 && i + 1 < utf8.size() &&
                    static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(utf8[i + 1]) <= 0x9F;
    if (byte < 0x20 || byte == 0x7F) {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    } else if (c1) {
      const auto code = static_cast<unsigned char>(utf8[++i]);
      shown += "\\u00";
      shown += kHex[code >> 4];
      shown += kHex[code & 0xF];
    } else {
      shown += utf8[i];
    }
  }
  return shown;
}

}  // namespace poteri
