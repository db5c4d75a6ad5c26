// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sheet/sheet_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/settings.h"

namespace poteri::app {

namespace {

// Proposing a path reads the folder kept under this key and saving a sheet writes it, so each
// proposal starts where the last saved sheet went.
const QString kFolderKey = QStringLiteral("sheets/folder");

QString DefaultFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QDir(documents).exists() ? documents : QDir::homePath();
}

}  // namespace

QString ProposedSheetPath(const QString& tabTitle, QDate today) {
  // The empty check matters on a first run: QDir takes an empty path for the current directory,
  // which would pass exists().
  QString folder = ProgramSettings().value(kFolderKey).toString();
  // A folder since removed or renamed is no place to propose.
  if (folder.isEmpty() || !QDir(folder).exists())
    folder = DefaultFolder();
  const QString name = tabTitle + u' ' + today.toString(Qt::ISODate) + QStringLiteral(".pdf");
  return QDir(folder).filePath(name);
}

void RememberSheetFolder(const QString& savedPath) {
  QSettings settings = ProgramSettings();
  // Only the folder is kept: "/home/u/a.pdf" stores "/home/u".
  settings.setValue(kFolderKey, QFileInfo(savedPath).absolutePath());
}

}  // namespace poteri::app
