// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/journal/journal_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTableView>
#include <algorithm>

#include "app/journal/journal_delegate.h"
#include "app/journal/journal_files.h"
#include "app/journal/journal_model.h"
#include "app/qt_text.h"
#include "app/sheet/sheet_folder.h"
#include "app/sheet/title_block_form.h"
#include "pdf/pdf_printer.h"

namespace poteri::app {

namespace {

const QString kTitle = QStringLiteral("Журнал линий");
const QString kCsvFilter = QStringLiteral("Журнал линий CSV (*.csv);;Все файлы (*)");

// The folder of the journal opened or saved last, where the file dialogs
// start; empty before the first.
QString LastJournalFolder() {
  const QStringList recent = RecentJournals();
  return recent.isEmpty() ? QString() : QFileInfo(recent.front()).absolutePath();
}

}  // namespace

JournalWindow::JournalWindow(const TForm2& form, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      form_(form),
      model_(new JournalModel(this)),
      table_(new QTableView(this)) {
  setObjectName(QStringLiteral("JournalWindow"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  table_->setObjectName(QStringLiteral("JournalTable"));
  table_->setAccessibleName(kTitle);
  table_->setModel(model_);
  table_->setItemDelegate(new JournalDelegate(*model_, table_));
  table_->setSelectionBehavior(QAbstractItemView::SelectItems);
  table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  table_->setTabKeyNavigation(true);
  table_->setAlternatingRowColors(true);
  table_->setWordWrap(false);
  table_->horizontalHeader()->setSectionsClickable(true);
  table_->horizontalHeader()->setSortIndicatorShown(false);
  table_->horizontalHeader()->setDefaultSectionSize(110);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->horizontalHeader()->setMaximumSectionSize(170);
  // Fitted to the first rows and those in view: a long schedule is not
  // measured cell by cell.
  table_->horizontalHeader()->setResizeContentsPrecision(50);
  connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    lastOrder_ = lastOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    model_->sort(column, lastOrder_);
  });
  setCentralWidget(table_);
  BuildActions();
  // Saved, or undone back to what was saved: nothing to recover.
  connect(&model_->UndoStack(), &QUndoStack::indexChanged, this, &JournalWindow::Edited);
  connect(&model_->UndoStack(), &QUndoStack::cleanChanged, this, &JournalWindow::Edited);
  table_->resizeColumnsToContents();
  resize(1560, 520);
  UpdateTitle();
  statusBar()->showMessage(
      QStringLiteral("Enter или F2 — правка ячейки, Ctrl+Z — отменить, Ctrl+Y — повторить"));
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
  QMenu& file = *menuBar()->addMenu(QStringLiteral("&Файл"));
  Add(file, QStringLiteral("Новый журнал"), QKeySequence::New, [this] { NewJournal(); });
  Add(file, QStringLiteral("Открыть…"), QKeySequence::Open, [this] { AskOpen(); });
  recent_ = file.addMenu(QStringLiteral("Недавние файлы"));
  connect(recent_, &QMenu::aboutToShow, this, [this] { FillRecent(); });
  Add(file, QStringLiteral("Сохранить"), QKeySequence::Save, [this] { Save(); });
  Add(file, QStringLiteral("Сохранить как…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
      [this] { SaveAs(); });
  Add(file, QStringLiteral("Сохранить журнал в PDF…"), QKeySequence(Qt::Key_F10),
      [this] { AskSaveSheet(); });
  file.addSeparator();
  Add(file, QStringLiteral("Закрыть"), QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });

  QMenu& edit = *menuBar()->addMenu(QStringLiteral("&Правка"));
  QAction* undo = model_->UndoStack().createUndoAction(this, QStringLiteral("Отменить"));
  undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  QAction* redo = model_->UndoStack().createRedoAction(this, QStringLiteral("Повторить"));
  redo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  edit.addAction(undo);
  edit.addAction(redo);
  edit.addSeparator();
  Add(edit, QStringLiteral("Копировать"), QKeySequence::Copy, [this] { Copy(); });
  Add(edit, QStringLiteral("Вставить"), QKeySequence::Paste, [this] { Paste(); });
  edit.addSeparator();
  Add(edit, QStringLiteral("Добавить строку"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
      [this] { AddRow(); });
  Add(edit, QStringLiteral("Добавить из вкладки"), QKeySequence(Qt::CTRL | Qt::Key_T),
      [this] { AddFromTab(); });
  Add(edit, QStringLiteral("Дублировать строки"), QKeySequence(Qt::CTRL | Qt::Key_D),
      [this] { DuplicateRows(); });
  Add(edit, QStringLiteral("Удалить строки"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
      [this] { RemoveRows(); });
  Add(edit, QStringLiteral("Переместить вверх"), QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Up),
      [this] { MoveUp(); });
  Add(edit, QStringLiteral("Переместить вниз"), QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Down),
      [this] { MoveDown(); });
  edit.addSeparator();
  Add(edit, QStringLiteral("Сортировать по столбцу"), QKeySequence(Qt::CTRL | Qt::Key_R),
      [this] { SortByFocusedColumn(); });
  // The actions of the menus answer their keys wherever the focus is in the
  // window, the table's context menu offers them too.
  addActions(menuBar()->actions());
  table_->setContextMenuPolicy(Qt::ActionsContextMenu);
  table_->addActions(edit.actions());
}

void JournalWindow::UpdateTitle() {
  const QString name = path_.isEmpty() ? QStringLiteral("без имени") : QFileInfo(path_).fileName();
  setWindowTitle(kTitle + QStringLiteral(" — ") + name + QStringLiteral("[*]"));
  setWindowModified(!model_->UndoStack().isClean());
}

// After each edit a copy is kept, or removed once there is nothing unsaved.
void JournalWindow::Edited() {
  UpdateTitle();
  if (model_->UndoStack().isClean()) {
    DiscardRecovery();
    return;
  }
  const QString failure = WriteRecovery(model_->ShownJournal(), path_);
  if (!failure.isEmpty() && failure != recoveryFailure_) {
    statusBar()->showMessage(QStringLiteral("Не удалось сохранить копию для восстановления: ") +
                             failure);
  }
  recoveryFailure_ = failure;
}

JournalWindow::Unsaved JournalWindow::Ask() {
  if (asker_)
    return asker_();
  QMessageBox box(QMessageBox::Question, kTitle,
                  QStringLiteral("В журнале есть несохранённые изменения. Сохранить их?"),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
    case QMessageBox::Save:
      return Unsaved::Save;
    case QMessageBox::Discard:
      return Unsaved::Discard;
    default:
      return Unsaved::Cancel;
  }
}

bool JournalWindow::MayDiscard() {
  if (model_->UndoStack().isClean())
    return true;
  switch (Ask()) {
    case Unsaved::Save:
      return Save();
    case Unsaved::Discard:
      return true;
    case Unsaved::Cancel:
      return false;
  }
  return false;
}

void JournalWindow::closeEvent(QCloseEvent* event) {
  if (!MayDiscard()) {
    event->ignore();
    return;
  }
  // What the user chose not to keep is not offered again.
  DiscardRecovery();
  model_->Load({});
  path_.clear();
  UpdateTitle();
  event->accept();
}

bool JournalWindow::Open(const QString& path) {
  if (!MayDiscard())
    return false;
  QString failure;
  std::optional<ReadSchedule> read = ReadJournal(model_->ShownJournal(), path, failure);
  if (!read) {
    QMessageBox::warning(this, kTitle,
                         QStringLiteral("Не удалось открыть %1: %2").arg(path, failure));
    return false;
  }
  model_->Load(std::move(read->circuits));
  table_->resizeColumnsToContents();
  path_ = path;
  DiscardRecovery();
  RememberJournal(path);
  UpdateTitle();
  if (!read->notes.isEmpty()) {
    QMessageBox::warning(
        this, kTitle,
        QStringLiteral("Не всё в %1 прочитано полностью:\n").arg(path) + read->notes.join(u'\n'));
  }
  return true;
}

bool JournalWindow::SaveTo(const QString& path) {
  const QString failure = WriteJournal(model_->ShownJournal(), path);
  if (!failure.isEmpty()) {
    QMessageBox::warning(this, kTitle,
                         QStringLiteral("Не удалось записать %1: %2").arg(path, failure));
    return false;
  }
  path_ = path;
  model_->UndoStack().setClean();
  RememberJournal(path);
  UpdateTitle();
  return true;
}

bool JournalWindow::Save() {
  return path_.isEmpty() ? SaveAs() : SaveTo(path_);
}

bool JournalWindow::SaveAs() {
  QFileDialog dialog(this, QStringLiteral("Сохранить журнал"),
                     path_.isEmpty() ? LastJournalFolder() : path_, kCsvFilter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return false;
  return SaveTo(dialog.selectedFiles().front());
}

void JournalWindow::AskOpen() {
  const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Открыть журнал"),
                                                    LastJournalFolder(), kCsvFilter);
  if (!path.isEmpty())
    Open(path);
}

void JournalWindow::NewJournal() {
  if (!MayDiscard())
    return;
  model_->Load({});
  path_.clear();
  DiscardRecovery();
  UpdateTitle();
}

void JournalWindow::FillRecent() {
  recent_->clear();
  const QStringList recent = RecentJournals();
  if (recent.isEmpty()) {
    recent_->addAction(QStringLiteral("(нет)"))->setEnabled(false);
    return;
  }
  for (qsizetype i = 0; i < recent.size(); ++i) {
    const QString path = recent[i];
    QAction* action =
        recent_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
    action->setToolTip(path);
    connect(action, &QAction::triggered, this, [this, path] { Open(path); });
  }
}

QString JournalWindow::SaveSheet(const QString& path, bool working, TitleBlock titleBlock) const {
  pdf::PdfPrinter printer;
  return QString::fromStdString(printer.Print(
      model_->ShownJournal().MakeSheet(working, std::move(titleBlock)), path.toStdString()));
}

void JournalWindow::AskSaveSheet() {
  std::optional<TitleBlock> titleBlock = AskTitleBlock(*this);
  if (!titleBlock)
    return;
  QFileDialog dialog(this, QStringLiteral("Сохранить журнал в PDF"),
                     ProposedSheetPath(kTitle, QDate::currentDate()),
                     QStringLiteral("PDF (*.pdf)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return;
  const QString path = dialog.selectedFiles().front();
  const bool working =
      QMessageBox::question(
          this, kTitle, QStringLiteral("Приложить к сводке ход расчёта каждой линии?"),
          QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
  const QString failure = SaveSheet(path, working, std::move(*titleBlock));
  if (!failure.isEmpty()) {
    QMessageBox::warning(this, kTitle,
                         QStringLiteral("Не удалось записать %1: %2").arg(path, failure));
    return;
  }
  RememberSheetFolder(path);
}

void JournalWindow::Recover(const QString& original, const QString& recoveryNote) {
  std::optional<Recovery> recovery = FindRecovery(model_->ShownJournal());
  if (!recovery)
    return;
  model_->Load({});
  path_ = original;
  // Put back as one edit, so that the journal counts as unsaved.
  model_->InsertCircuits(0, std::move(recovery->circuits), recoveryNote);
  UpdateTitle();
}

void JournalWindow::OfferRecovery() {
  std::optional<Recovery> recovery = FindRecovery(model_->ShownJournal());
  if (!recovery)
    return;
  const QString from = recovery->original.isEmpty()
                           ? QStringLiteral("журнала без имени")
                           : QStringLiteral("файла %1").arg(recovery->original);
  const auto answer = QMessageBox::question(
      nullptr, kTitle,
      QStringLiteral("Осталась несохранённая копия %1 (строк: %2). Восстановить её?")
          .arg(from)
          .arg(recovery->circuits.size()),
      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
  if (answer != QMessageBox::Yes) {
    DiscardRecovery();
    return;
  }
  Recover(recovery->original, QStringLiteral("Восстановление"));
  show();
  raise();
  activateWindow();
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
  model_->InsertCircuits(at, {model_->ShownJournal().Make(model_->ShownJournal().NewCells())},
                         QStringLiteral("Новая строка"));
  table_->setCurrentIndex(model_->index(at, 0));
}

void JournalWindow::AddFromTab() {
  const int at = model_->rowCount();
  model_->InsertCircuits(at, {model_->ShownJournal().Make(model_->ShownJournal().CellsOf(form_))},
                         QStringLiteral("Строка из вкладки"));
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

void JournalWindow::SortByFocusedColumn() {
  const QModelIndex current = table_->currentIndex();
  if (!current.isValid())
    return;
  lastOrder_ = lastOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
  model_->sort(current.column(), lastOrder_);
}

}  // namespace poteri::app
