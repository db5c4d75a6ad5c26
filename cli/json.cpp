// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/json.h"

#include <charconv>

namespace poteri::cli {

namespace {

// Appends JSON to out_ through calls that return the writer and so can be chained. Keys, values
// and opening brackets first pass BeforeValue, which decides on the comma from afterKey_ and the
// empty_ stack. The Begin calls push onto that stack and the End calls pop it, so they must pair.
// Quote escapes text and uses Utf8Length to replace bytes that are not valid UTF-8.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the valid UTF-8 sequence that starts text, or 0.
std::size_t Utf8Length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // The text must not be empty; Quote's loop condition sees to that.
  const unsigned char lead = byte(0);
  if (lead < 0x80)
    return 1;
  // The lead byte gives the length; the smallest code point each length may
  // carry rules out overlong forms.
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4)
    return 0;
  const char32_t min = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0x80;
  if (text.size() < length)
    return 0;
  // Keeps the lead byte's payload bits. For E2 82 AC the mask is 0x0F, and cp goes from 0x2 to
  // 0x82 to 0x20AC.
  char32_t cp = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80)
      return 0;
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  return cp < min || cp > 0x10FFFF || surrogate ? 0 : length;
}

}  // namespace

void JsonWriter::BeforeValue() {
  // A value after its key follows the colon, so it takes no comma and leaves the container's state
  // alone.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!empty_.empty()) {
    if (!empty_.back())
      out_ += ',';
    empty_.back() = false;
  }
}

JsonWriter& JsonWriter::BeginObject() {
  BeforeValue();
  out_ += '{';
  empty_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  out_ += '}';
  empty_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  BeforeValue();
  out_ += '[';
  empty_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  out_ += ']';
  empty_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  BeforeValue();
  Quote(key);
  out_ += ':';
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
  BeforeValue();
  Quote(text);
  return *this;
}

JsonWriter& JsonWriter::Number(double value) {
  BeforeValue();
  // Enough room: the shortest form of a double takes at most 24 characters.
  char buffer[32];
  // The shortest text that reads back as the same double, in the C locale.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out_.append(buffer, end);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  out_ += "null";
  return *this;
}

void JsonWriter::Quote(std::string_view text) {
  out_ += '"';
  while (!text.empty()) {
    const unsigned char c = text[0];
    const std::size_t length = Utf8Length(text);
    if (length == 0) {
      out_ += kReplacement;
      // Drops one byte only, so a valid character right after a broken one is kept: C3 then "A"
      // gives U+FFFD and "A".
      text.remove_prefix(1);
      continue;
    }
    if (c == '"' || c == '\\') {
      out_ += '\\';
      out_ += static_cast<char>(c);
    } else if (c == '\n') {
      out_ += "\\n";
    } else if (c == '\t') {
      out_ += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      out_ += "\\u00";
      out_ += kHex[c >> 4];
      out_ += kHex[c & 0xF];
    } else {
      out_.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  out_ += '"';
}

}  // namespace poteri::cli
