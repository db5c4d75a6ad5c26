// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sheet_actions.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "calc/tabs.h"
#include "pdf/pdf_printer.h"
#include "pdf/sheet_html.h"

namespace poteri::app {

namespace {

constexpr QKeyCombination kWorkingKey(Qt::Key_F9);
constexpr QKeyCombination kSaveKey(Qt::Key_F10);

// Adding the action to the window is what makes its shortcut work without a menu being open,
// wherever in the window the focus is.
QAction* MakeAction(const QString& text, QKeyCombination key, QWidget& window) {
  auto* action = new QAction(text, &window);
  action->setShortcut(key);
  action->setShortcutContext(Qt::WindowShortcut);
  window.addAction(action);
  return action;
}

// Hands the browser back through the reference. The dialog owns it, so the pointer is good only as
// long as the dialog lives.
QDialog* MakeWorkingDialog(QWidget& window, QTextBrowser*& browser) {
  auto* dialog = new QDialog(&window);
  dialog->setObjectName(QStringLiteral("WorkingDialog"));
  // Closing destroys the dialog, which clears the QPointer that ShowWorking tests.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->resize(640, 600);
  auto* layout = new QVBoxLayout(dialog);
  browser = new QTextBrowser(dialog);
  // A click on a link must not replace the working with another document.
  browser->setOpenLinks(false);
  layout->addWidget(browser);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
  layout->addWidget(buttons);
  return dialog;
}

}  // namespace

// The form and the pages are kept by reference and must outlive this object, which the window
// owns.
SheetActions::SheetActions(TForm2& form, QTabWidget& pages, QWidget& window)
    : QObject(&window),
      form_(form),
      pages_(pages),
      window_(window),
      working_(MakeAction(QStringLiteral("Ход расчёта…"), kWorkingKey, window)),
      save_(MakeAction(QStringLiteral("Сохранить расчёт в PDF…"), kSaveKey, window)) {
  connect(working_, &QAction::triggered, this, &SheetActions::ShowWorking);
  connect(save_, &QAction::triggered, this, &SheetActions::AskAndSave);
}

Sheet SheetActions::CurrentSheet() const {
  // The page index picks the tab description, so pages must stand in the order of Tabs() and one
  // must be current: with no pages the index would be -1.
  const Tab& tab = Tabs()[pages_.currentIndex()];
  return CalculateSheet(tab, ShownValues(tab, form_), TextEntry::AsShown);
}

// Calculates the sheet afresh on each call and passes on the printer's message, which is empty on
// success.
QString SheetActions::SaveSheet(const QString& path) const {
  pdf::PdfPrinter printer;
  return QString::fromStdString(printer.Print(CurrentSheet(), path.toStdString()));
}

void SheetActions::ShowWorking() {
  const Sheet sheet = CurrentSheet();
  // An open dialog is reused and refilled. After a close dialog_ is null while browser_ still
  // holds the old address, so both are set anew before browser_ is used.
  if (!dialog_)
    dialog_ = MakeWorkingDialog(window_, browser_);
  dialog_->setWindowTitle(QStringLiteral("Ход расчёта — ") + ToQString(sheet.title));
  // Shows the first calculation only, so the sheet must hold at least one.
  browser_->setHtml(pdf::CalculationHtml(sheet.calculations.front(), sheet));
  dialog_->show();
  // A dialog already open may lie behind other windows; show alone would leave it there.
  dialog_->raise();
  dialog_->activateWindow();
}

void SheetActions::AskAndSave() {
  const Tab& tab = Tabs()[pages_.currentIndex()];
  QFileDialog dialog(&window_, QStringLiteral("Сохранить расчёт в PDF"),
                     ToQString(tab.command) + QStringLiteral(".pdf"),
                     QStringLiteral("PDF (*.pdf)"));
  dialog.setObjectName(QStringLiteral("SaveSheetDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an extension gets this one: "report" is saved as "report.pdf".
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return;
  const QString path = dialog.selectedFiles().front();
  const QString failure = SaveSheet(path);
  if (!failure.isEmpty()) {
    // The two-argument arg fills both places in one pass, so a "%2" within the path stays as it
    // is.
    QMessageBox::warning(&window_, QStringLiteral("Сохранить расчёт в PDF"),
                         QStringLiteral("Не удалось записать %1: %2").arg(path, failure));
  }
}

}  // namespace poteri::app
