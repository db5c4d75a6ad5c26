// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/message_alerts.h"

#include <QAccessible>
#include <QEvent>
#include <QPlainTextEdit>

namespace poteri::app {

void MessageAlerts::Watch(QPlainTextEdit& memo) {
  memo.setAccessibleName(kMessageName);
  memo.installEventFilter(this);
  connect(&memo, &QObject::destroyed, this, [this, &memo] { pending_.remove(&memo); });
}

// A message is shown by hiding the memo, writing its line and showing it
// again, so every message, the same one again included, shows the memo. The
// alert waits for the action to end: the memo is still shown then, and not
// while a page being made shows each widget before the form hides some.
bool MessageAlerts::eventFilter(QObject* watched, QEvent* event) {
  // Events may come while the memo is being destroyed, a mere widget by then.
  auto* memo = static_cast<QWidget*>(watched);
  if (event->type() == QEvent::ShowToParent && memo->window()->isVisible() &&
      !pending_.contains(memo)) {
    pending_.insert(memo);
    QMetaObject::invokeMethod(
        this, [this, memo] { Alert(memo); }, Qt::QueuedConnection);
  }
  return false;
}

void MessageAlerts::Alert(QWidget* memo) {
  if (!pending_.remove(memo) || !memo->isVisible())
    return;
  QAccessibleEvent alert(memo, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
  if (heard_)
    heard_(*memo);
}

}  // namespace poteri::app
