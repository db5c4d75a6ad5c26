// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QUndoStack>
#include <functional>
#include <optional>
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

  // Told why an edit was refused, whole: a value a column cannot take, or
  // more than a journal's file holds.
  void OnRefused(std::function<void(const QString&)> told) { refused_ = std::move(told); }

  // Replaces the whole journal with no undo: a file opened.
  void Load(std::vector<Circuit> circuits);
  // A recovered journal over the file it came from, as one edit that undo
  // takes back to the file; with no file, the journal as recovered, which no
  // undo empties and which stays unsaved until saved.
  void LoadRecovered(std::optional<std::vector<Circuit>> file, std::vector<Circuit> recovered,
                     const QString& what);
  // Undoable edits; false, having said why, when refused.
  bool InsertCircuits(int at, std::vector<Circuit> circuits, const QString& what);
  void RemoveCircuits(QList<int> rows);
  bool DuplicateCircuits(QList<int> rows);
  // Moves a row one place up (step -1) or down (step 1); false at an end.
  bool MoveCircuit(int row, int step);
  // Pastes tab-separated text with its first cell at the given place, each
  // cell read as if typed: cells past the input columns are left out, rows
  // past the end are added as new rows. A cell its column cannot take, or
  // more than a journal holds, refuses the whole paste.
  bool Paste(int row, int column, const QString& text);
  // The cells of a block of rows and columns as tab-separated text.
  QString Copied(int top, int left, int bottom, int right) const;

 private:
  friend class CellsCommand;
  friend class InsertCommand;
  friend class RemoveCommand;
  friend class ReorderCommand;
  friend class ReplaceAllCommand;

  bool Refuse(const QString& why) const;
  bool IsDefault(const Circuit& circuit, int column) const;
  const std::string& Shown(const Circuit& circuit, int column) const;
  void ApplyCells(int row, std::vector<std::string> cells);
  void ApplyCircuit(int row, Circuit circuit);
  void ApplyAll(std::vector<Circuit> circuits);
  void ApplyInsert(int at, std::vector<Circuit> circuits);
  std::vector<Circuit> ApplyRemove(int at, int count);
  void ApplyOrder(const std::vector<std::size_t>& order);
  void PushCells(int row, std::vector<std::string> cells, const QString& what);

  Journal journal_;
  QUndoStack undo_;
  std::function<void(const QString&)> refused_;
};

}  // namespace poteri::app
