// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

class QPlainTextEdit;
class QWidget;

namespace poteri::app {

// Names each tab's memo for a screen reader and tells it of each message the
// memo comes to show, as an alert: a refused input changes no field the user
// is in, so the message would otherwise go unheard. The desktop's bus drops
// the toolkit's alert events, so the message is also shown anew by an object
// in the notification role named by it, which screen readers announce as
// it shows.
class MessageAlerts : public QObject {
 public:
  explicit MessageAlerts(QObject* parent);

  void Watch(QPlainTextEdit& memo);
  // Told of each alert as it is raised, for whoever else listens.
  void OnAlert(std::function<void(const QWidget&)> heard) { heard_ = std::move(heard); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Alert(QWidget* memo);
  void Announce(QWidget& memo);

  QSet<QWidget*> pending_;
  QWidget* announcer_ = nullptr;
  std::function<void(const QWidget&)> heard_;
};

// The memo's accessible name, and the name of the object that announces its
// messages.
inline const QString kMessageName = QStringLiteral("Сообщение");
inline const QString kAnnouncerName = QStringLiteral("MessageAnnouncer");

}  // namespace poteri::app
