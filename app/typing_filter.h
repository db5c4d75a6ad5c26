// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <string>

#include "form/form.h"

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace poteri::app {

// Hands the characters typed into a field to the form before the widget sees
// them: the form's key filter may change or swallow them, and the form's own
// editing (type-ahead of the lists included) decides the new text and the
// caret, which the widget then shows. The Delete key goes to the form as an
// edit too. Other keys (arrows, Tab, the clipboard keys of the context menu)
// stay with the widget, whose edits reach the form as whole new texts.
//
// Qt counts caret positions in UTF-16 units, the form in characters; they are
// converted here, so that a character beyond the 16-bit range does not shift
// later typing.
class TypingFilter : public QObject {
 public:
  TypingFilter(Form& form, QObject* parent) : QObject(parent), form_(form) {}

  // The widget that takes the keys of the field: its line edit, or its combo
  // box (which hands keys on to its own line edit), whose open list takes the
  // keys while it is shown.
  void Watch(QWidget& widget, Field& field);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A field's widget and, for the open list of a combo box, whether the keys
  // came from there.
  struct Target {
    QWidget* widget;
    Field* field;
    bool openList;
  };

  void Listen(QWidget& receiver, const Target& target);
  // Watches the open list of a watched combo box once the combo has made it.
  void WatchOpenList(QWidget& combo);
  // Whether the form takes the key; a pressed key is then applied.
  bool Take(const Target& target, const QKeyEvent& event, bool pressed);
  void Type(QWidget& widget, Field& field, char32_t key);
  void Delete(QWidget& widget, Field& field);

  Form& form_;
  QHash<QObject*, Target> targets_;
};

// The characters a key event types, as the desktop's key-press messages would
// carry them (Ctrl with a letter gives its control code; Alt and AltGr give
// the character the layout puts on the key), or none for a key that types
// nothing. Control characters (Backspace, Enter, Escape, Ctrl with a letter)
// count only where the field takes them.
std::u32string TypedCharacters(const QKeyEvent& event, bool controls);

// A position in a text counted in UTF-16 units as characters, and back.
std::size_t CharactersBefore(const QString& text, int utf16);
int Utf16Offset(const QString& text, std::size_t characters);

}  // namespace poteri::app
