// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace poteri {

// What stands for a byte that starts no well-formed sequence.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';
inline constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence that starts text, or 0: an
// overlong form, a surrogate, a code point past U+10FFFF, a stray
// continuation byte and a sequence cut short are not well-formed.
std::size_t SequenceLength(std::string_view text);

// The code points of the text, each byte that starts no well-formed sequence
// read as U+FFFD; the form counts its carets and selections in these.
std::u32string ToUtf32(std::string_view utf8);

// The text in UTF-8; a value that is no Unicode scalar value is written as
// U+FFFD.
std::string ToUtf8(std::u32string_view text);

// How many columns the text takes on a terminal, one for each character: every
// byte but a continuation byte starts one.
std::size_t Width(std::string_view utf8);

// The text with each control character written as its escape: "\x1b" for
// one of ASCII's (newline and tab included) and DEL, "\u009b" for one of the
// range after it, so that shown on a terminal or in a message it can neither
// recolour, retitle nor move anything, and a reader sees it is there. Every
// other byte stays as it is.
std::string EscapeControls(std::string_view utf8);

}  // namespace poteri
