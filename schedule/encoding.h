// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "schedule/csv.h"

namespace poteri {

// Whether every byte of the text belongs to a well-formed UTF-8 sequence.
bool IsUtf8(std::string_view text);

// A text in Windows-1251, the encoding Russian Windows spreadsheets save CSV
// in, as UTF-8; the one byte the encoding leaves unassigned becomes U+FFFD.
std::string FromWindows1251(std::string_view text);

// How the records of one schedule file are read: the whole file in one
// encoding, never some rows of each, since a Windows-1251 row may happen to
// be well-formed UTF-8 ("Р–2" reads as "Ж2"). The first record that is not
// plain ASCII decides: UTF-8 when it is well-formed UTF-8, Windows-1251
// otherwise.
class ScheduleEncoding {
 public:
  enum class Reading { Undecided, Utf8, Windows1251 };

  // The record's fields, and its text as written where the reader keeps it,
  // as UTF-8, read in the file's encoding. A record that
  // is not well-formed UTF-8 in a file the records before it showed to be
  // UTF-8 gets an error saying so, with U+FFFD for each byte out of place.
  // Returns true for the record that decided Windows-1251, which a reader
  // says once.
  bool Decode(CsvRecord& record);

  Reading Decided() const { return reading_; }

 private:
  Reading reading_ = Reading::Undecided;
  std::size_t decidedAt_ = 0;  // the line of the record that decided
};

}  // namespace poteri
