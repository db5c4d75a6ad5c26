// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace poteri::cli {

// One line of a CSV text: its fields, or why it could not be read.
struct CsvRecord {
  std::vector<std::string> fields;
  std::string error;
};

// Reads comma-separated records: fields in double quotes may hold commas,
// line breaks and doubled quotes; lines end in LF or CRLF; a leading UTF-8
// byte-order mark and empty lines are skipped. A malformed record keeps the
// fields read before the fault and names it; the next line starts afresh.
std::vector<CsvRecord> ReadCsv(std::string_view text);

// One record as a line that reads back as the same record: each field quoted
// when it holds a comma, a quote or a line break or starts with the byte-order
// mark, and a lone empty field written as "".
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace poteri::cli
