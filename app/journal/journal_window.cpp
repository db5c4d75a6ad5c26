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
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "app/journal/journal_delegate.h"
#include "app/journal/journal_model.h"
#include "app/journal/journal_table.h"
#include "app/qt_text.h"
#include "app/sheet/sheet_folder.h"
#include "app/sheet/title_block_form.h"
#include "pdf/pdf_printer.h"

namespace poteri::app {

namespace {

const QString kTitle = QStringLiteral("Журнал линий");
const QString kCsvFilter = QStringLiteral("Журнал линий CSV (*.csv);;Все файлы (*)");

// Columns are fitted to their text up to this width, in pixels; the id
// column, which names the circuit, up to the wider one; the verdict, whose
// whole text its tooltip gives, takes what room is left past its own.
constexpr int kWidestColumn = 150;
constexpr int kWidestId = 320;
constexpr int kWidestVerdict = 110;

QString DocumentsFolder() {
  const QStringList recent = RecentJournals();
  return recent.isEmpty() ? QString() : QFileInfo(recent.front()).absolutePath();
}

// The file lines of the rows a file did not give whole, as the faults name
// them.
QStringList FaultLines(const Journal& journal) {
  QStringList lines;
  for (const Circuit& circuit : journal.Circuits()) {
    if (!circuit.fault.empty())
      lines << ToQString(circuit.fault.substr(0, circuit.fault.find(" файла")));
  }
  return lines;
}

}  // namespace

JournalWindow::JournalWindow(const TForm2& form, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      form_(form),
      model_(new JournalModel(this)),
      table_(new JournalTable(this)) {
  setObjectName(QStringLiteral("JournalWindow"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  table_->setObjectName(QStringLiteral("JournalTable"));
  table_->setAccessibleName(kTitle);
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
  statusBar()->showMessage(
      QStringLiteral("Enter или F2 — правка ячейки, Ctrl+Z — отменить, Ctrl+Y — повторить"));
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
  QMenu& file = *menuBar()->addMenu(QStringLiteral("&Файл"));
  Add(file, QStringLiteral("&Новый журнал"), QKeySequence::New, [this] { NewJournal(); });
  Add(file, QStringLiteral("&Открыть…"), QKeySequence::Open, [this] { AskOpen(); });
  recent_ = file.addMenu(QStringLiteral("Н&едавние файлы"));
  connect(recent_, &QMenu::aboutToShow, this, [this] { FillRecent(); });
  Add(file, QStringLiteral("&Сохранить"), QKeySequence::Save, [this] { Save(); });
  Add(file, QStringLiteral("Сохранить &как…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
      [this] { SaveAs(); });
  Add(file, QStringLiteral("Сохранить журнал в &PDF…"), QKeySequence(Qt::Key_F10),
      [this] { AskSaveSheet(); });
  file.addSeparator();
  Add(file, QStringLiteral("&Закрыть"), QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });

  QMenu& edit = *menuBar()->addMenu(QStringLiteral("&Правка"));
  QAction* undo = model_->UndoStack().createUndoAction(this, QStringLiteral("&Отменить"));
  undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  QAction* redo = model_->UndoStack().createRedoAction(this, QStringLiteral("&Повторить"));
  redo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  edit.addAction(undo);
  edit.addAction(redo);
  edit.addSeparator();
  Add(edit, QStringLiteral("&Копировать"), QKeySequence::Copy, [this] { Copy(); });
  Add(edit, QStringLiteral("&Вставить"), QKeySequence::Paste, [this] { Paste(); });
  edit.addSeparator();
  Add(edit, QStringLiteral("&Добавить строку"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
      [this] { AddRow(); });
  Add(edit, QStringLiteral("Добавить из в&кладки"), QKeySequence(Qt::CTRL | Qt::Key_T),
      [this] { AddFromTab(); });
  Add(edit, QStringLiteral("Д&ублировать строки"), QKeySequence(Qt::CTRL | Qt::Key_D),
      [this] { DuplicateRows(); });
  Add(edit, QStringLiteral("&Удалить строки"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
      [this] { RemoveRows(); });
  // Alt with Shift and an arrow is the desktop's own (openbox sends the
  // window to another desktop) and switches the layout on many machines.
  Add(edit, QStringLiteral("Переместить вв&ерх"), QKeySequence(Qt::ALT | Qt::Key_Up),
      [this] { MoveUp(); });
  Add(edit, QStringLiteral("Переместить вн&из"), QKeySequence(Qt::ALT | Qt::Key_Down),
      [this] { MoveDown(); });
  edit.addSeparator();
  Add(edit, QStringLiteral("&Сортировать по столбцу"), QKeySequence(Qt::CTRL | Qt::Key_R),
      [this] { SortByCurrent(); });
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

// A box shown once the action that calls for it is over: a refusal may come
// while a cell's editor hands its text over, which a box's own event loop
// would cut short.
void JournalWindow::Tell(const QString& text) {
  QMetaObject::invokeMethod(
      this, [this, text] { QMessageBox::warning(this, kTitle, text); }, Qt::QueuedConnection);
}

// After each edit a copy is kept, or removed once there is nothing unsaved.
// Work the copy cannot protect is said in a box, once for each reason.
void JournalWindow::Edited() {
  UpdateTitle();
  if (loading_)
    return;
  if (model_->UndoStack().isClean()) {
    recovery_.Discard();
    return;
  }
  const QString failure = recovery_.Write(model_->Schedule(), path_);
  if (!failure.isEmpty() && failure != recoveryFailure_) {
    statusBar()->showMessage(QStringLiteral("Копия для восстановления не сохраняется: ") + failure);
    Tell(QStringLiteral("Копия журнала для восстановления не сохраняется: %1.\n"
                        "Если программа завершится аварийно, несохранённые изменения "
                        "пропадут; сохраняйте журнал (Ctrl+S).")
             .arg(failure));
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
  recovery_.Discard();
  loading_ = true;
  model_->Load({});
  loading_ = false;
  path_.clear();
  stamp_.reset();
  UpdateTitle();
  event->accept();
}

// Read with the window answering: a long file shows its progress, and may
// be given up.
std::optional<ReadSchedule> JournalWindow::Read(const QString& path, QString& failure) {
  QProgressDialog progress(QStringLiteral("Расчёт строк журнала…"), QStringLiteral("Отмена"), 0, 0,
                           this);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(300);
  try {
    return ReadJournal(model_->Schedule(), path, failure,
                       [&progress](std::size_t done, std::size_t total) {
                         progress.setMaximum(static_cast<int>(total));
                         progress.setValue(static_cast<int>(done));
                         return !progress.wasCanceled();
                       });
  } catch (const ReadStopped&) {
    failure.clear();
  }
  return std::nullopt;
}

void JournalWindow::ShowLoaded(const QString& path, const ReadSchedule& read) {
  FitColumns();
  path_ = path;
  stamp_ = read.stamp;
  faultsSaid_ = false;
  UpdateTitle();
  if (!read.read.notes.empty()) {
    QStringList notes;
    for (const std::string& note : read.read.notes) notes << ToQString(note);
    QMessageBox::warning(this, kTitle,
                         QStringLiteral("При чтении %1:\n").arg(path) + notes.join(u'\n'));
  }
}

bool JournalWindow::Open(const QString& path) {
  if (!MayDiscard())
    return false;
  QString failure;
  std::optional<ReadSchedule> read = Read(path, failure);
  if (!read) {
    if (!failure.isEmpty()) {
      QMessageBox::warning(this, kTitle,
                           QStringLiteral("Не удалось открыть %1: %2").arg(path, failure));
    }
    return false;
  }
  loading_ = true;
  model_->Load(read->read.circuits);
  loading_ = false;
  recovery_.Discard();
  RememberJournal(path);
  if (!isVisible())
    FitToScreen();
  ShowLoaded(path, *read);
  return true;
}

// Another program's change to the file since the journal read it is not
// written over unasked.
bool JournalWindow::MayOverwrite(const QString& path) {
  const std::optional<FileStamp> now = StampOf(path);
  if (path != path_ || !stamp_ || !now || *now == *stamp_)
    return true;
  QMessageBox box(QMessageBox::Warning, kTitle,
                  QStringLiteral("Файл %1 изменён на диске после того, как журнал его прочитал "
                                 "или сохранил: сохранение заменит эти изменения.")
                      .arg(path),
                  QMessageBox::NoButton, this);
  QPushButton* overwrite = box.addButton(QStringLiteral("&Перезаписать"), QMessageBox::AcceptRole);
  QPushButton* saveAs = box.addButton(QStringLiteral("Сохранить &как…"), QMessageBox::ActionRole);
  QPushButton* reload =
      box.addButton(QStringLiteral("Открыть &заново (правки пропадут)"), QMessageBox::ActionRole);
  box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(saveAs);
  box.exec();
  if (box.clickedButton() == overwrite)
    return true;
  if (box.clickedButton() == saveAs)
    SaveAs();
  if (box.clickedButton() == reload) {
    model_->UndoStack().setClean();
    Open(path);
  }
  return false;
}

// Rows a file did not give whole are written with every cell as given; read
// again, the rows whose cells fit the header are computed from them.
bool JournalWindow::MaySaveFaults() {
  const QStringList lines = FaultLines(model_->Schedule());
  if (lines.isEmpty() || faultsSaid_)
    return true;
  const auto answer = QMessageBox::question(
      this, kTitle,
      QStringLiteral("Строки, прочитанные из файла не целиком (%1), не рассчитаны. Они будут "
                     "записаны со всеми ячейками, как были прочитаны; прочитанные снова, строки "
                     "с нужным числом полей будут рассчитаны по этим ячейкам. Сохранить?")
          .arg(lines.join(QStringLiteral(", "))),
      QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Save);
  faultsSaid_ = answer == QMessageBox::Save;
  return faultsSaid_;
}

bool JournalWindow::SaveTo(const QString& path) {
  if (!MayOverwrite(path) || !MaySaveFaults())
    return false;
  const QString failure = WriteJournal(model_->Schedule(), path);
  if (!failure.isEmpty()) {
    QMessageBox::warning(this, kTitle,
                         QStringLiteral("Не удалось записать %1: %2.\nФайл остался прежним, "
                                        "изменения журнала не сохранены.")
                             .arg(path, failure));
    return false;
  }
  path_ = path;
  stamp_ = StampOf(path);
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
                     path_.isEmpty() ? DocumentsFolder() : path_, kCsvFilter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return false;
  // The toolkit's own dialog reads quotes as the bounds of several names, and
  // would save to a name other than the one typed.
  if (const auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      name && name->text().contains(u'"')) {
    QMessageBox::warning(this, kTitle,
                         QStringLiteral("Журнал не сохранён: в имени файла «%1» есть кавычка, "
                                        "а диалог читает её как границу имени. Дайте имя без "
                                        "кавычек.")
                             .arg(name->text()));
    return false;
  }
  return SaveTo(dialog.selectedFiles().front());
}

void JournalWindow::AskOpen() {
  const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Открыть журнал"),
                                                    DocumentsFolder(), kCsvFilter);
  if (!path.isEmpty())
    Open(path);
}

void JournalWindow::NewJournal() {
  if (!MayDiscard())
    return;
  loading_ = true;
  model_->Load({});
  loading_ = false;
  path_.clear();
  stamp_.reset();
  recovery_.Discard();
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
      model_->Schedule().MakeSheet(working, std::move(titleBlock)), path.toStdString()));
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

// Taken back over the file it came from, as one edit that undo takes back to
// the file; the leftover's copy goes on as this journal's.
void JournalWindow::Recover(Leftover leftover, JournalRead read) {
  const QString original = leftover.original;
  std::optional<std::vector<Circuit>> file;
  stamp_.reset();
  if (!original.isEmpty()) {
    QString failure;
    if (std::optional<ReadSchedule> base = Read(original, failure)) {
      file = std::move(base->read.circuits);
      stamp_ = base->stamp;
    }
  }
  recovery_.Adopt(std::move(leftover));
  loading_ = true;
  model_->LoadRecovered(std::move(file), std::move(read.circuits),
                        QStringLiteral("Восстановление"));
  loading_ = false;
  path_ = original;
  faultsSaid_ = false;
  FitColumns();
  Edited();
}

bool JournalWindow::OfferRecovery() {
  for (Leftover& leftover : FindLeftovers()) {
    QString failure;
    std::optional<JournalRead> read;
    try {
      read = ReadLeftover(model_->Schedule(), leftover, failure);
    } catch (const ReadStopped&) {
      continue;
    }
    if (!read) {
      QMessageBox::warning(
          nullptr, kTitle,
          QStringLiteral("Копию несохранённого журнала прочитать не удалось: %1.").arg(failure));
      continue;
    }
    const QString from = leftover.original.isEmpty()
                             ? QStringLiteral("журнала без имени")
                             : QStringLiteral("журнала из файла %1").arg(leftover.original);
    QMessageBox box(
        QMessageBox::Question, kTitle,
        QStringLiteral("Осталась несохранённая копия %1 (строк: %2): программа, которая её "
                       "вела, завершилась, не сохранив её. Восстановить её?")
            .arg(from)
            .arg(read->circuits.size()),
        QMessageBox::NoButton, nullptr);
    QPushButton* restore = box.addButton(QStringLiteral("&Восстановить"), QMessageBox::YesRole);
    QPushButton* remove = box.addButton(QStringLiteral("&Удалить копию"), QMessageBox::NoRole);
    box.addButton(QStringLiteral("&Позже"), QMessageBox::RejectRole);
    box.setDefaultButton(restore);
    box.exec();
    if (box.clickedButton() == restore) {
      Recover(std::move(leftover), std::move(*read));
      show();
      raise();
      activateWindow();
      return true;
    }
    if (box.clickedButton() == remove)
      DiscardLeftover(leftover);
  }
  return false;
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
  if (model_->InsertCircuits(at, {model_->Schedule().Make(model_->Schedule().NewCells())},
                             QStringLiteral("Новая строка")))
    table_->setCurrentIndex(model_->index(at, 0));
}

void JournalWindow::AddFromTab() {
  const int at = model_->rowCount();
  if (model_->InsertCircuits(at, {model_->Schedule().Make(model_->Schedule().CellsOf(form_))},
                             QStringLiteral("Строка из вкладки")))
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

void JournalWindow::SortByCurrent() {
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
