// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QUndoStack>
#include <vector>

#include "schedule/journal.h"

namespace poteri::app {

// The journal of lines as a table: the input columns, which the user edits,
// then the computed ones and the verdict. Every change goes through its undo
// stack, and each edit computes again only the circuit it touches.
class JournalModel : public QAbstractTableModel {
 public:
  explicit JournalModel(QObject* parent = nullptr);

  // The journal of lines this model shows and edits.
  Journal& ShownJournal() { return journal_; }
  const Journal& ShownJournal() const { return journal_; }
  QUndoStack& UndoStack() { return undo_; }

  int InputCount() const { return static_cast<int>(journal_.InputColumns().size()); }
  int VerdictColumn() const { return columnCount() - 1; }
  bool IsInput(int column) const { return column >= 0 && column < InputCount(); }
  // The option an input column gives, null for the id.
  const Option* OptionAt(int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  void sort(int column, Qt::SortOrder order) override;

  // Replaces the whole journal with no undo: a file opened.
  void Load(std::vector<Circuit> circuits);
  // Undoable edits.
  void InsertCircuits(int at, std::vector<Circuit> circuits, const QString& what);
  void RemoveCircuits(QList<int> rows);
  void DuplicateCircuits(QList<int> rows);
  // Moves a row one place up (step -1) or down (step 1); false at an end.
  bool MoveCircuit(int row, int step);
  // Pastes tab-separated text with its first cell at the given place: cells
  // past the input columns are left out, rows past the end are added.
  void Paste(int row, int column, const QString& text);
  // The cells of a block of rows and columns as tab-separated text.
  QString Copied(int top, int left, int bottom, int right) const;

 private:
  friend class CellsCommand;
  friend class InsertCommand;
  friend class RemoveCommand;
  friend class ReorderCommand;

  void ApplyCells(int row, std::vector<std::string> cells);
  void ApplyInsert(int at, std::vector<Circuit> circuits);
  std::vector<Circuit> ApplyRemove(int at, int count);
  void ApplyOrder(const std::vector<std::size_t>& order);
  void PushCells(int row, std::vector<std::string> cells, const QString& what);

  Journal journal_;
  QUndoStack undo_;
};

}  // namespace poteri::app
