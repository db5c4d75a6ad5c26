// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <functional>

#include "calc/tform2.h"
#include "calculation/sheet.h"

class QAction;
class QMenu;
class QTableView;

namespace poteri::app {

class JournalModel;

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
  QTableView& Table() const { return *table_; }
  const QString& FilePath() const { return path_; }

  // Opens a schedule file, after asking about unsaved edits; false, having
  // said why, when it was not opened.
  bool Open(const QString& path);
  // Saves into the file; false, having said why, when it was not saved.
  bool SaveTo(const QString& path);
  // Writes the schedule's sheet; returns why it could not, or nothing.
  QString SaveSheet(const QString& path, bool working, TitleBlock titleBlock = {}) const;
  // Takes the recovered copy of an earlier session, unsaved.
  void Recover(const QString& original, const QString& recoveryNote);
  // Offers the copy an earlier session left, if there is one.
  void OfferRecovery();
  // "Добавить из вкладки": the selection tab's inputs as a new row.
  void AddFromTab();
  // Replaces the question asked before unsaved edits are lost.
  void SetAsker(Asker asker) { asker_ = std::move(asker); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildActions();
  QAction* Add(QMenu& menu, const QString& text, const QKeySequence& key,
               const std::function<void()>& act);
  void UpdateTitle();
  void Edited();
  bool MayDiscard();
  bool Save();
  bool SaveAs();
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
  // Sorts by the column of the cell with the focus, the other way than the
  // last sort.
  void SortByFocusedColumn();
  QList<int> SelectedRows() const;
  Unsaved Ask();

  const TForm2& form_;
  JournalModel* model_;
  QTableView* table_;
  QMenu* recent_ = nullptr;
  QString path_;
  QString recoveryFailure_;
  Asker asker_;
  Qt::SortOrder lastOrder_ = Qt::DescendingOrder;
};

}  // namespace poteri::app
