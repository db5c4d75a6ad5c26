// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTabWidget>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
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
#include "text/catalogue.h"
#include "text/system_error.h"

namespace poteri::app {

namespace {

constexpr std::string_view kVersion = POTERI_VERSION;

// The exit status of a window that cannot open or a picture that cannot be
// saved, as for a command that cannot run.
constexpr int kCannotRun = 2;

// Delay in milliseconds between typed characters that still belong to one
// search of an open list.
constexpr int kListSearchInterval = 500;

// Why a file of Qt's could not be written: the system's error number the
// failing call left, or its text, which Qt takes from the C library.
text::Message FileFailure(const QFileDevice& file) {
  return errno != 0 ? text::SystemError(errno)
                    : text::SystemErrorOf(file.errorString().toStdString());
}

// Why a tab's picture could not be saved, or nothing when it was.
std::optional<text::Message> SaveScreenshot(QWidget& window, const QString& path) {
  if (QFileInfo(path).isDir())
    return text::Message(text::Key::ItIsAFolder);
  QSaveFile file(path);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly))
    return FileFailure(file);
  if (!window.grab().save(&file, "PNG")) {
    file.cancelWriting();
    return text::Message(text::Key::PictureNotWritten);
  }
  errno = 0;
  if (!file.commit())
    return FileFailure(file);
  return std::nullopt;
}

// Says on standard error, in the command line's language, why a file could
// not be saved or opened.
void Say(text::Key what, const QString& file, const text::Message& why) {
  std::fprintf(stderr, "poteri: %s\n", text::Say(what, file.toStdString(), why).c_str());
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
    if (const std::optional<text::Message> failure = SaveScreenshot(window, file)) {
      Say(text::Key::CannotSave, file, *failure);
      saved = false;
    }
    MarkStartup(name.c_str());
  }
  pages.setCurrentIndex(0);
  return saved;
}

namespace {

// What the program says where there is no display, in the command line's
// language, naming the registry's subcommands, which calculate without it.
const std::string& NoDisplayText() {
  static const std::string text = [] {
    std::string commands;
    for (const Tab& tab : Tabs())
      commands += (commands.empty() ? "" : "|") + std::string(tab.command);
    return "poteri: " + text::Say(text::Key::NoDisplay, commands) + '\n';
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
    text::Message failure;
    if (!ReadJournal(Journal(), QString::fromStdString(*schedule), failure)) {
      Say(text::Key::CannotOpen, QString::fromStdString(*schedule), failure);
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
        if (const std::optional<text::Message> failure = SaveScreenshot(*journal, file)) {
          Say(text::Key::CannotSave, file, *failure);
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
