// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/pdf_info.h"

#include <QRegularExpression>

namespace poteri::pdf {

namespace {

// Enough of a PDF's end to hold its trailer.
constexpr qsizetype kTail = 1024;

// A text string of PDF: UTF-16 with its byte order mark, in hexadecimal.
QByteArray PdfText(const QString& text) {
  QByteArray bytes("\xFE\xFF", 2);
  // Each UTF-16 unit goes high byte first, as the FE FF mark announces: "Л" (U+041B) comes out as
  // <feff041b>. A character outside the basic plane passes as its two surrogates, which UTF-16BE
  // expects.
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

InfoAppender::InfoAppender(QIODevice& target) : target_(target) {
  open(QIODevice::WriteOnly);
}

qint64 InfoAppender::writeData(const char* data, qint64 size) {
  const qint64 done = target_.write(data, size);
  // A short write counts as a failure, so the position and the tail advance only for blocks taken
  // whole.
  if (done != size)
    return -1;
  // The running count doubles as the file offset at which Append places its object, which holds
  // when the target was empty at the start.
  written_ += size;
  tail_.append(data, size);
  if (tail_.size() > kTail)
    tail_.remove(0, tail_.size() - kTail);
  return size;
}

bool InfoAppender::Append(const DocumentInfo& info) {
  const qint64 size = Number(tail_, R"(/Size (\d+))");
  const qint64 root = Number(tail_, R"(/Root (\d+) 0 R)");
  const qint64 previous = Number(tail_, R"(startxref\s+(\d+)\s+%%EOF\s*$)");
  // Objects are numbered from 0, so /Size is also the first free number: with /Size 12 the
  // information becomes object 12 and the new trailer says 13.
  if (size < 1 || root < 1 || previous < 0)
    return false;
  const qint64 object = written_;
  QByteArray update = QByteArray::number(size) + " 0 obj\n<<\n/Title " + PdfText(info.title) +
                      "\n/Author " + PdfText(info.author) + "\n/Subject " + PdfText(info.subject) +
                      "\n/Creator " + PdfText(info.creator) + "\n/Producer " +
                      PdfText(info.creator) + "\n>>\nendobj\n";
  const qint64 xref = object + update.size();
  // One subsection with a single entry. A cross-reference entry is exactly 20 bytes, hence the ten
  // padded digits and the space before the newline.
  update += "xref\n" + QByteArray::number(size) + " 1\n" +
            QByteArray::number(object).rightJustified(10, '0') + " 00000 n \n" +
            "trailer\n<<\n/Size " + QByteArray::number(size + 1) + "\n/Root " +
            QByteArray::number(root) + " 0 R\n/Info " + QByteArray::number(size) + " 0 R\n/Prev " +
            QByteArray::number(previous) + "\n>>\nstartxref\n" + QByteArray::number(xref) +
            "\n%%EOF\n";
  return write(update) == update.size();
}

}  // namespace poteri::pdf
