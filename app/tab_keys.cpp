// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tab_keys.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QTabBar>
#include <QTabWidget>
#include <functional>

namespace poteri::app {

namespace {

// Turns the pages of a tab widget by shortcuts placed on its window. The constructor registers
// them through AddKeys, and each calls Turn with a step of 1 or -1. The event filter on the tab
// bar makes the focus visible at a key press and passes the event on.
void AddKeys(QWidget& window, QList<QKeySequence> keys, QObject& receiver,
             const std::function<void()>& turn) {
  auto* action = new QAction(&window);
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  window.addAction(action);
  QObject::connect(action, &QAction::triggered, &receiver, turn);
}

}  // namespace

TabKeys::TabKeys(QTabWidget& pages) : QObject(&pages), pages_(pages) {
  // The window is looked up once, so the pages must already be in their final window.
  QWidget& window = *pages.window();
  AddKeys(window, {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
          *this, [this] { Turn(1); });
  // Shift+Tab arrives as Backtab, with Shift still held.
  AddKeys(
      window,
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
      *this, [this] { Turn(-1); });
  pages.tabBar()->installEventFilter(this);
}

void TabKeys::Turn(int step) {
  const int count = pages_.count();
  // Adding count keeps the left side of % from going negative: with 3 pages, -1 from page 0 gives
  // (0 - 1 + 3) % 3 = 2.
  pages_.setCurrentIndex((pages_.currentIndex() + step + count) % count);
  pages_.tabBar()->setFocus(Qt::ShortcutFocusReason);
}

bool TabKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* bar = static_cast<QWidget*>(watched);
    if (!bar->window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
      bar->window()->setAttribute(Qt::WA_KeyboardFocusChange);
      bar->update();
    }
  }
  return false;
}

}  // namespace poteri::app
