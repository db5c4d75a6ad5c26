// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/journal/journal_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <algorithm>

#include "app/file_dialog.h"
#include "app/journal/journal_delegate.h"
#include "app/journal/journal_model.h"
#include "app/journal/journal_table.h"
#include "app/qt_text.h"
#include "app/sheet/sheet_folder.h"
#include "app/sheet/title_block_form.h"
#include "form/utf8.h"
#include "pdf/pdf_printer.h"

namespace poteri::app {

namespace {

// Columns are fitted to their text up to this width, in pixels; the id
// column, which names the circuit, up to the wider one; the verdict, whose
// whole text its tooltip gives, takes what room is left past its own.
constexpr int kWidestColumn = 150;
constexpr int kWidestId = 320;
constexpr int kWidestVerdict = 110;

}  // namespace

JournalWindow::JournalWindow(const TForm2& form, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      form_(form),
      model_(new JournalModel(this)),
      table_(new JournalTable(this)) {
  setObjectName(QStringLiteral("JournalWindow"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  recovery_.Follow(model_->ShownJournal());
  table_->setObjectName(QStringLiteral("JournalTable"));
  table_->setAccessibleName(kJournalTitle);
  table_->SetModel(model_, model_->InputCount());
  table_->Kept().setAlternatingRowColors(true);
  table_->setItemDelegate(new JournalDelegate(*model_, table_));
  table_->setSelectionBehavior(QAbstractItemView::SelectItems);
  table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  table_->setTabKeyNavigation(true);
  table_->setAlternatingRowColors(true);
  table_->setWordWrap(false);
  QHeaderView& header = *table_->horizontalHeader();
  header.setSectionsClickable(true);
  header.setSortIndicatorShown(true);
  header.setSortIndicator(-1, Qt::AscendingOrder);
  header.setDefaultSectionSize(110);
  header.setStretchLastSection(true);
  // Fitted to the first rows and those in view: a long schedule is not
  // measured cell by cell.
  header.setResizeContentsPrecision(50);
  connect(&header, &QHeaderView::sectionClicked, this, &JournalWindow::SortBy);
  // The arrow stays only while the rows stand in its order.
  const auto unsorted = [this] {
    if (!sorting_)
      table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  };
  connect(model_, &QAbstractItemModel::dataChanged, this, unsorted);
  connect(model_, &QAbstractItemModel::rowsInserted, this, unsorted);
  connect(model_, &QAbstractItemModel::layoutChanged, this, unsorted);
  connect(model_, &QAbstractItemModel::modelReset, this, unsorted);
  model_->OnRefused([this](const QString& why) { Tell(why); });
  setCentralWidget(table_);
  BuildActions();
  // Saved, or undone back to what was saved: nothing to recover.
  connect(&model_->UndoStack(), &QUndoStack::indexChanged, this, &JournalWindow::Edited);
  connect(&model_->UndoStack(), &QUndoStack::cleanChanged, this, &JournalWindow::Edited);
  FitToScreen();
  UpdateTitle();
  statusBar()->showMessage(Tr(text::Key::JournalHint));
}

QTableView& JournalWindow::Table() const {
  return *table_;
}

JournalWindow::~JournalWindow() {
  // The model goes with the window's children after this body, and its undo
  // stack, cleared then, would call a window that is gone and discard the
  // recovery copy.
  disconnect(&model_->UndoStack(), nullptr, this, nullptr);
}

QAction* JournalWindow::Add(QMenu& menu, const QString& text, const QKeySequence& key,
                            const std::function<void()>& act) {
  QAction* action = menu.addAction(text);
  action->setShortcut(key);
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, this, act);
  return action;
}

void JournalWindow::BuildActions() {
  QMenu& file = *menuBar()->addMenu(Tr(text::Key::MenuFile));
  Add(file, Tr(text::Key::MenuNewJournal), QKeySequence::New, [this] { NewJournal(); });
  Add(file, Tr(text::Key::MenuOpen), QKeySequence::Open, [this] { AskOpen(); });
  recent_ = file.addMenu(Tr(text::Key::MenuRecent));
  connect(recent_, &QMenu::aboutToShow, this, [this] { FillRecent(); });
  Add(file, Tr(text::Key::MenuSave), QKeySequence::Save, [this] { Save(); });
  Add(file, Tr(text::Key::MenuSaveAs), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
      [this] { SaveAs(); });
  Add(file, Tr(text::Key::MenuSaveSheet), QKeySequence(Qt::Key_F10), [this] { AskSaveSheet(); });
  file.addSeparator();
  Add(file, Tr(text::Key::MenuClose), QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });

  QMenu& edit = *menuBar()->addMenu(Tr(text::Key::MenuEdit));
  QAction* undo = model_->UndoStack().createUndoAction(this, Tr(text::Key::MenuUndo));
  undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  QAction* redo = model_->UndoStack().createRedoAction(this, Tr(text::Key::MenuRedo));
  redo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  edit.addAction(undo);
  edit.addAction(redo);
  edit.addSeparator();
  Add(edit, Tr(text::Key::MenuCopy), QKeySequence::Copy, [this] { Copy(); });
  Add(edit, Tr(text::Key::MenuPaste), QKeySequence::Paste, [this] { Paste(); });
  edit.addSeparator();
  Add(edit, Tr(text::Key::MenuAddRow), QKeySequence(Qt::CTRL | Qt::Key_Insert),
      [this] { AddRow(); });
  Add(edit, Tr(text::Key::MenuAddFromTab), QKeySequence(Qt::CTRL | Qt::Key_T),
      [this] { AddFromTab(); });
  Add(edit, Tr(text::Key::MenuDuplicate), QKeySequence(Qt::CTRL | Qt::Key_D),
      [this] { DuplicateRows(); });
  Add(edit, Tr(text::Key::MenuRemove), QKeySequence(Qt::CTRL | Qt::Key_Delete),
      [this] { RemoveRows(); });
  // Alt with Shift and an arrow is the desktop's own (openbox sends the
  // window to another desktop) and switches the layout on many machines.
  Add(edit, Tr(text::Key::MenuMoveUp), QKeySequence(Qt::ALT | Qt::Key_Up), [this] { MoveUp(); });
  Add(edit, Tr(text::Key::MenuMoveDown), QKeySequence(Qt::ALT | Qt::Key_Down),
      [this] { MoveDown(); });
  edit.addSeparator();
  Add(edit, Tr(text::Key::MenuSort), QKeySequence(Qt::CTRL | Qt::Key_R),
      [this] { SortByFocusedColumn(); });
  // The actions of the menus answer their keys wherever the focus is in the
  // window, the table's context menu offers them too.
  addActions(menuBar()->actions());
  table_->setContextMenuPolicy(Qt::ActionsContextMenu);
  table_->addActions(edit.actions());
}

void JournalWindow::UpdateTitle() {
  const QString name = path_.isEmpty() ? Tr(text::Key::Untitled) : QFileInfo(path_).fileName();
  setWindowTitle(Tr(text::Key::JournalWindowTitle, kJournalTitle, name) + QStringLiteral("[*]"));
  setWindowModified(!model_->UndoStack().isClean());
}

// A box shown once the action that calls for it is over: a refusal may come
// while a cell's editor hands its text over, which a box's own event loop
// would cut short. A pasted text's control characters are shown, not left to
// act on the box.
void JournalWindow::Tell(const QString& text) {
  const QString shown = ToQString(EscapeControls(text.toStdString()));
  QMetaObject::invokeMethod(
      this, [this, shown] { QMessageBox::warning(this, kJournalTitle, shown); },
      Qt::QueuedConnection);
}

QString JournalWindow::SaveSheet(const QString& path, bool working, TitleBlock titleBlock) const {
  pdf::PdfPrinter printer;
  const std::optional<text::Message> failure = printer.Print(
      model_->ShownJournal().MakeSheet(working, std::move(titleBlock)), path.toStdString());
  return failure ? Tr(*failure) : QString();
}

void JournalWindow::AskSaveSheet() {
  std::optional<TitleBlock> titleBlock = AskTitleBlock(*this);
  if (!titleBlock)
    return;
  QFileDialog dialog(this, Tr(text::Key::SaveJournalSheetTitle),
                     ProposedSheetPath(kJournalTitle, QDate::currentDate()),
                     Tr(text::Key::PdfFiles));
  InWindowLanguage(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return;
  const QString path = dialog.selectedFiles().front();
  const bool working = QMessageBox::question(this, kJournalTitle, Tr(text::Key::AttachWorking),
                                             QMessageBox::Yes | QMessageBox::No,
                                             QMessageBox::No) == QMessageBox::Yes;
  const QString failure = SaveSheet(path, working, std::move(*titleBlock));
  if (!failure.isEmpty()) {
    QMessageBox::warning(this, kJournalTitle, Tr(text::Key::CouldNotWrite, path, failure));
    return;
  }
  RememberSheetFolder(path);
}

QList<int> JournalWindow::SelectedRows() const {
  QList<int> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedIndexes()) rows << index.row();
  if (rows.isEmpty() && table_->currentIndex().isValid())
    rows << table_->currentIndex().row();
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

void JournalWindow::AddRow() {
  const QModelIndex current = table_->currentIndex();
  const int at = current.isValid() ? current.row() + 1 : model_->rowCount();
  if (model_->InsertCircuits(at, {model_->ShownJournal().Make(model_->ShownJournal().NewCells())},
                             Tr(text::Key::UndoNewRow)))
    table_->setCurrentIndex(model_->index(at, 0));
}

void JournalWindow::AddFromTab() {
  const int at = model_->rowCount();
  if (model_->InsertCircuits(at,
                             {model_->ShownJournal().Make(model_->ShownJournal().CellsOf(form_))},
                             Tr(text::Key::UndoRowFromTab)))
    table_->setCurrentIndex(model_->index(at, 0));
}

void JournalWindow::DuplicateRows() {
  model_->DuplicateCircuits(SelectedRows());
}

void JournalWindow::RemoveRows() {
  const QList<int> rows = SelectedRows();
  if (rows.isEmpty())
    return;
  const int column = std::max(table_->currentIndex().column(), 0);
  model_->RemoveCircuits(rows);
  if (model_->rowCount() > 0)
    table_->setCurrentIndex(model_->index(std::min(rows.front(), model_->rowCount() - 1), column));
}

void JournalWindow::MoveUp() {
  Move(-1);
}
void JournalWindow::MoveDown() {
  Move(1);
}

void JournalWindow::Move(int step) {
  const QModelIndex current = table_->currentIndex();
  if (!current.isValid())
    return;
  if (model_->MoveCircuit(current.row(), step))
    table_->setCurrentIndex(model_->index(current.row() + step, current.column()));
}

void JournalWindow::Copy() {
  const QModelIndexList selected = table_->selectionModel()->selectedIndexes();
  if (selected.isEmpty())
    return;
  int top = selected.front().row(), bottom = top;
  int left = selected.front().column(), right = left;
  for (const QModelIndex& index : selected) {
    top = std::min(top, index.row());
    bottom = std::max(bottom, index.row());
    left = std::min(left, index.column());
    right = std::max(right, index.column());
  }
  QApplication::clipboard()->setText(model_->Copied(top, left, bottom, right));
}

void JournalWindow::Paste() {
  const QModelIndex current = table_->currentIndex();
  const int row = current.isValid() ? current.row() : model_->rowCount();
  const int column = current.isValid() ? current.column() : 0;
  model_->Paste(row, column, QApplication::clipboard()->text());
}

// Each column keeps its own order: its first sort is ascending, each next
// one the other way; the heading's arrow shows it.
void JournalWindow::SortBy(int column) {
  const auto last = orders_.find(column);
  const Qt::SortOrder order = last == orders_.end() || last->second == Qt::DescendingOrder
                                  ? Qt::AscendingOrder
                                  : Qt::DescendingOrder;
  orders_[column] = order;
  sorting_ = true;
  model_->sort(column, order);
  sorting_ = false;
  table_->horizontalHeader()->setSortIndicator(column, order);
  // The arrow takes room in its column's heading.
  FitColumns();
}

void JournalWindow::SortByFocusedColumn() {
  const QModelIndex current = table_->currentIndex();
  if (current.isValid())
    SortBy(current.column());
}

void JournalWindow::FitColumns() {
  QHeaderView& header = *table_->horizontalHeader();
  header.setMaximumSectionSize(kWidestId);
  table_->resizeColumnsToContents();
  for (int column = 1; column < model_->columnCount(); ++column) {
    const int widest = column == model_->VerdictColumn() ? kWidestVerdict : kWidestColumn;
    header.resizeSection(column, std::min(header.sectionSize(column), widest));
  }
}

// As wide as its columns, no wider than the screen it opens on leaves free,
// and as tall as a screenful of rows.
void JournalWindow::FitToScreen() {
  FitColumns();
  ensurePolished();
  QHeaderView& header = *table_->horizontalHeader();
  int columns = 0;
  for (int column = 0; column < model_->columnCount(); ++column)
    columns += header.sectionSize(column);
  const int frame = 2 * table_->frameWidth() + table_->verticalHeader()->sizeHint().width() +
                    table_->verticalScrollBar()->sizeHint().width();
  const QRect screen =
      (parentWidget() ? parentWidget()->screen() : this->screen())->availableGeometry();
  // The window manager's frame, which the window has not yet.
  constexpr int kFrame = 16;
  const int width = std::min(columns + frame, screen.width() - kFrame);
  const int height = std::min(560, screen.height() - 4 * kFrame);
  resize(width, height);
}

}  // namespace poteri::app
