// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt_platform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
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

namespace {

// A page that could not be shown is said, with where it is, so that it can
// be opened by hand; the calculator goes on as it was.
void TellNotOpened(const QString& title, const QUrl& address, const QString& why) {
  QMessageBox::warning(
      QApplication::activeWindow(), title,
      QStringLiteral("Не удалось открыть страницу %1: %2.")
          .arg(address.isLocalFile() ? address.toLocalFile() : address.toString(), why));
}

}  // namespace

void QtPlatform::OpenUrl(const std::string& url) {
  const QUrl address = DesktopAddress(QString::fromStdString(url));
#ifdef Q_OS_WIN
  if (!QDesktopServices::openUrl(address))
    TellNotOpened(title_, address, QStringLiteral("нет программы, чтобы её показать"));
#else
  // The desktop's opener is run here rather than by the toolkit, which only
  // says whether it started: one that finds no program to show the page ends
  // with a status other than 0.
  auto* opener = new QProcess(QApplication::instance());
  QObject::connect(opener, &QProcess::finished, opener,
                   [opener, address, title = title_](int status, QProcess::ExitStatus how) {
                     if (how != QProcess::NormalExit || status != 0) {
                       TellNotOpened(title, address,
                                     QStringLiteral("не нашлось программы, чтобы её показать "
                                                    "(xdg-open завершился с кодом %1)")
                                         .arg(status));
                     }
                     opener->deleteLater();
                   });
  QObject::connect(opener, &QProcess::errorOccurred, opener,
                   [opener, address, title = title_](QProcess::ProcessError error) {
                     if (error != QProcess::FailedToStart)
                       return;
                     TellNotOpened(title, address, QStringLiteral("нет программы xdg-open"));
                     opener->deleteLater();
                   });
  opener->start(QStringLiteral("xdg-open"), {address.toString()});
#endif
}

QString ApplicationTitle(const QString& executablePath) {
  const QString name = QFileInfo(executablePath).fileName();
  const QString stem = name.left(name.indexOf(u'.'));
  return stem.left(1) + stem.mid(1).toLower();
}

}  // namespace poteri::app
