// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/file_dialog.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

#include "app/qt_text.h"

namespace poteri::app {

namespace {

// The columns of the file system's model.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

// A file's size as the window writes it, in the largest unit of 1024 it
// holds one of, to a tenth ("3 Б", "2,0 КиБ"): Qt's Russian writes the units
// in Latin letters ("KiB") and any count of bytes "байты".
QString Size(qint64 bytes) {
  constexpr text::Key kUnits[] = {text::Key::FileSizeKibibytes, text::Key::FileSizeMebibytes,
                                  text::Key::FileSizeGibibytes, text::Key::FileSizeTebibytes};
  constexpr double kStep = 1024;
  if (bytes < kStep)
    return Tr(text::Key::FileSizeBytes, bytes);
  double size = static_cast<double>(bytes) / kStep;
  std::size_t unit = 0;
  while (size >= kStep && unit + 1 < std::size(kUnits)) {
    size /= kStep;
    ++unit;
  }
  return Tr(kUnits[unit], QLocale().toString(size, 'f', 1));
}

// The dialog's model of the file system, its sizes and dates written by the
// default locale, which is the window's.
class FilesInWindowLanguage : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    const int column = index.column();
    if (role != Qt::DisplayRole || !files || (column != kSizeColumn && column != kDateColumn))
      return QIdentityProxyModel::data(index, role);
    const QFileInfo info = files->fileInfo(mapToSource(index));
    if (column == kDateColumn)
      return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
    return info.isDir() ? QString() : Size(info.size());
  }
};

}  // namespace

void InWindowLanguage(QFileDialog& dialog) {
  dialog.setProxyModel(new FilesInWindowLanguage(&dialog));
}

}  // namespace poteri::app
