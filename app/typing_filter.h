// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>

#include "form.h"

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace poteri::app {

// Hands the characters typed into a field to the form before the widget sees
// them: the form's key filter may change or swallow them, and the form's own
// editing (type-ahead of the lists included) decides the new text, which the
// binder then mirrors into the widget. Keys that type no character (arrows,
// Delete, Tab) stay with the widget, whose edits reach the form as whole new
// texts.
class TypingFilter : public QObject {
 public:
  TypingFilter(Form& form, QObject* parent) : QObject(parent), form_(form) {}

  // The widget that takes the keys of the field: its line edit, or its combo
  // box (which hands keys on to its own line edit).
  void Watch(QWidget& widget, Field& field);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Type(QWidget& widget, Field& field, char32_t key);

  Form& form_;
  QHash<QObject*, Field*> fields_;
};

// The character a key event types, as the desktop's key-press message would
// carry it (Ctrl with a letter gives its control code), or 0 for a key that
// types nothing. Control characters count only where the field filters keys.
char32_t TypedCharacter(const QKeyEvent& event, bool filtered);

}  // namespace poteri::app
