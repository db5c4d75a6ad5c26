// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sheet_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace poteri::app {

namespace {

const QString kFolderKey = QStringLiteral("sheets/folder");

QSettings Settings() {
  return QSettings(QStringLiteral("poteri"), QStringLiteral("poteri"));
}

QString DefaultFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The system names a documents folder whether or not it exists, so the home folder stands in for
  // a missing one.
  return QDir(documents).exists() ? documents : QDir::homePath();
}

}  // namespace

QString ProposedSheetPath(const QString& tabTitle, QDate today) {
  // A key never set reads as an empty string, which needs its own test below because QDir takes an
  // empty path for the current directory.
  QString folder = Settings().value(kFolderKey).toString();
  // A folder since removed or renamed is no place to propose.
  if (folder.isEmpty() || !QDir(folder).exists())
    folder = DefaultFolder();
  const QString name = tabTitle + u' ' + today.toString(Qt::ISODate) + QStringLiteral(".pdf");
  return QDir(folder).filePath(name);
}

void RememberSheetFolder(const QString& savedPath) {
  QSettings settings = Settings();
  // Expects the file's path, not its folder: /home/u/a.pdf stores /home/u.
  settings.setValue(kFolderKey, QFileInfo(savedPath).absolutePath());
}

}  // namespace poteri::app
