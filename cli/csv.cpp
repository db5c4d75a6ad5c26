// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/csv.h"

namespace poteri::cli {

namespace {

// Splits CSV text into records and writes fields back as a line that reads back unchanged. ReadCsv
// drives a CsvReader whose single position moves forward through the text, and Next picks the
// quoted or the plain reading by each field's first character. An error string set by either
// reading ends the record there. The reader holds only a view, so the text must outlive it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class CsvReader {
 public:
  explicit CsvReader(std::string_view text) : text_(text) {
    if (text_.starts_with(kByteOrderMark))
      pos_ = kByteOrderMark.size();
  }

  bool AtEnd() const { return pos_ >= text_.size(); }
  // A lone CR ends a line as well, not only LF and CRLF.
  bool AtLineEnd() const { return !AtEnd() && (text_[pos_] == '\n' || text_[pos_] == '\r'); }

  void SkipLineEnd() {
    if (text_.substr(pos_).starts_with("\r\n")) {
      pos_ += 2;
    } else if (AtLineEnd()) {
      ++pos_;
    }
  }

  CsvRecord Next() {
    CsvRecord record;
    while (true) {
      const bool quoted = !AtEnd() && text_[pos_] == '"';
      // The field is stored before the error is tested, so a malformed record's last field is the
      // part read up to the fault.
      record.fields.push_back(quoted ? Quoted(record.error) : Plain(record.error));
      if (!record.error.empty()) {
        SkipRestOfLine();
        return record;
      }
      if (AtEnd())
        return record;
      if (text_[pos_] != ',') {
        SkipLineEnd();
        return record;
      }
      // Going round again after a comma gives "a," a second, empty field even at the end of the
      // text.
      ++pos_;
    }
  }

 private:
  std::string Plain(std::string& error) {
    std::string field;
    while (!AtEnd() && text_[pos_] != ',' && !AtLineEnd()) {
      if (text_[pos_] == '"') {
        error = "a quote inside a field that does not start with one";
        return field;
      }
      field += text_[pos_++];
    }
    return field;
  }

  std::string Quoted(std::string& error) {
    std::string field;
    ++pos_;
    while (true) {
      if (AtEnd()) {
        error = "a quoted field is not closed";
        return field;
      }
      const char c = text_[pos_++];
      if (c != '"') {
        // Commas and line breaks are ordinary text here; only a quote can end the field. "a""b" in
        // quotes reads as a"b.
        field += c;
      } else if (!AtEnd() && text_[pos_] == '"') {
        field += '"';
        ++pos_;
      } else {
        break;
      }
    }
    if (!AtEnd() && text_[pos_] != ',' && !AtLineEnd()) {
      error = "text after the closing quote of a field";
    }
    return field;
  }

  // Stops at the first line break even if it was meant to lie inside quotes, so reading resumes on
  // the next physical line.
  void SkipRestOfLine() {
    while (!AtEnd() && !AtLineEnd()) ++pos_;
    SkipLineEnd();
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// A field starting with the byte-order mark is quoted too: bare at the start
// of a text, the reader would take the mark for the text's own and drop it.
std::string CsvField(std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos &&
      !field.starts_with(kByteOrderMark))
    return std::string(field);
  std::string quoted = "\"";
  for (char c : field) {
    // Doubles an inner quote, the form Quoted turns back into one.
    if (c == '"')
      quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

}  // namespace

std::vector<CsvRecord> ReadCsv(std::string_view text) {
  std::vector<CsvRecord> records;
  CsvReader reader(text);
  while (!reader.AtEnd()) {
    if (reader.AtLineEnd()) {
      reader.SkipLineEnd();
      continue;
    }
    records.push_back(reader.Next());
  }
  return records;
}

std::string CsvLine(const std::vector<std::string>& fields) {
  // A lone empty field written bare is an empty line, which the reader skips.
  if (fields.size() == 1 && fields.front().empty())
    return "\"\"";
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0)
      line += ',';
    line += CsvField(fields[i]);
  }
  return line;
}

}  // namespace poteri::cli
