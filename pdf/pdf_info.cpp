// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/pdf_info.h"

#include <QRegularExpression>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace poteri::pdf {

namespace {

// Enough of a PDF's end to hold its trailer.
constexpr qsizetype kTail = 1024;
// What is gathered before it is written: the writer's writes are of a few
// bytes each.
constexpr qsizetype kChunk = qsizetype{1} << 20;

// A text string of PDF: UTF-16 with its byte order mark, in hexadecimal.
QByteArray PdfText(const QString& text) {
  // The length is given because the mark is raw bytes. Every text begins with it, so "Б" (U+0411)
  // comes out as <feff0411> and an empty text as <feff>.
  QByteArray bytes("\xFE\xFF", 2);
  // High byte first, as the mark promises; a character outside the basic plane passes as its two
  // surrogates.
  for (const QChar c : text) {
    bytes += static_cast<char>(c.unicode() >> 8);
    bytes += static_cast<char>(c.unicode() & 0xFF);
  }
  return '<' + bytes.toHex() + '>';
}

// The number after a key of the trailer, or -1.
qint64 Number(const QByteArray& tail, const char* pattern) {
  const QRegularExpressionMatch match =
      QRegularExpression(QLatin1String(pattern)).match(QString::fromLatin1(tail));
  return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

}  // namespace

QByteArray PdfDate(const QDateTime& date) {
  const int offset = date.offsetFromUtc() / 60;
  // Split by absolute value, the sign being written apart: -210 minutes gives -03'30'.
  const int hours = std::abs(offset) / 60, minutes = std::abs(offset) % 60;
  return "D:" + date.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
         (offset < 0 ? '-' : '+') + QByteArray::number(hours).rightJustified(2, '0') + '\'' +
         QByteArray::number(minutes).rightJustified(2, '0') + '\'';
}

InfoAppender::InfoAppender(QIODevice& target) : target_(target) {
  open(QIODevice::WriteOnly);
  gathered_.reserve(kChunk + kTail);
}

qint64 InfoAppender::writeData(const char* data, qint64 size) {
  if (failed_)
    return -1;
  gathered_.append(data, size);
  written_ += size;
  // The tail stays behind at every pass, since Append reads the trailer from it. A failed pass
  // fails the write that set it off, though the bytes lost came from earlier ones too.
  if (gathered_.size() >= kChunk && !Pass(kTail))
    return -1;
  return size;
}

bool InfoAppender::Pass(qsizetype keep) {
  const qsizetype size = gathered_.size() - keep;
  if (failed_ || size <= 0)
    return !failed_;
  // Cleared so that an older error is not taken for this write's reason.
  errno = 0;
  // A short write counts as a failure too.
  if (target_.write(gathered_.constData(), size) != size) {
    error_ = errno;
    failed_ = true;
    return false;
  }
  gathered_.remove(0, size);
  return true;
}

QString InfoAppender::Reason() const {
  return error_ != 0 ? QString::fromLocal8Bit(std::strerror(error_)) : QString();
}

// To be called once the writer has finished, when the trailer is the last thing gathered.
bool InfoAppender::Append(const DocumentInfo& info) {
  const QByteArray tail = gathered_.right(kTail);
  const qint64 size = Number(tail, R"(/Size (\d+))");
  const qint64 root = Number(tail, R"(/Root (\d+) 0 R)");
  const qint64 previous = Number(tail, R"(startxref\s+(\d+)\s+%%EOF\s*$)");
  if (failed_ || size < 1 || root < 1 || previous < 0)
    return false;
  // The update begins right after the writer's last byte, so the count of bytes is its object's
  // offset.
  const qint64 object = written_;
  // The trailer's Size is one above the highest object number, so it is free for the new object:
  // with /Size 12 the dictionary becomes object 12 and the new Size 13.
  QByteArray update = QByteArray::number(size) + " 0 obj\n<<\n/Title " + PdfText(info.title) +
                      "\n/Author " + PdfText(info.author) + "\n/Subject " + PdfText(info.subject) +
                      "\n/Creator " + PdfText(info.creator) + "\n/Producer " +
                      PdfText(info.creator) + "\n/CreationDate (" + PdfDate(info.created) +
                      ")\n>>\nendobj\n";
  const qint64 xref = object + update.size();
  // A cross-reference entry is exactly 20 bytes, so the zero padding and the space before the line
  // break must stay.
  update += "xref\n" + QByteArray::number(size) + " 1\n" +
            QByteArray::number(object).rightJustified(10, '0') + " 00000 n \n" +
            "trailer\n<<\n/Size " + QByteArray::number(size + 1) + "\n/Root " +
            QByteArray::number(root) + " 0 R\n/Info " + QByteArray::number(size) + " 0 R\n/Prev " +
            QByteArray::number(previous) + "\n>>\nstartxref\n" + QByteArray::number(xref) +
            "\n%%EOF\n";
  gathered_ += update;
  return Pass(0);
}

}  // namespace poteri::pdf
