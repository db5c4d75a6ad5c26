// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "app/appearance.h"
#include "app/main_window.h"
#include "app/qt_platform.h"
#include "app/startup_trace.h"
#include "app/translations.h"
#include "calc/tabs.h"

namespace poteri::app {

namespace {

constexpr std::string_view kVersion = POTERI_VERSION;

// Delay in milliseconds between typed characters that still belong to one
// search of an open list.
constexpr int kListSearchInterval = 500;

}  // namespace

bool SaveScreenshots(MainWindow& window, Form& form, const QString& folder) {
  if (!QDir().mkpath(folder))
    return false;
  form.Activate();
  QTabWidget& pages = window.PageControl();
  bool saved = true;
  for (int page = 0; page < pages.count(); ++page) {
    pages.setCurrentIndex(page);
    QCoreApplication::processEvents();
    const std::string name(Tabs()[page].screenshot);
    const QString file = QDir(folder).filePath(QString::fromStdString(name));
    saved = window.grab().save(file) && saved;
    MarkStartup(name.c_str());
  }
  pages.setCurrentIndex(0);
  return saved;
}

int Run(int argc, char** argv) {
  MarkStartup("main");
  QApplication app(argc, argv);
  MarkStartup("application");
  QStringList arguments = QApplication::arguments().mid(1);
  QString screenshotFolder;
  if (arguments.size() == 2 && arguments[0] == QStringLiteral("--screenshot")) {
    screenshotFolder = arguments[1];
  } else if (!arguments.isEmpty()) {
    std::fprintf(stderr, "usage: poteri [--screenshot FOLDER] (see poteri --help)\n");
    return 2;
  }

  InstallRussianQtTexts(app);
  QApplication::setApplicationVersion(QString::fromLatin1(kVersion.data()));
  // Lets a Wayland desktop find the window's entry, and with it the icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.poteri"));
  QApplication::setWindowIcon(ProgramIcon());
  QApplication::setKeyboardInputInterval(kListSearchInterval);
  MarkStartup("icon");
  LoadFonts();
  QApplication::setFont(WindowFont());
  MarkStartup("fonts");

  QtPlatform platform(ApplicationTitle(QApplication::applicationFilePath()));
  TrySetStyle(app, kStyleName, platform);
  MarkStartup("style");

  // A description that names a field of another tab, or misses one, stops
  // the program here rather than at the first sheet.
  Tabs();
  const std::unique_ptr<TForm2> form = NewForm();
  form->SetPlatform(&platform);
  MarkStartup("form");
  // Screenshots show every page; a user sees the first one first.
  MainWindow window(*form, screenshotFolder.isEmpty() ? MainWindow::PageBuilding::WhenFirstShown
                                                      : MainWindow::PageBuilding::AllAtOnce);
  MarkStartup("window");
  window.Centre();
  WatchFirstFrame(window);
  window.show();
  MarkStartup("shown");

  if (!screenshotFolder.isEmpty()) {
    QTimer::singleShot(0, &window, [&] {
      QApplication::exit(SaveScreenshots(window, *form, screenshotFolder) ? 0 : 1);
    });
  }
  const int status = QApplication::exec();
  MarkStartup("event loop left");
  return status;
}

}  // namespace poteri::app
