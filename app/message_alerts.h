// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

#include "app/qt_text.h"

class QPlainTextEdit;
class QWidget;

namespace poteri::app {

// Names each tab's memo for a screen reader and tells it of each message the
// memo comes to show, as an alert: a refused input changes no field the user
// is in, so the message would otherwise go unheard.
class MessageAlerts : public QObject {
 public:
  explicit MessageAlerts(QObject* parent) : QObject(parent) {}

  void Watch(QPlainTextEdit& memo);
  // Told of each alert as it is raised, for whoever else listens.
  void OnAlert(std::function<void(const QWidget&)> heard) { heard_ = std::move(heard); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Alert(QWidget* memo);

  QSet<QWidget*> pending_;
  std::function<void(const QWidget&)> heard_;
};

// The memo's accessible name.
inline const QString kMessageName = Tr(text::Key::MemoName);

}  // namespace poteri::app
