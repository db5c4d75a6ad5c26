// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace poteri::pdf {

// What a PDF reader lists as the document's properties.
struct DocumentInfo {
  QString title;
  QString author;
  QString subject;
  QString creator;
};

// Passes a PDF through to its device and keeps its end, so that once the
// writer is done an update can give the document an information dictionary
// with its author and subject, which Qt's writer has no setting for.
class InfoAppender : public QIODevice {
 public:
  explicit InfoAppender(QIODevice& target);

  // Appends the update that points the document at the information; false
  // when the document's end is not as the writer leaves it, or the write
  // fails.
  bool Append(const DocumentInfo& info);

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override;

 private:
  QIODevice& target_;
  qint64 written_ = 0;
  QByteArray tail_;  // the last bytes written
};

}  // namespace poteri::pdf
