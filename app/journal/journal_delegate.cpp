// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/journal/journal_delegate.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <memory>

#include "app/journal/journal_model.h"
#include "app/qt_text.h"
#include "app/typing_filter.h"
#include "calc/tabs.h"
#include "calculation/list_value.h"
#include "form/recording_platform.h"

namespace poteri::app {

namespace {

// A number's cell: what is typed goes to the tab's field on a form of the
// cell's own, whose key filter and editing decide the text, and the line
// shows the field's text. Its handlers run on that form alone.
class NumberCell : public QLineEdit {
 public:
  NumberCell(const Tab& tab, const Option& option, QWidget* parent)
      : QLineEdit(parent), form_(NewForm()), field_((*form_).*option.field) {
    form_->SetPlatform(&platform_);
    // The mode that lets the field be typed into: a load given by current.
    for (const Step& step : tab.steps) {
      if (step.option == option.name && step.action == Action::Choose && step.item >= 0)
        form_->ChooseItem((*form_).*step.field, step.item);
    }
    form_->SetObserver([this](const Field& field, Property property) {
      if (&field == &field_ && property == Property::Text)
        Show();
    });
    typing_ = new TypingFilter(*form_, this);
    typing_->Watch(*this, field_);
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { form_->EditText(field_, text.toStdString()); });
  }

  void Start(const QString& text) {
    form_->EditText(field_, text.toStdString());
    Show();
    selectAll();
  }
  QString Text() const { return ToQString(field_.Text()); }

 private:
  void Show() {
    const QString text = ToQString(field_.Text());
    if (this->text() == text)
      return;
    const QSignalBlocker blocker(this);
    setText(text);
  }

  RecordingPlatform platform_;
  std::unique_ptr<TForm2> form_;
  Field& field_;
  TypingFilter* typing_;
};

// The items of an option's list, as the tab's field offers them.
const std::vector<std::string>& ItemsOf(const Option& option) {
  return (FreshForm().*option.field).Items();
}

bool IsList(const Option& option) {
  return option.kind == ValueKind::Item || option.kind == ValueKind::Phases ||
         option.kind == ValueKind::Section;
}

// A list's cell opens its list with Alt and an arrow, as any list does,
// rather than moving the row as the window's keys do elsewhere.
class ListCell : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->modifiers() == Qt::AltModifier &&
          (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        event->accept();
        return true;
      }
    }
    return QComboBox::event(event);
  }
};

}  // namespace

JournalDelegate::JournalDelegate(JournalModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

QWidget* JournalDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
  const Option* given = model_.OptionAt(index.column());
  const QString name =
      model_.headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString();
  QWidget* editor = nullptr;
  if (!given) {
    editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The journal's own bound on a line, said when the text is given, in
    // place of the line edit's silent cut.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
      line->setMaxLength(static_cast<int>(kMaxRecordBytes));
  } else if (IsList(*given)) {
    auto* combo = new ListCell(parent);
    for (const std::string& item : ItemsOf(*given)) combo->addItem(ToQString(item));
    editor = combo;
  } else {
    editor = new NumberCell(model_.ShownJournal().GetTab(), *given, parent);
  }
  editor->setAccessibleName(name);
  return editor;
}

void JournalDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const Option* given = model_.OptionAt(index.column());
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    // The item the row used, an empty cell's too.
    const QString text = index.data(Qt::DisplayRole).toString();
    int item = combo->findText(text, Qt::MatchFixedString);
    // The number of phases is kept as a number, the list shows it in words.
    if (given && given->kind == ValueKind::Phases)
      item = text.toInt() - 1;
    if (item < 0) {
      // A cell a file gave in other words: the item the command line reads
      // from it.
      try {
        item = ItemOf(*given, ItemsOf(*given), text.toStdString());
      } catch (const ValueError&) {
        item = -1;
      }
    }
    combo->setCurrentIndex(item);
  } else if (auto* cell = dynamic_cast<NumberCell*>(editor)) {
    cell->Start(index.data(Qt::EditRole).toString());
  } else {
    QStyledItemDelegate::setEditorData(editor, index);
  }
}

void JournalDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
  const Option* given = model_.OptionAt(index.column());
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    if (combo->currentIndex() < 0)
      return;
    const QString value = given && given->kind == ValueKind::Phases
                              ? QString::number(combo->currentIndex() + 1)
                              : combo->currentText();
    model->setData(index, value, Qt::EditRole);
  } else if (auto* cell = dynamic_cast<NumberCell*>(editor)) {
    model->setData(index, cell->Text(), Qt::EditRole);
  } else {
    QStyledItemDelegate::setModelData(editor, model, index);
  }
}

}  // namespace poteri::app
