// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/message_alerts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPlainTextEdit>

namespace poteri::app {

namespace {

// The announcer as the desktop sees it: a notification, named by the message.
QAccessibleInterface* AnnouncerInterface(const QString& key, QObject* object) {
  if (key != QLatin1String("QWidget") || object->objectName() != kAnnouncerName)
    return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

}  // namespace

MessageAlerts::MessageAlerts(QObject* parent) : QObject(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(&AnnouncerInterface);
    return true;
  }();
  (void)installed;
}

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
  Announce(*memo);
  if (heard_)
    heard_(*memo);
}

// Shown again for each message, the same one again too: a screen reader
// speaks a notification as it comes to show.
void MessageAlerts::Announce(QWidget& memo) {
  const auto* text = qobject_cast<QPlainTextEdit*>(&memo);
  if (!text)
    return;
  if (!announcer_) {
    announcer_ = new QWidget(memo.window());
    announcer_->setObjectName(kAnnouncerName);
    announcer_->setGeometry(0, 0, 1, 1);
    announcer_->setFocusPolicy(Qt::NoFocus);
    announcer_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  announcer_->hide();
  announcer_->setAccessibleName(text->toPlainText());
  announcer_->lower();
  announcer_->show();
}

}  // namespace poteri::app
