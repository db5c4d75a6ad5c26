// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/binder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QVBoxLayout>
#include <limits>

#include "app/qt_text.h"

namespace poteri::app {

namespace {

// The widget of a field, as the class its kind is shown with.
template <typename W>
W& As(QWidget& widget) {
  auto* typed = qobject_cast<W*>(&widget);
  if (!typed) {
    qFatal("widget %s is not a %s", qPrintable(widget.objectName()),
           W::staticMetaObject.className());
  }
  return *typed;
}

QStringList ToQStrings(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& text : texts) list << ToQString(text);
  return list;
}

// A click on a label: the button released over the label it was pressed on,
// or Enter or Space once Tab has brought the focus to it, which underlines
// it as a link is shown under the focus.
class ClickFilter : public QObject {
 public:
  ClickFilter(Form& form, Field& label, QObject* parent)
      : QObject(parent), form_(form), label_(label) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            widget->rect().contains(mouse->position().toPoint()))
          form_.Click(label_);
        return false;
      }
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
          return false;
        form_.Click(label_);
        return true;
      }
      case QEvent::FocusIn:
      case QEvent::FocusOut: {
        QFont font = widget->font();
        font.setUnderline(event->type() == QEvent::FocusIn);
        widget->setFont(font);
        return false;
      }
      default:
        return false;
    }
  }

 private:
  Form& form_;
  Field& label_;
};

void FillRadioGroup(QGroupBox& box, const Field& field) {
  auto* layout = new QVBoxLayout(&box);
  layout->setContentsMargins(8, 2, 4, 2);
  layout->setSpacing(0);
  auto* group = new QButtonGroup(&box);
  int id = 0;
  for (const QString& item : ToQStrings(field.Items())) {
    auto* button = new QRadioButton(item, &box);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    layout->addWidget(button);
    group->addButton(button, id++);
  }
}

// The fields hold texts of any length, and so must their line edits.
void Unlimit(QLineEdit& edit) {
  edit.setMaxLength(std::numeric_limits<int>::max());
}

// Writes the text into a line edit, keeping the caret where it was when the
// text does not change. A text the user is not typing shows from its first
// character: a long figure's leading digits are the ones that matter.
void SetText(QLineEdit& edit, const QString& text) {
  if (edit.text() == text)
    return;
  const QSignalBlocker blocker(edit);
  edit.setText(text);
  if (edit.isReadOnly() || !edit.hasFocus())
    edit.setCursorPosition(0);
}

// The item a combo box shows as chosen: the field's item, except that the
// editable combo shows the item its text names. As its text part loses the
// focus, or its list opens, the combo matches its text against its items
// and, finding an item other than its own chosen one, chooses that item as
// if the user had; shown so, its text never names another item, and the
// matching reaches the form as nothing.
int ShownItem(const QComboBox& combo, const Field& field) {
  if (combo.lineEdit()) {
    const int named =
        combo.findText(ToQString(field.Text()), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (named >= 0)
      return named;
  }
  return field.ItemIndex();
}

// An open list marks the chosen item, or none for a text that is no item. A
// list that has never opened has no popup yet, and none is made for it here.
void MirrorOpenList(QComboBox& combo, int shown) {
  auto* view = combo.findChild<QAbstractItemView*>();
  if (!view || !view->isVisible())
    return;
  const QModelIndex item = combo.model()->index(shown, combo.modelColumn());
  if (view->currentIndex() != item)
    view->setCurrentIndex(item);
}

void MirrorCombo(QComboBox& combo, const Field& field) {
  const QSignalBlocker blocker(combo);
  const int shown = ShownItem(combo, field);
  MirrorOpenList(combo, shown);
  QLineEdit* edit = combo.lineEdit();
  if (!edit) {
    if (combo.currentIndex() != shown)
      combo.setCurrentIndex(shown);
    return;
  }
  const QSignalBlocker editBlocker(edit);
  const QString text = ToQString(field.Text());
  const QString before = edit->text();
  const int caret = edit->cursorPosition();
  if (combo.currentIndex() != shown)
    combo.setCurrentIndex(shown);
  SetText(*edit, text);
  // Choosing the item that matches the typed text leaves the caret where the
  // user had it.
  if (text == before)
    edit->setCursorPosition(caret);
}

void MirrorRadioGroup(QWidget& box, const Field& field) {
  auto* group = box.findChild<QButtonGroup*>();
  QAbstractButton* button = group->button(field.ItemIndex());
  if (!button || button->isChecked())
    return;
  const QSignalBlocker blocker(group);
  button->setChecked(true);
}

void MirrorLines(QPlainTextEdit& memo, const Field& field) {
  const QString text = ToQStrings(field.Lines()).join(u'\n');
  if (memo.toPlainText() == text)
    return;
  const QSignalBlocker blocker(memo);
  memo.setPlainText(text);
}

}  // namespace

Binder::Binder(Form& form, QObject* parent) : QObject(parent), form_(form), typing_(form, this) {}

Binder::~Binder() {
  form_.SetObserver(nullptr);
}

void Binder::Bind(QWidget& root) {
  for (Field* field : form_.Fields()) {
    if (widgets_.contains(field))
      continue;
    auto* widget = root.findChild<QWidget*>(ToQString(field->Name()));
    if (!widget)
      continue;
    Bind(*field, *widget);
    Mirror(*field);
  }
  form_.SetObserver([this](const Field& field, Property) { Mirror(field); });
}

void Binder::Bind(Field& field, QWidget& widget) {
  widgets_[&field] = &widget;
  Form& form = form_;
  const auto edited = [&form, &field](const QString& text) {
    form.EditText(field, text.toStdString());
  };
  const auto chosen = [&form, &field](int index) { form.ChooseItem(field, index); };

  switch (field.Kind()) {
    case FieldKind::Text: {
      auto& edit = As<QLineEdit>(widget);
      Unlimit(edit);
      connect(&edit, &QLineEdit::textEdited, this, edited);
      typing_.Watch(edit, field);
      break;
    }
    case FieldKind::EditableCombo: {
      auto& combo = As<QComboBox>(widget);
      combo.addItems(ToQStrings(field.Items()));
      Unlimit(*combo.lineEdit());
      connect(&combo, &QComboBox::activated, this, chosen);
      connect(combo.lineEdit(), &QLineEdit::textEdited, this, edited);
      typing_.Watch(combo, field);
      break;
    }
    case FieldKind::DropDownList: {
      auto& combo = As<QComboBox>(widget);
      combo.addItems(ToQStrings(field.Items()));
      connect(&combo, &QComboBox::activated, this, chosen);
      typing_.Watch(combo, field);
      break;
    }
    case FieldKind::RadioGroup: {
      auto& box = As<QGroupBox>(widget);
      FillRadioGroup(box, field);
      // Only the button that becomes checked speaks: choosing the item that is
      // already chosen raises nothing.
      connect(box.findChild<QButtonGroup*>(), &QButtonGroup::idToggled, this,
              [chosen](int id, bool checked) {
                if (checked)
                  chosen(id);
              });
      break;
    }
    case FieldKind::Label:
      if (field.HasEvent()) {
        widget.setFocusPolicy(Qt::TabFocus);
        widget.installEventFilter(new ClickFilter(form_, field, this));
      }
      break;
    case FieldKind::Result:
      Unlimit(As<QLineEdit>(widget));
      break;
    case FieldKind::Memo:
      break;
  }
}

void Binder::Mirror(const Field& field) {
  // A field of a page not made yet shows its state when it is bound.
  const auto bound = widgets_.find(&field);
  if (bound == widgets_.end())
    return;
  QWidget* widget = bound->second;
  if (widget->isEnabled() != field.Enabled())
    widget->setEnabled(field.Enabled());
  if (widget->isHidden() == field.Visible())
    widget->setHidden(!field.Visible());
  switch (field.Kind()) {
    case FieldKind::Text:
    case FieldKind::Result:
      SetText(As<QLineEdit>(*widget), ToQString(field.Text()));
      break;
    case FieldKind::EditableCombo:
    case FieldKind::DropDownList:
      MirrorCombo(As<QComboBox>(*widget), field);
      break;
    case FieldKind::RadioGroup:
      MirrorRadioGroup(*widget, field);
      break;
    case FieldKind::Memo:
      MirrorLines(As<QPlainTextEdit>(*widget), field);
      break;
    case FieldKind::Label:
      As<QLabel>(*widget).setText(ToQString(field.Text()));
      break;
  }
}

}  // namespace poteri::app
