// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup_trace.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace poteri::app {

namespace {

bool Tracing() {
  static const bool tracing = std::getenv("POTERI_STARTUP_TRACE") != nullptr;
  return tracing;
}

bool ExitAfterFirstFrame() {
  const char* value = std::getenv("POTERI_FIRST_FRAME");
  return value && std::strcmp(value, "exit") == 0;
}

// Resident memory from the kernel's status of this process, 0 where unknown.
long ResidentKiB() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status)
    return 0;
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof line, status)) {
    if (std::sscanf(line, "VmRSS: %ld", &kib) == 1)
      break;
  }
  std::fclose(status);
  return kib;
}

// Milliseconds of processor time this process has used since it started,
// dynamic linking included: unlike the wall clock, it hardly moves when other
// work shares the machine.
double ProcessorMilliseconds() {
  timespec used{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0)
    return 0;
  return used.tv_sec * 1e3 + used.tv_nsec / 1e6;
}

// The widgets of a window paint one after the other into its backing store,
// which is then handed to the screen in the same pass; a call queued at the
// window's own paint therefore runs once the whole frame is out.
class FirstFrameWatch : public QObject {
 public:
  FirstFrameWatch(QWidget& window, std::function<void()> then)
      : QObject(&window), then_(std::move(then)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QMetaObject::invokeMethod(this, &FirstFrameWatch::Painted, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void Painted() {
    MarkStartup("first frame");
    if (ExitAfterFirstFrame()) {
      std::fflush(nullptr);
      std::_Exit(0);
    }
    if (then_)
      then_();
    deleteLater();
  }

  std::function<void()> then_;
};

}  // namespace

void MarkStartup(const char* step) {
  if (!Tracing())
    return;
  static QElapsedTimer clock;
  if (!clock.isValid())
    clock.start();
  std::fprintf(stderr, "startup %8.2f ms %8.2f ms CPU %7ld KiB  %s\n", clock.nsecsElapsed() / 1e6,
               ProcessorMilliseconds(), ResidentKiB(), step);
}

void WatchFirstFrame(QWidget& window, std::function<void()> then) {
  if (Tracing() || ExitAfterFirstFrame() || then)
    new FirstFrameWatch(window, std::move(then));
}

}  // namespace poteri::app
