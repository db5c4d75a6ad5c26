// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/typing_filter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringView>
#include <algorithm>

namespace poteri::app {

namespace {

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
  const QString text = edit.text();
  if (!edit.hasSelectedText())
    return {CharactersBefore(text, edit.cursorPosition()), 0};
  const std::size_t start = CharactersBefore(text, edit.selectionStart());
  return {start, CharactersBefore(text, edit.selectionEnd()) - start};
}

// Shows the caret or selection the form left, once the widget shows the
// form's text.
void Select(QLineEdit* edit, const Field& field, const Selection& selection) {
  if (!edit)
    return;
  const QString text = edit->text();
  if (text != QString::fromStdString(field.Text()))
    return;
  const int start = Utf16Offset(text, selection.start);
  if (selection.length > 0) {
    edit->setSelection(start, Utf16Offset(text, selection.start + selection.length) - start);
  } else {
    edit->setCursorPosition(start);
  }
}

bool IsDeleteKey(const QKeyEvent& event) {
  return event.key() == Qt::Key_Delete && (event.modifiers() & ~Qt::KeypadModifier) == 0;
}

// Alt without Ctrl: a key meant for the window's menu or a caption's
// mnemonic.
bool IsMenuKey(const QKeyEvent& event) {
  return (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == Qt::AltModifier;
}

}  // namespace

std::size_t CharactersBefore(const QString& text, int utf16) {
  const qsizetype end = std::clamp<qsizetype>(utf16, 0, text.size());
  return static_cast<std::size_t>(QStringView(text).left(end).toUcs4().size());
}

int Utf16Offset(const QString& text, std::size_t characters) {
  qsizetype offset = 0;
  for (std::size_t i = 0; i < characters && offset < text.size(); ++i) {
    const bool pair = text.at(offset).isHighSurrogate() && offset + 1 < text.size() &&
                      text.at(offset + 1).isLowSurrogate();
    offset += pair ? 2 : 1;
  }
  return static_cast<int>(offset);
}

std::u32string TypedCharacters(const QKeyEvent& event, bool controls) {
  const int key = event.key();
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
    return {};
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  const bool alt = modifiers & Qt::AltModifier;
  // Ctrl alone makes a letter its control code; Ctrl with Alt is AltGr, which
  // types what the layout puts on the key, as Alt alone does.
  if ((modifiers & Qt::ControlModifier) && !alt) {
    if (!controls || key < Qt::Key_A || key > Qt::Key_Z)
      return {};
    return {static_cast<char32_t>(key - Qt::Key_A + 1)};
  }
  if (controls && !alt) {
    if (key == Qt::Key_Backspace)
      return {kBackspace};
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
      return {kReturn};
    if (key == Qt::Key_Escape)
      return {kEscape};
  }
  std::u32string typed;
  for (const char32_t c : event.text().toUcs4()) {
    if (c >= U' ' && c != kDelete)
      typed += c;
  }
  return typed;
}

void TypingFilter::Watch(QWidget& widget, Field& field) {
  Listen(widget, {&widget, &field, false});
  // A combo box makes its list's popup when the list first opens; until then
  // there is nothing to watch, and making it here would cost every list a
  // popup window at start-up that most are never asked for.
  if (qobject_cast<QComboBox*>(&widget))
    WatchOpenList(widget);
  if (QLineEdit* edit = LineEditOf(widget); edit && field.HasKeyFilter())
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
}

void TypingFilter::Listen(QWidget& receiver, const Target& target) {
  targets_.insert(&receiver, target);
  receiver.installEventFilter(this);
  // Composed characters would arrive as input-method text, past the filter.
  if (target.field->HasKeyFilter())
    receiver.setAttribute(Qt::WA_InputMethodEnabled, false);
}

// The popup is polished as it first shows, before it takes any key; it is
// found among the combo's children rather than asked of the combo, which
// would make one where there is none.
void TypingFilter::WatchOpenList(QWidget& combo) {
  auto* list = combo.findChild<QAbstractItemView*>();
  if (!list || targets_.contains(list))
    return;
  Target target = targets_.value(&combo);
  target.openList = true;
  Listen(*list, target);
}

bool TypingFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::ChildPolished) {
    if (auto* combo = qobject_cast<QComboBox*>(watched))
      WatchOpenList(*combo);
    return false;
  }
  if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
    return false;
  const auto target = targets_.constFind(watched);
  if (target == targets_.cend())
    return false;
  const bool pressed = type == QEvent::KeyPress;
  if (!Take(*target, *static_cast<QKeyEvent*>(event), pressed))
    return false;
  if (!pressed)
    event->accept();
  return true;
}

bool TypingFilter::Take(const Target& target, const QKeyEvent& event, bool pressed) {
  QWidget& widget = *target.widget;
  Field& field = *target.field;
  if (IsDeleteKey(event) && LineEditOf(widget)) {
    if (pressed)
      Delete(widget, field);
    return true;
  }
  // A list's search takes every character typed, as the key filter does.
  const bool controls = field.HasKeyFilter() || field.Kind() == FieldKind::DropDownList;
  std::u32string typed = TypedCharacters(event, controls);
  // An open list keeps Enter and Escape to choose or close with.
  if (target.openList)
    std::erase_if(typed, [](char32_t c) { return c == kReturn || c == kEscape; });
  if (typed.empty())
    return false;
  // A key claimed at the shortcut override acts as no shortcut (copy, paste,
  // undo): it comes back as a key press for the form. Alt keys are left to
  // mnemonics first; a field without a key filter types nothing with them.
  if (!pressed)
    return !IsMenuKey(event);
  if (IsMenuKey(event) && !field.HasKeyFilter())
    return true;
  for (const char32_t key : typed) Type(widget, field, key);
  return true;
}

void TypingFilter::Type(QWidget& widget, Field& field, char32_t key) {
  QLineEdit* edit = LineEditOf(widget);
  Selection selection = edit ? SelectionOf(*edit) : Selection{};
  form_.TypeKey(field, key, selection);
  Select(edit, field, selection);
}

void TypingFilter::Delete(QWidget& widget, Field& field) {
  QLineEdit* edit = LineEditOf(widget);
  Selection selection = SelectionOf(*edit);
  form_.PressDelete(field, selection);
  Select(edit, field, selection);
}

}  // namespace poteri::app
