// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt_platform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include "app/about.h"
#include "form/utf8.h"

namespace poteri::app {

void QtPlatform::ShowError(const std::string& text) {
  // A pasted text's control characters are shown, not dropped unseen.
  QMessageBox box(QMessageBox::Critical, title_, QString::fromStdString(EscapeControls(text)),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void QtPlatform::OpenUrl(const std::string& url) {
  // The desktop's answer is not looked at: a browser that fails to start
  // changes nothing in the calculator.
  QDesktopServices::openUrl(DesktopAddress(QString::fromStdString(url)));
}

QString ApplicationTitle(const QString& executablePath) {
  const QString name = QFileInfo(executablePath).fileName();
  const QString stem = name.left(name.indexOf(u'.'));
  return stem.left(1) + stem.mid(1).toLower();
}

}  // namespace poteri::app
