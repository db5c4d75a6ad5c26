// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt window of the calculator's size costs: one tab widget of
// 529 x 521 pixels with three empty pages, shown, each page grabbed to a PNG
// in the folder given after --screenshot as the calculator grabs its three
// tabs, and closed. bench/startup.sh times it beside the calculator. With
// POTERI_FIRST_FRAME=exit it ends as soon as its first frame is painted, as
// the calculator does, for the time a user waits before the window shows.
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QPixmap>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "app/look/window_size.h"

namespace {

// The window's widgets paint into its backing store and it goes to the screen
// in one pass; a call queued at the window's own paint runs after that pass.
class FirstFrameExit : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      QMetaObject::invokeMethod(
          this, [] { std::_Exit(0); }, Qt::QueuedConnection);
    return false;
  }
};

bool ExitAfterFirstFrame() {
  const char* value = std::getenv("POTERI_FIRST_FRAME");
  return value && QByteArray(value) == "exit";
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  const qsizetype flag = arguments.indexOf("--screenshot");
  const QString folder = flag >= 0 && flag + 1 < arguments.size() ? arguments[flag + 1] : ".";

  QTabWidget window;
  window.setFixedSize(poteri::app::kClientWidth, poteri::app::kClientHeight);
  for (const char* caption : {"1", "2", "3"}) window.addTab(new QWidget, caption);
  FirstFrameExit firstFrame;
  const bool firstFrameOnly = ExitAfterFirstFrame();
  if (firstFrameOnly)
    window.installEventFilter(&firstFrame);
  window.show();
  if (!firstFrameOnly) {
    QTimer::singleShot(0, &window, [&] {
      for (int page = 0; page < window.count(); ++page) {
        window.setCurrentIndex(page);
        QCoreApplication::processEvents();
        window.grab().save(QDir(folder).filePath(QString("bare-%1.png").arg(page)));
      }
      application.quit();
    });
  }
  return application.exec();
}
