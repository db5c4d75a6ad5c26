// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sheet/sheet_actions.h"

#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/qt_text.h"
#include "app/sheet/sheet_folder.h"
#include "app/sheet/title_block_form.h"
#include "app/sheet/working_view.h"
#include "calc/tabs.h"
#include "pdf/pdf_printer.h"
#include "pdf/sheet_html.h"

namespace poteri::app {

namespace {

constexpr QKeyCombination kWorkingKey(Qt::Key_F9);
constexpr QKeyCombination kSaveKey(Qt::Key_F10);

QAction* MakeAction(const QString& text, QKeyCombination key, QWidget& window) {
  auto* action = new QAction(text, &window);
  action->setShortcut(key);
  action->setShortcutContext(Qt::WindowShortcut);
  window.addAction(action);
  return action;
}

// The size the working window opens at, without the window manager's frame.
constexpr QSize kWorkingSize(640, 600);

// Placed once, when first shown: the user moves it after.
void PlaceWorking(QDialog& dialog, const QWidget& window) {
  const QRect screen = window.screen()->availableGeometry();
  const QRect main = window.frameGeometry();
  // The window manager frames the working as it frames the main window.
  const QSize frame = main.size() - window.size();
  const QSize working = kWorkingSize.boundedTo(screen.size() - frame) + frame;
  const QRect placed = PlaceBeside(main, working, screen);
  dialog.resize(placed.size() - frame);
  dialog.move(placed.topLeft());
}

// The working and two buttons: one copies the whole working, the other
// closes the window.
QDialog* MakeWorkingDialog(QWidget& window, WorkingView*& view) {
  auto* dialog = new QDialog(&window);
  dialog->setObjectName(QStringLiteral("WorkingDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  PlaceWorking(*dialog, window);
  auto* layout = new QVBoxLayout(dialog);
  view = new WorkingView(dialog);
  view->setObjectName(QStringLiteral("Working"));
  layout->addWidget(view);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
  QPushButton* copy =
      buttons->addButton(QStringLiteral("Копировать всё"), QDialogButtonBox::ActionRole);
  QObject::connect(copy, &QPushButton::clicked, view,
                   [view] { QGuiApplication::clipboard()->setText(view->PlainText()); });
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
  layout->addWidget(buttons);
  return dialog;
}

}  // namespace

QRect PlaceBeside(const QRect& main, QSize working, const QRect& screen) {
  const int right = screen.right() - main.right();
  const int left = main.left() - screen.left();
  const int top = std::clamp(main.top(), screen.top(), screen.bottom() + 1 - working.height());
  int x = 0;
  if (right >= working.width())
    x = main.right() + 1;
  else if (left >= working.width())
    x = main.left() - working.width();
  else if (right >= left)
    x = screen.right() + 1 - working.width();
  else
    x = screen.left();
  return QRect(QPoint(x, top), working);
}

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
  return SheetOf(pages_.currentIndex());
}

Sheet SheetActions::SheetOf(int tab, TitleBlock titleBlock) const {
  const Tab& described = Tabs()[tab];
  return CalculateSheet(described, ShownValues(described, form_), TextEntry::AsShown,
                        std::move(titleBlock));
}

// One refresh for however many recalculations a user action runs, made when
// the event loop is back; the one under an error box is made while the box
// is shown.
void SheetActions::Recalculated(int tab) {
  if (!dialog_ || !dialog_->isVisible() || tab != workingTab_ || refreshing_)
    return;
  refreshing_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        refreshing_ = false;
        if (dialog_)
          FillWorking();
      },
      Qt::QueuedConnection);
}

QString SheetActions::SaveSheet(const QString& path, const TitleBlock& titleBlock) const {
  pdf::PdfPrinter printer;
  return QString::fromStdString(
      printer.Print(SheetOf(pages_.currentIndex(), titleBlock), path.toStdString()));
}

void SheetActions::ShowWorking() {
  if (!dialog_)
    dialog_ = MakeWorkingDialog(window_, view_);
  // Another tab's working is read from its start.
  if (workingTab_ != pages_.currentIndex())
    view_->verticalScrollBar()->setValue(0);
  workingTab_ = pages_.currentIndex();
  FillWorking();
  dialog_->show();
  dialog_->raise();
  dialog_->activateWindow();
}

void SheetActions::FillWorking() {
  const Sheet sheet = SheetOf(workingTab_);
  const QString title = QStringLiteral("Ход расчёта — ") + ToQString(sheet.title);
  dialog_->setWindowTitle(title);
  view_->setAccessibleName(title);
  view_->SetHtml(pdf::CalculationHtml(sheet.calculations.front(), sheet));
}

void SheetActions::AskAndSave() {
  const Tab& tab = Tabs()[pages_.currentIndex()];
  const std::optional<TitleBlock> titleBlock = AskTitleBlock(window_);
  if (!titleBlock) {
    window_.activateWindow();
    return;
  }
  QFileDialog dialog(&window_, QStringLiteral("Сохранить расчёт в PDF"),
                     ProposedSheetPath(ToQString(tab.title), QDate::currentDate()),
                     QStringLiteral("PDF (*.pdf)"));
  dialog.setObjectName(QStringLiteral("SaveSheetDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  // The dialog's own questions (whether to replace a file) close after it,
  // and the desktop may then leave no window active: the keys go back to the
  // calculator.
  window_.activateWindow();
  if (!accepted)
    return;
  const QString path = dialog.selectedFiles().front();
  const QString failure = SaveSheet(path, *titleBlock);
  if (!failure.isEmpty()) {
    QMessageBox::warning(&window_, QStringLiteral("Сохранить расчёт в PDF"),
                         QStringLiteral("Не удалось записать %1: %2").arg(path, failure));
    window_.activateWindow();
    return;
  }
  RememberSheetFolder(path);
}

}  // namespace poteri::app
