// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace poteri::app {

// Joins an address without a scheme to each candidate folder in turn and takes the first regular
// file, giving its canonical path with ".." and symbolic links resolved; QCoreApplication must
// exist first.
QUrl DesktopAddress(const QString& address) {
  const QUrl url(address);
  if (!url.scheme().isEmpty())
    return url;
  const QDir programs(QCoreApplication::applicationDirPath());
  for (const QString& folder : {QStringLiteral(POTERI_PAGES), QStringLiteral(".")}) {
    const QFileInfo page(programs.filePath(folder + u'/' + address));
    if (page.isFile())
      return QUrl::fromLocalFile(page.canonicalFilePath());
  }
  return {};
}

}  // namespace poteri::app
