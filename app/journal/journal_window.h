// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <optional>

#include "app/journal/journal_files.h"
#include "app/journal/journal_recovery.h"
#include "calc/tform2.h"
#include "calculation/sheet.h"

class QAction;
class QMenu;
class QTableView;

namespace poteri::app {

class JournalModel;
class JournalTable;

// The window's title, which its boxes carry too.
inline const QString kJournalTitle = QStringLiteral("Журнал линий");

// The journal of lines: a table of circuits of the cable selection, edited
// in place and computed row by row, opened from and saved to the command
// line's schedule files. A thin view over JournalModel.
class JournalWindow : public QMainWindow {
 public:
  // What to do with unsaved edits before they would be lost.
  enum class Unsaved { Save, Discard, Cancel };
  using Asker = std::function<Unsaved()>;

  // form is the window's form, whose cable-selection tab "Добавить из
  // вкладки" copies.
  explicit JournalWindow(const TForm2& form, QWidget* parent = nullptr);
  ~JournalWindow() override;

  JournalModel& Model() const { return *model_; }
  QTableView& Table() const;
  const QString& FilePath() const { return path_; }

  // Opens a schedule file, after asking about unsaved edits; false, having
  // said why, when it was not opened.
  bool Open(const QString& path);
  // Saves into the file; false, having said why, when it was not saved.
  bool SaveTo(const QString& path);
  // Writes the schedule's sheet; returns why it could not, or nothing.
  QString SaveSheet(const QString& path, bool working, TitleBlock titleBlock = {}) const;
  // Offers back, one by one, the copies that journals of sessions now gone
  // left unsaved; true once one is taken back, unsaved, over the file it
  // came from.
  bool OfferRecovery();
  // "Добавить из вкладки": the selection tab's inputs as a new row.
  void AddFromTab();
  // Replaces the question asked before unsaved edits are lost.
  void SetAsker(Asker asker) { asker_ = std::move(asker); }
  // Sizes the window to its columns, within the screen it is on.
  void FitToScreen();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildActions();
  QAction* Add(QMenu& menu, const QString& text, const QKeySequence& key,
               const std::function<void()>& act);
  void UpdateTitle();
  void Edited();
  void Tell(const QString& text);
  bool MayDiscard();
  bool Save();
  bool SaveAs();
  bool MayOverwrite(const QString& path);
  bool MaySaveFaults();
  void AskOpen();
  void NewJournal();
  void AskSaveSheet();
  void FillRecent();
  void AddRow();
  void DuplicateRows();
  void RemoveRows();
  void MoveUp();
  void MoveDown();
  void Move(int step);
  void Copy();
  void Paste();
  void SortBy(int column);
  // Sorts by the column of the cell with the focus.
  void SortByFocusedColumn();
  void FitColumns();
  QList<int> SelectedRows() const;
  Unsaved Ask();
  std::optional<ReadSchedule> Read(const QString& path, QString& failure);
  void Recover(Leftover leftover, JournalRead read);
  void ShowLoaded(const QString& path, const ReadSchedule& read);

  const TForm2& form_;
  JournalModel* model_;
  JournalTable* table_;
  QMenu* recent_ = nullptr;
  QString path_;
  // The file as the journal last read or wrote it.
  std::optional<FileStamp> stamp_;
  RecoveryCopy recovery_;
  QString recoveryFailure_;
  bool loading_ = false;
  bool faultsSaid_ = false;
  Asker asker_;
  // Each column's last order, and the column the table is sorted by.
  std::map<int, Qt::SortOrder> orders_;
  bool sorting_ = false;
};

}  // namespace poteri::app
