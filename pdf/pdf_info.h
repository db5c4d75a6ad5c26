// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QString>

namespace poteri::pdf {

// What a PDF reader lists as the document's properties.
struct DocumentInfo {
  QString title;
  QString author;
  QString subject;
  QString creator;
  QDateTime created;
};

// Passes a PDF through to its device in large writes, the writer's many
// small ones gathered, and keeps its end, so that once the writer is done an
// update can give the document an information dictionary with its author,
// subject and date, which Qt's writer has no setting for. Once a write to the
// device fails, nothing more is written and Failed() says so.
class InfoAppender : public QIODevice {
 public:
  explicit InfoAppender(QIODevice& target);

  // Appends the update that points the document at the information and
  // writes out what is gathered; false when the document's end is not as the
  // writer leaves it, or a write fails.
  bool Append(const DocumentInfo& info);

  bool Failed() const { return failed_; }
  // The system's reason for the write that failed, such as "File too
  // large", or empty where it gave none.
  QString Reason() const;

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override;

 private:
  // Writes all that is gathered but its last `keep` bytes.
  bool Pass(qsizetype keep);

  QIODevice& target_;
  qint64 written_ = 0;   // bytes the writer gave
  QByteArray gathered_;  // not yet written: at least the document's last bytes
  bool failed_ = false;
  int error_ = 0;  // errno of the write that failed
};

// A date as a PDF's information dictionary gives it: D:YYYYMMDDHHmmSS+HH'mm'.
QByteArray PdfDate(const QDateTime& date);

}  // namespace poteri::pdf
