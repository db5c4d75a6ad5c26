// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/journal/journal_log.h"

#include <QByteArrayView>
#include <QCryptographicHash>
#include <algorithm>
#include <charconv>

namespace poteri::app {

namespace {

// Writes a journal's edits as text records and plays them back over a snapshot. LogHeader and
// LogRecord write the layout that Replayed reads, so a change on one side needs the same on the
// other: a first line of magic and hash, then for each record a line of four numbers, the rows,
// sixteen hash digits and a line break. Replayed stops quietly at the first record that is cut or
// does not match its hash, but fails on a whole one that does not fit the rows. Until the final
// text is built, rows are views into the snapshot and the log.
constexpr std::string_view kMagic = "poteri-journal-log 1 ";
constexpr std::size_t kRecordHashLength = 16;  // hexadecimal digits

// Gives 64 lowercase hexadecimal digits: the header keeps them all, a record the first
// kRecordHashLength.
QByteArray Hash(std::string_view bytes) {
  return QCryptographicHash::hash(
             QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
             QCryptographicHash::Sha256)
      .toHex();
}

// The view borrows the array's bytes. A temporary passed here lives to the end of the full
// expression, which is long enough for the comparisons in Replayed.
std::string_view View(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// The lines of a text the journal wrote, each without its end. A field
// that holds a line break or a quote is in quotes, its quotes doubled, so a
// line ends at the first line break outside them. Nothing for a text whose
// last line has no end.
std::optional<std::vector<std::string_view>> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      // A doubled quote flips this twice and so leaves it as it was: in "a""b" the text stays
      // quoted up to the last quote.
      quoted = !quoted;
    } else if (text[i] == '\n' && !quoted) {
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  // An unclosed quote ends here too, since the breaks after it end no line. An empty text passes,
  // with no lines.
  if (start != text.size())
    return std::nullopt;
  return lines;
}

// A record's first line: where its rows go, how many it replaces and gives,
// and the bytes of those it gives.
struct Splice {
  std::size_t at = 0;
  std::size_t removed = 0;
  std::size_t count = 0;
  std::size_t bytes = 0;
};

std::optional<Splice> SpliceOf(std::string_view line) {
  Splice splice;
  const char* at = line.data();
  const char* end = line.data() + line.size();
  for (std::size_t* number : {&splice.at, &splice.removed, &splice.count, &splice.bytes}) {
    // A single space stands before each number but the first.
    if (number != &splice.at) {
      if (at == end || *at != ' ')
        return std::nullopt;
      ++at;
    }
    // For an unsigned number from_chars takes no sign or leading space and reports overflow, so
    // each of these refuses the line. "3 1 2 40" reads as at 3, removed 1, count 2, bytes 40.
    const auto [next, error] = std::from_chars(at, end, *number);
    if (error != std::errc() || next == at)
      return std::nullopt;
    at = next;
  }
  if (at != end)
    return std::nullopt;
  return splice;
}

// Replaces rows [at, at + removed) with the given ones.
void Apply(std::vector<std::string_view>& rows, std::size_t at, std::size_t removed,
           const std::vector<std::string_view>& given) {
  // Overwrites as many rows as both sides have, then erases or inserts the difference: 3 removed
  // and 1 given overwrites one row and erases two. The caller must have checked that at + removed
  // lies within rows.
  const std::size_t common = std::min(removed, given.size());
  std::copy_n(given.begin(), common, rows.begin() + static_cast<std::ptrdiff_t>(at));
  const auto rest = rows.begin() + static_cast<std::ptrdiff_t>(at + common);
  if (removed > common)
    rows.erase(rest, rest + static_cast<std::ptrdiff_t>(removed - common));
  else
    rows.insert(rest, given.begin() + static_cast<std::ptrdiff_t>(common), given.end());
}

}  // namespace

QByteArray LogHeader(std::string_view snapshot) {
  return QByteArray(kMagic.data(), static_cast<qsizetype>(kMagic.size())) + Hash(snapshot) + '\n';
}

QByteArray LogRecord(std::size_t at, std::size_t removed, const std::vector<std::string>& lines) {
  std::string payload;
  for (const std::string& line : lines) {
    // The byte count includes each line's break: "a" and "bc" make 5 bytes.
    payload += line;
    payload += '\n';
  }
  const std::string head = std::to_string(at) + ' ' + std::to_string(removed) + ' ' +
                           std::to_string(lines.size()) + ' ' + std::to_string(payload.size()) +
                           '\n';
  QByteArray record;
  record.reserve(static_cast<qsizetype>(head.size() + payload.size() + kRecordHashLength + 1));
  record.append(head.data(), static_cast<qsizetype>(head.size()));
  record.append(payload.data(), static_cast<qsizetype>(payload.size()));
  // The hash covers the line of numbers as well as the rows, so a changed count is caught too.
  record.append(Hash(head + payload).left(kRecordHashLength));
  record.append('\n');
  return record;
}

std::optional<std::string> Replayed(std::string_view snapshot, std::string_view log,
                                    text::Message& failure) {
  const std::size_t headerEnd = log.find('\n');
  if (headerEnd == std::string_view::npos || !log.starts_with(kMagic)) {
    failure = text::Message(text::Key::RecoveryLogDamaged);
    return std::nullopt;
  }
  // Compared before the snapshot is split into lines, so with another snapshot's log even one that
  // would not split comes back as it is.
  if (log.substr(kMagic.size(), headerEnd - kMagic.size()) != View(Hash(snapshot)))
    return std::string(snapshot);
  std::optional<std::vector<std::string_view>> rows = LinesOf(snapshot);
  if (!rows || rows->empty()) {
    failure = text::Message(text::Key::RecoverySnapshotCut);
    return std::nullopt;
  }
  // The heading line is set aside so that row 0 of a record is the first row below it.
  const std::string_view header = rows->front();
  rows->erase(rows->begin());

  for (std::size_t at = headerEnd + 1; at < log.size();) {
    const std::size_t lineEnd = log.find('\n', at);
    if (lineEnd == std::string_view::npos)
      break;
    const std::optional<Splice> splice = SpliceOf(log.substr(at, lineEnd - at));
    // The byte count is held against what is left before it is subtracted; adding it up instead
    // could overflow on a huge number.
    if (!splice || splice->bytes > log.size() - lineEnd - 1 ||
        log.size() - lineEnd - 1 - splice->bytes < kRecordHashLength + 1)
      break;
    const std::string_view whole = log.substr(at, lineEnd + 1 - at + splice->bytes);
    const std::string_view payload = whole.substr(lineEnd + 1 - at);
    const std::string_view hash = log.substr(at + whole.size(), kRecordHashLength + 1);
    if (hash != View(Hash(whole).left(kRecordHashLength) + '\n'))
      break;
    const std::optional<std::vector<std::string_view>> given = LinesOf(payload);
    // The position is checked first so that the subtraction after it cannot wrap. A position equal
    // to the row count is allowed and appends.
    if (!given || given->size() != splice->count || splice->at > rows->size() ||
        splice->removed > rows->size() - splice->at) {
      failure = text::Message(text::Key::RecoveryEditMisfits);
      return std::nullopt;
    }
    Apply(*rows, splice->at, splice->removed, *given);
    at += whole.size() + hash.size();
  }

  std::string text;
  std::size_t size = header.size() + 1;
  for (std::string_view row : *rows) size += row.size() + 1;
  text.reserve(size);
  text += header;
  text += '\n';
  for (std::string_view row : *rows) {
    text += row;
    text += '\n';
  }
  return text;
}

}  // namespace poteri::app
