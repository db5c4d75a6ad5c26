// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QUndoStack>

#include "app/journal/journal_model.h"
#include "app/journal/journal_window.h"
#include "app/qt_text.h"
#include "form/utf8.h"

// The journal window's files: opening, saving and what is asked before, and
// the recovery copies kept and offered back.
namespace poteri::app {

namespace {

const QString kCsvFilter = QStringLiteral("Журнал линий CSV (*.csv);;Все файлы (*)");

// The folder of the journal opened or saved last, where the file dialogs
// start; empty before the first.
QString LastJournalFolder() {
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

// A long reading's progress, which the user may give up.
ReadProgress Showing(QProgressDialog& progress) {
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(300);
  return [&progress](std::size_t done, std::size_t total) {
    progress.setMaximum(static_cast<int>(total));
    progress.setValue(static_cast<int>(done));
    return !progress.wasCanceled();
  };
}

}  // namespace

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
  const QString failure = recovery_.Write(model_->ShownJournal(), path_);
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
  QMessageBox box(QMessageBox::Question, kJournalTitle,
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
  try {
    return ReadJournal(model_->ShownJournal(), path, failure, Showing(progress));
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
    // A file's control characters are shown, not left to act on the box.
    for (const std::string& note : read.read.notes) notes << ToQString(EscapeControls(note));
    QMessageBox::warning(this, kJournalTitle,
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
      QMessageBox::warning(this, kJournalTitle,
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
  QMessageBox box(QMessageBox::Warning, kJournalTitle,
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
  const QStringList lines = FaultLines(model_->ShownJournal());
  if (lines.isEmpty() || faultsSaid_)
    return true;
  const auto answer = QMessageBox::question(
      this, kJournalTitle,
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
  const QString failure = WriteJournal(model_->ShownJournal(), path);
  if (!failure.isEmpty()) {
    QMessageBox::warning(this, kJournalTitle,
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
                     path_.isEmpty() ? LastJournalFolder() : path_, kCsvFilter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return false;
  // The toolkit's own dialog reads quotes as the bounds of several names, and
  // would save to a name other than the one typed.
  if (const auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      name && name->text().contains(u'"')) {
    QMessageBox::warning(this, kJournalTitle,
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
                                                    LastJournalFolder(), kCsvFilter);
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
      QProgressDialog progress(QStringLiteral("Расчёт строк несохранённой копии…"),
                               QStringLiteral("Отмена"), 0, 0, this);
      read = ReadLeftover(model_->ShownJournal(), leftover, failure, Showing(progress));
    } catch (const ReadStopped&) {
      continue;
    }
    if (!read) {
      QMessageBox::warning(
          nullptr, kJournalTitle,
          QStringLiteral("Копию несохранённого журнала прочитать не удалось: %1.").arg(failure));
      continue;
    }
    const QString from = leftover.original.isEmpty()
                             ? QStringLiteral("журнала без имени")
                             : QStringLiteral("журнала из файла %1").arg(leftover.original);
    QMessageBox box(
        QMessageBox::Question, kJournalTitle,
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

}  // namespace poteri::app
