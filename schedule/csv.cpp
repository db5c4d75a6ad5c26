// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/csv.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "schedule/schedule_error.h"

namespace poteri {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kPieceSize = 1 << 16;
constexpr int kEnd = -1;

// A field starting with the byte-order mark is quoted too: bare at the start
// of a text, the reader would take the mark for the text's own and drop it.
void AppendField(std::string& line, std::string_view field) {
  if (field.find_first_of(",;\"\r\n") == std::string_view::npos &&
      !field.starts_with(kByteOrderMark)) {
    line += field;
    return;
  }
  line += '"';
  for (char c : field) {
    if (c == '"')
      line += '"';
    line += c;
  }
  line += '"';
}

}  // namespace

std::size_t TextSource::Read(char* buffer, std::size_t size) {
  const std::size_t count = std::min({size, piece_, text_.size()});
  std::memcpy(buffer, text_.data(), count);
  text_.remove_prefix(count);
  return count;
}

std::size_t DescriptorSource::Read(char* buffer, std::size_t size) {
  while (true) {
    const ssize_t got = read(descriptor_, buffer, size);
    if (got >= 0)
      return static_cast<std::size_t>(got);
    if (errno != EINTR)
      throw ScheduleError("cannot read " + name_ + ": " + std::strerror(errno));
  }
}

CsvReader::CsvReader(ByteSource& source) : source_(source) {}

int CsvReader::Peek() {
  if (pos_ == buffer_.size()) {
    if (ended_)
      return kEnd;
    buffer_.resize(kPieceSize);
    buffer_.resize(source_.Read(buffer_.data(), buffer_.size()));
    pos_ = 0;
    if (buffer_.empty()) {
      ended_ = true;
      return kEnd;
    }
  }
  return static_cast<unsigned char>(buffer_[pos_]);
}

void CsvReader::TooLong() const {
  throw ScheduleError("line " + std::to_string(recordLine_) + " is longer than 1 MiB" +
                      (inQuotes_ ? ": a quote opens a field there and is not closed" : ""));
}

// Counts the lines as it goes; a record too long to be a schedule's row,
// such as that of a file that never ends, stops the reading.
void CsvReader::Take() {
  const char c = buffer_[pos_++];
  if (++recordBytes_ > kMaxRecordBytes)
    TooLong();
  if (text_)
    *text_ += c;
  if (c == '\n' || (c == '\r' && Peek() != '\n'))
    ++line_;
}

bool CsvReader::AtLineEnd() {
  const int c = Peek();
  return c == '\n' || c == '\r';
}

void CsvReader::SkipLineEnd() {
  if (Peek() == '\r')
    Take();
  if (Peek() == '\n')
    Take();
}

void CsvReader::SkipRestOfLine() {
  while (Peek() != kEnd && !AtLineEnd()) Take();
  SkipLineEnd();
}

bool CsvReader::IsSeparator(int c) const {
  return separator_ == 0 ? c == ',' || c == ';' : c == separator_;
}

std::string CsvReader::Plain(std::string& error) {
  std::string field;
  for (int c = Peek(); c != kEnd && c != '\n' && c != '\r' && !IsSeparator(c); c = Peek()) {
    if (c == '"') {
      error = kQuoteInsideField;
      return field;
    }
    // The bytes up to the next that ends the field or is a quote, at once.
    const std::size_t end = std::min(buffer_.find_first_of(",;\"\r\n", pos_), buffer_.size());
    const std::size_t length = std::max<std::size_t>(end - pos_, 1);
    if (recordBytes_ + length > kMaxRecordBytes)
      TooLong();
    field.append(buffer_, pos_, length);
    if (text_)
      text_->append(buffer_, pos_, length);
    pos_ += length;
    recordBytes_ += length;
  }
  return field;
}

std::string CsvReader::Quoted(std::string& error) {
  std::string field;
  inQuotes_ = true;
  Take();
  while (true) {
    const int c = Peek();
    if (c == kEnd) {
      error = kQuoteNotClosed;
      break;
    }
    Take();
    if (c != '"') {
      field += static_cast<char>(c);
    } else if (Peek() == '"') {
      field += '"';
      Take();
    } else {
      const int next = Peek();
      if (next != kEnd && next != '\n' && next != '\r' && !IsSeparator(next))
        error = kTextAfterQuote;
      break;
    }
  }
  inQuotes_ = false;
  return field;
}

// The mark is looked for in the first three bytes however the text comes in
// pieces; bytes that are not the mark are the text's own.
void CsvReader::SkipByteOrderMark() {
  char start[3];
  std::size_t got = 0;
  while (got < sizeof start) {
    const std::size_t read = source_.Read(start + got, sizeof start - got);
    if (read == 0) {
      ended_ = true;
      break;
    }
    got += read;
  }
  const std::string_view head(start, got);
  buffer_ = head == kByteOrderMark ? std::string() : std::string(head);
  pos_ = 0;
}

bool CsvReader::Next(CsvRecord& record) {
  if (first_) {
    first_ = false;
    SkipByteOrderMark();
  }
  for (recordBytes_ = 0; AtLineEnd(); recordBytes_ = 0) SkipLineEnd();
  if (Peek() == kEnd)
    return false;

  record.fields.clear();
  record.count = 0;
  record.error.clear();
  record.text.clear();
  text_ = keepText_ ? &record.text : nullptr;
  record.line = recordLine_ = line_;
  while (true) {
    std::string field = Peek() == '"' ? Quoted(record.error) : Plain(record.error);
    if (record.count++ < keep_)
      record.fields.push_back(std::move(field));
    if (!record.error.empty()) {
      SkipRestOfLine();
      break;
    }
    const int c = Peek();
    if (c == kEnd)
      break;
    if (!IsSeparator(c)) {
      SkipLineEnd();
      break;
    }
    // The first separator met outside quotes is the text's.
    separator_ = static_cast<char>(c);
    Take();
  }
  text_ = nullptr;
  while (record.text.ends_with('\n') || record.text.ends_with('\r')) record.text.pop_back();
  // A first record without a separator leaves the text's to be a comma.
  if (separator_ == 0)
    separator_ = ',';
  return true;
}

std::vector<CsvRecord> ReadCsv(std::string_view text) {
  TextSource source(text);
  CsvReader reader(source);
  std::vector<CsvRecord> records;
  CsvRecord record;
  while (reader.Next(record)) records.push_back(record);
  return records;
}

std::string CsvLine(const std::vector<std::string>& fields, char separator) {
  // A lone empty field written bare is an empty line, which the reader skips.
  if (fields.size() == 1 && fields.front().empty())
    return "\"\"";
  std::size_t size = fields.size();
  for (const std::string& field : fields) size += field.size() + 2;
  std::string line;
  line.reserve(size);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0)
      line += separator;
    AppendField(line, fields[i]);
  }
  return line;
}

}  // namespace poteri
