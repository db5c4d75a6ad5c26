// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/wheel_guard.h"

#include <QComboBox>
#include <QEvent>

namespace poteri::app {

// Stops the wheel at a list without focus but leaves the event ignored, so that Qt offers it to
// the parent, which may scroll instead.
void WheelGuard::Guard(QComboBox& list) {
  list.setFocusPolicy(Qt::StrongFocus);
  list.installEventFilter(this);
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Wheel)
    return false;
  if (static_cast<QWidget*>(watched)->hasFocus())
    return false;
  event->ignore();
  return true;
}

}  // namespace poteri::app
