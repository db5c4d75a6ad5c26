// SPDX-License-Identifier: GPL-3.0-or-later
#include "typing_filter.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace poteri::app {

namespace {

constexpr char32_t kBackspace = 8;
constexpr char32_t kReturn = 13;
constexpr char32_t kEscape = 27;
constexpr char32_t kDelete = 127;

QLineEdit* LineEditOf(QWidget& widget) {
  if (auto* edit = qobject_cast<QLineEdit*>(&widget))
    return edit;
  if (auto* combo = qobject_cast<QComboBox*>(&widget))
    return combo->lineEdit();
  return nullptr;
}

Selection SelectionOf(const QLineEdit& edit) {
  if (!edit.hasSelectedText())
    return {static_cast<std::size_t>(edit.cursorPosition()), 0};
  return {static_cast<std::size_t>(edit.selectionStart()),
          static_cast<std::size_t>(edit.selectedText().size())};
}

void Select(QLineEdit& edit, const Selection& selection) {
  if (selection.length > 0) {
    edit.setSelection(static_cast<int>(selection.start), static_cast<int>(selection.length));
  } else {
    edit.setCursorPosition(static_cast<int>(selection.start));
  }
}

}  // namespace

char32_t TypedCharacter(const QKeyEvent& event, bool filtered) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  // Alt combinations are menu keys, and Tab moves the focus: neither types.
  if (modifiers & Qt::AltModifier)
    return 0;
  const int key = event.key();
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
    return 0;
  if (modifiers & Qt::ControlModifier) {
    if (!filtered || key < Qt::Key_A || key > Qt::Key_Z)
      return 0;
    return static_cast<char32_t>(key - Qt::Key_A + 1);
  }
  if (filtered) {
    if (key == Qt::Key_Backspace)
      return kBackspace;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
      return kReturn;
    if (key == Qt::Key_Escape)
      return kEscape;
  }
  const QString text = event.text();
  if (text.size() != 1)
    return 0;
  const char32_t c = text.at(0).unicode();
  return c < U' ' || c == kDelete ? 0 : c;
}

void TypingFilter::Watch(QWidget& widget, Field& field) {
  fields_.insert(&widget, &field);
  widget.installEventFilter(this);
  if (field.HasKeyFilter()) {
    // Composed characters would arrive as input-method text, past the filter.
    widget.setAttribute(Qt::WA_InputMethodEnabled, false);
    if (QLineEdit* edit = LineEditOf(widget))
      edit->setAttribute(Qt::WA_InputMethodEnabled, false);
  }
}

bool TypingFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
    return false;
  Field* field = fields_.value(watched);
  if (!field)
    return false;
  const char32_t key = TypedCharacter(*static_cast<QKeyEvent*>(event), field->HasKeyFilter());
  if (key == 0)
    return false;
  if (type == QEvent::ShortcutOverride) {
    // Claimed here so that no shortcut (copy, paste, undo) acts on the key:
    // it comes back as a key press and goes through the form.
    event->accept();
    return true;
  }
  Type(*static_cast<QWidget*>(watched), *field, key);
  return true;
}

void TypingFilter::Type(QWidget& widget, Field& field, char32_t key) {
  QLineEdit* edit = LineEditOf(widget);
  Selection selection = edit ? SelectionOf(*edit) : Selection{};
  form_.TypeKey(field, key, selection);
  if (edit && edit->text() == QString::fromStdString(field.Text()))
    Select(*edit, selection);
}

}  // namespace poteri::app
