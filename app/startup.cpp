// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/journal/journal_files.h"
#include "app/journal/journal_recovery.h"
#include "app/journal/journal_window.h"
#include "app/look/appearance.h"
#include "app/main_window.h"
#include "app/qt_platform.h"
#include "app/startup_trace.h"
#include "app/translations.h"
#include "calc/tabs.h"

namespace poteri::app {

namespace {

constexpr std::string_view kVersion = POTERI_VERSION;

// The exit status of a window that cannot open or a picture that cannot be
// saved, as for a command that cannot run.
constexpr int kCannotRun = 2;

// Delay in milliseconds between typed characters that still belong to one
// search of an open list.
constexpr int kListSearchInterval = 500;

// Why a tab's picture could not be saved, or empty when it was.
QString SaveScreenshot(QWidget& window, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return file.errorString();
  if (!window.grab().save(&file, "PNG")) {
    file.cancelWriting();
    return QStringLiteral("the picture could not be written as PNG");
  }
  if (!file.commit())
    return file.errorString();
  return {};
}

// The file the journal of lines is saved to, beside the tabs' pictures.
constexpr const char* kJournalScreenshot = "schedule.png";

}  // namespace

bool SaveScreenshots(MainWindow& window, Form& form, const QString& folder) {
  form.Activate();
  QTabWidget& pages = window.PageControl();
  bool saved = true;
  for (int page = 0; page < pages.count(); ++page) {
    pages.setCurrentIndex(page);
    QCoreApplication::processEvents();
    const std::string name(Tabs()[page].screenshot);
    const QString file = QDir(folder).filePath(QString::fromStdString(name));
    if (const QString failure = SaveScreenshot(window, file); !failure.isEmpty()) {
      std::fprintf(stderr, "poteri: cannot save %s: %s\n", qPrintable(file), qPrintable(failure));
      saved = false;
    }
    MarkStartup(name.c_str());
  }
  pages.setCurrentIndex(0);
  return saved;
}

namespace {

// What the program says where there is no display, in Russian and in
// English, naming the registry's subcommands, which calculate without it.
const std::string& NoDisplayText() {
  static const std::string text = [] {
    std::string commands;
    for (const Tab& tab : Tabs())
      commands += (commands.empty() ? "" : "|") + std::string(tab.command);
    return "poteri: нет дисплея, окну негде открыться; расчёт без окна: poteri " + commands +
           " (см. poteri --help)\n"
           "poteri: no display to open the window on; for a calculation without it use poteri " +
           commands + " (see poteri --help)\n";
  }();
  return text;
}

bool HasDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value)
      return true;
  }
  return false;
}

QtMessageHandler qtMessages = nullptr;

// While the application starts, a fatal message is the window system that
// could not be reached: the program says so and ends rather than aborts.
void StartingMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (qtMessages)
      qtMessages(type, context, message);
    return;
  }
  std::fputs(NoDisplayText().c_str(), stderr);
  std::_Exit(kCannotRun);
}

}  // namespace

int Run(char** argv, const std::optional<std::string>& screenshots,
        const std::optional<std::string>& schedule) {
  MarkStartup("main");
  // Made before the application, whose start may find no display.
  const std::string& noDisplay = NoDisplayText();
  if (!HasDisplay()) {
    std::fputs(noDisplay.c_str(), stderr);
    return kCannotRun;
  }
  // The options were read already; Qt is given none to read its own from.
  int qtArgc = 1;
  qtMessages = qInstallMessageHandler(&StartingMessages);
  QApplication app(qtArgc, argv);
  qInstallMessageHandler(qtMessages);
  MarkStartup("application");
  const QString screenshotFolder = screenshots ? QString::fromStdString(*screenshots) : QString();

  InstallRussianQtTexts(app);
  QApplication::setApplicationVersion(QString::fromLatin1(kVersion.data()));
  // Lets a Wayland desktop find the window's entry, and with it the icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.poteri"));
  QApplication::setKeyboardInputInterval(kListSearchInterval);
  LoadFonts();
  QApplication::setFont(WindowFont());
  MarkStartup("fonts");

  // Named as the user started it: the window program runs under the name of
  // the poteri that handed the window over.
  QtPlatform platform(ApplicationTitle(QString::fromLocal8Bit(argv[0])));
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
  // An X desktop is handed every size of the icon as the window is made, six
  // pictures to read: the window is shown first, and the icon follows.
  WatchFirstFrame(window, [] { QApplication::setWindowIcon(ProgramIcon()); });
  window.show();
  MarkStartup("shown");

  // The journal is made only when there is one to show: a user who never
  // opens it does not wait for it at start.
  JournalWindow* journal = nullptr;
  if (schedule && !screenshotFolder.isEmpty()) {
    // Pictures are taken with nobody to answer a box: a schedule that cannot
    // be read ends the run.
    QString failure;
    if (!ReadJournal(Journal(), QString::fromStdString(*schedule), failure)) {
      std::fprintf(stderr, "poteri: cannot open %s: %s\n", schedule->c_str(), qPrintable(failure));
      return kCannotRun;
    }
  }
  if (schedule && screenshotFolder.isEmpty() && HasLeftovers()) {
    // Opening the file would replace the copy an unsaved journal left: it is
    // offered first, and the file opens after the answer, unless the copy
    // taken back is that file's.
    const QString path = QString::fromStdString(*schedule);
    QTimer::singleShot(0, &window, [&window, path] {
      JournalWindow& offered = window.Journal();
      const bool recovered = offered.OfferRecovery();
      if (recovered && QFileInfo(offered.FilePath()) == QFileInfo(path))
        return;
      if (offered.Open(path))
        offered.show();
    });
  } else if (schedule) {
    journal = &window.Journal();
    if (journal->Open(QString::fromStdString(*schedule)))
      journal->show();
  } else if (screenshotFolder.isEmpty() && HasLeftovers()) {
    QTimer::singleShot(0, &window, [&window] { window.Journal().OfferRecovery(); });
  }

  if (!screenshotFolder.isEmpty()) {
    QTimer::singleShot(0, &window, [&] {
      bool saved = SaveScreenshots(window, *form, screenshotFolder);
      if (journal && journal->isVisible()) {
        QCoreApplication::processEvents();
        const QString file = QDir(screenshotFolder).filePath(QLatin1String(kJournalScreenshot));
        if (const QString failure = SaveScreenshot(*journal, file); !failure.isEmpty()) {
          std::fprintf(stderr, "poteri: cannot save %s: %s\n", qPrintable(file),
                       qPrintable(failure));
          saved = false;
        }
      }
      QApplication::exit(saved ? 0 : kCannotRun);
    });
  }
  const int status = QApplication::exec();
  MarkStartup("event loop left");
  return status;
}

}  // namespace poteri::app
