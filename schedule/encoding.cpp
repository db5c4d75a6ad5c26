// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/encoding.h"

#include <algorithm>

#include "form/utf8.h"

namespace poteri {

namespace {

// The code points of bytes 0x80-0xBF in Windows-1251, eight a row, the first
// byte of each row at its end; 0xC0-0xFF are А-я in order.
constexpr char16_t kUpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
};

constexpr char32_t kCyrillicA = U'А';

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// What a record out of step with its file's encoding is told.
std::string NotLikeTheFile(std::size_t decidedAt) {
  return "не в кодировке UTF-8, в которой файл прочитан по строке " + std::to_string(decidedAt) +
         "; сохраните весь файл в одной кодировке";
}

}  // namespace

bool IsUtf8(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = SequenceLength(text);
    if (length == 0)
      return false;
    text.remove_prefix(length);
  }
  return true;
}

std::string FromWindows1251(std::string_view text) {
  std::u32string decoded;
  decoded.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80)
      decoded += static_cast<char32_t>(byte);
    else if (byte < 0xC0)
      decoded += static_cast<char32_t>(kUpperHalf[byte - 0x80]);
    else
      decoded += kCyrillicA + (byte - 0xC0);
  }
  return ToUtf8(decoded);
}

bool ScheduleEncoding::Decode(CsvRecord& record) {
  // The fields, and the record as written where the reader keeps it.
  const auto every = [&record](bool (*test)(std::string_view)) {
    return test(record.text) &&
           std::all_of(record.fields.begin(), record.fields.end(),
                       [test](const std::string& field) { return test(field); });
  };
  const auto recode = [&record](auto recoded) {
    for (std::string& field : record.fields) field = recoded(field);
    record.text = recoded(record.text);
  };
  bool decided = false;
  if (reading_ == Reading::Undecided) {
    if (every(IsAscii))
      return false;
    reading_ = every(IsUtf8) ? Reading::Utf8 : Reading::Windows1251;
    decidedAt_ = record.line;
    decided = true;
  }
  if (reading_ == Reading::Windows1251) {
    recode([](std::string_view text) { return FromWindows1251(text); });
    return decided;
  }
  if (!every(IsUtf8)) {
    recode([](std::string_view text) { return ToUtf8(ToUtf32(text)); });
    if (record.error.empty())
      record.error = NotLikeTheFile(decidedAt_);
  }
  return false;
}

}  // namespace poteri
