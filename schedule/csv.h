// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace poteri {

// The longest record a CSV text may hold, in bytes: far past any row of a
// schedule, and short of what would make a file that never ends fill memory.
inline constexpr std::size_t kMaxRecordBytes = std::size_t{1} << 20;

// Where a CSV text comes from, a piece at a time.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Copies the next bytes into buffer, at most size of them; returns 0 at
  // the end. Raises ScheduleError when the text cannot be read.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// A text in memory, given out in pieces of at most the given size.
class TextSource : public ByteSource {
 public:
  explicit TextSource(std::string_view text,
                      std::size_t piece = std::numeric_limits<std::size_t>::max())
      : text_(text), piece_(piece) {}
  std::size_t Read(char* buffer, std::size_t size) override;

 private:
  std::string_view text_;
  std::size_t piece_;
};

// An open file descriptor, read as it comes; the name is for messages.
class DescriptorSource : public ByteSource {
 public:
  DescriptorSource(int descriptor, std::string name)
      : descriptor_(descriptor), name_(std::move(name)) {}
  std::size_t Read(char* buffer, std::size_t size) override;

 private:
  int descriptor_;
  std::string name_;
};

// One record of a CSV text: its fields, or why it could not be read.
struct CsvRecord {
  std::vector<std::string> fields;  // the first ones, as many as the reader keeps
  std::size_t count = 0;            // how many fields it has, kept or not
  std::string error;
  std::size_t line = 0;  // the line it starts on, counted from 1
  // The record as written, without its line end, when the reader keeps it.
  std::string text;
};

// Why a record could not be read, as its error says.
inline constexpr std::string_view kQuoteInsideField =
    "a quote inside a field that does not start with one";
inline constexpr std::string_view kQuoteNotClosed = "a quoted field is not closed";
inline constexpr std::string_view kTextAfterQuote = "text after the closing quote of a field";

// Reads records: fields separated by "," or ";", whichever comes first
// outside quotes in the first record ("," when it has neither); fields in
// double quotes may hold separators, line breaks and doubled quotes; lines end
// in LF, CRLF or CR; a leading UTF-8 byte-order mark and empty lines are
// skipped. A malformed record keeps the fields read before the fault and
// names it; the next line starts afresh. Reads only as much of the source as
// the record needs.
class CsvReader {
 public:
  explicit CsvReader(ByteSource& source);

  // The next record; false at the end of the text. Raises ScheduleError for a
  // record longer than kMaxRecordBytes.
  bool Next(CsvRecord& record);

  // Fields past this many are counted, not kept.
  void KeepFields(std::size_t count) { keep_ = count; }
  // Whether each record keeps its text as written, for a reader that shows
  // a malformed record whole.
  void KeepText(bool keep) { keepText_ = keep; }
  // The separator, known once the first record is read.
  char Separator() const { return separator_ == 0 ? ',' : separator_; }

 private:
  // The next byte, or -1 at the end of the text.
  int Peek();
  // Moves past the byte Peek gave.
  void Take();
  [[noreturn]] void TooLong() const;
  bool AtLineEnd();
  void SkipLineEnd();
  void SkipRestOfLine();
  void SkipByteOrderMark();
  bool IsSeparator(int c) const;
  std::string Plain(std::string& error);
  std::string Quoted(std::string& error);

  ByteSource& source_;
  std::string buffer_;
  std::size_t pos_ = 0;
  bool ended_ = false;
  bool first_ = true;
  char separator_ = 0;  // 0 while the first record is read
  std::size_t line_ = 1;
  std::size_t recordLine_ = 1;
  std::size_t recordBytes_ = 0;
  bool inQuotes_ = false;
  std::size_t keep_ = std::numeric_limits<std::size_t>::max();
  bool keepText_ = false;
  std::string* text_ = nullptr;  // the record's text while it is read and kept
};

// Every record of a text.
std::vector<CsvRecord> ReadCsv(std::string_view text);

// One record as a line that reads back as the same record: each field quoted
// when it holds a separator of either kind, a quote or a line break or starts
// with the byte-order mark, and a lone empty field written as "".
std::string CsvLine(const std::vector<std::string>& fields, char separator = ',');

}  // namespace poteri
