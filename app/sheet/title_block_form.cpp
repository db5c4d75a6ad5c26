// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sheet/title_block_form.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/qt_text.h"
#include "app/settings.h"

namespace poteri::app {

namespace {

// The title block's fields the form asks for: the key its answer is kept
// under, its label, and the field of the title block it fills.
struct Asked {
  // The "sheets/" prefix must stay seven characters long, since AskTitleBlock cuts that many off
  // to name the edit.
  const char* key;
  text::Key label;
  std::string TitleBlock::*field;
};
// The order here is the order of the form's rows, and edits[i] in AskTitleBlock answers kAsked[i].
constexpr Asked kAsked[] = {
    {"sheets/object", text::Key::TitleObject, &TitleBlock::object},
    {"sheets/line", text::Key::TitleLine, &TitleBlock::line},
    {"sheets/author", text::Key::TitleAuthor, &TitleBlock::author},
    {"sheets/checker", text::Key::TitleChecker, &TitleBlock::checker},
};

// A title block's field holds one line of text.
constexpr int kMaxLength = 200;

}  // namespace

TitleBlock RememberedTitleBlock() {
  const QSettings settings = ProgramSettings();
  TitleBlock block;
  for (const Asked& asked : kAsked) {
    // The settings file can be changed outside the form, so the length limit is applied again
    // here; simplified() then turns line breaks into spaces, which keeps the field to one line.
    const QString text = settings.value(QLatin1String(asked.key)).toString().left(kMaxLength);
    block.*asked.field = text.simplified().toStdString();
  }
  block.date = Today();
  return block;
}

// Cancelling returns nothing and leaves the remembered answers as they were.
std::optional<TitleBlock> AskTitleBlock(QWidget& parent) {
  QDialog dialog(&parent);
  dialog.setObjectName(QStringLiteral("TitleBlockDialog"));
  dialog.setWindowTitle(Tr(text::Key::SaveSheetTitle));
  auto* layout = new QFormLayout(&dialog);
  const TitleBlock remembered = RememberedTitleBlock();
  // The dialog owns the edits; these pointers serve to read the answers while it still exists.
  std::vector<QLineEdit*> edits;
  for (const Asked& asked : kAsked) {
    auto* edit = new QLineEdit(ToQString(remembered.*asked.field), &dialog);
    edit->setMaxLength(kMaxLength);
    // "sheets/object" names its edit "object".
    edit->setObjectName(QLatin1String(asked.key).mid(7));
    edit->setMinimumWidth(320);
    layout->addRow(Tr(asked.label), edit);
    edits.push_back(edit);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(Tr(text::Key::NextButton));
  buttons->button(QDialogButtonBox::Cancel)->setText(Tr(text::Key::CancelButton));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;

  // The answers are stored as soon as the form is accepted, so they are remembered even if
  // choosing or writing the PDF then fails.
  QSettings settings = ProgramSettings();
  TitleBlock block;
  for (std::size_t i = 0; i < std::size(kAsked); ++i) {
    // An answer of spaces alone becomes empty and is stored so, clearing the one remembered
    // before.
    const QString text = edits[i]->text().simplified();
    settings.setValue(QLatin1String(kAsked[i].key), text);
    block.*kAsked[i].field = text.toStdString();
  }
  // The date is not asked for or stored, but taken anew each time.
  block.date = Today();
  return block;
}

}  // namespace poteri::app
