#include "startup.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <string_view>

#include "appearance.h"
#include "main_window.h"
#include "qt_platform.h"
#include "tform2.h"
#include "translations.h"

namespace poteri::app {

namespace {

constexpr std::string_view kVersion = POTERI_VERSION;

// Delay in milliseconds between typed characters that still belong to one
// search of an open list.
constexpr int kListSearchInterval = 500;

// The screenshot file of each tab page, in page order.
constexpr const char* kScreenshotFiles[] = {"dc.png", "ac.png", "selection.png"};

bool SaveScreenshots(MainWindow& window, Form& form, const QString& folder) {
  if (!QDir().mkpath(folder))
    return false;
  form.Activate();
  QTabWidget& pages = window.PageControl();
  bool saved = true;
  for (int page = 0; page < pages.count(); ++page) {
    pages.setCurrentIndex(page);
    QCoreApplication::processEvents();
    const QString file = QDir(folder).filePath(QString::fromLatin1(kScreenshotFiles[page]));
    saved = window.grab().save(file) && saved;
  }
  pages.setCurrentIndex(0);
  return saved;
}

}  // namespace

int Run(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("%s\n", kVersion.data());
    return 0;
  }

  QApplication app(argc, argv);
  QStringList arguments = QApplication::arguments().mid(1);
  QString screenshotFolder;
  if (arguments.size() == 2 && arguments[0] == QStringLiteral("--screenshot")) {
    screenshotFolder = arguments[1];
  } else if (!arguments.isEmpty()) {
    std::fprintf(stderr, "usage: poteri [--version | --screenshot FOLDER]\n");
    return 2;
  }

  InstallRussianQtTexts(app);
  QApplication::setApplicationVersion(QString::fromLatin1(kVersion.data()));
  QApplication::setWindowIcon(ProgramIcon());
  QApplication::setKeyboardInputInterval(kListSearchInterval);
  LoadFonts();
  QApplication::setFont(WindowFont());

  QtPlatform platform(ApplicationTitle(QApplication::applicationFilePath()));
  TrySetStyle(app, kStyleName, platform);

  TForm2 form;
  form.SetPlatform(&platform);
  MainWindow window(form);
  window.Centre();
  window.show();

  if (!screenshotFolder.isEmpty()) {
    QTimer::singleShot(0, &window, [&] {
      QApplication::exit(SaveScreenshots(window, form, screenshotFolder) ? 0 : 1);
    });
  }
  return QApplication::exec();
}

}  // namespace poteri::app
