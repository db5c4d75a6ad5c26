// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "calc/description.h"
#include "calc/tform2.h"
#include "calculation/circuit.h"
#include "calculation/sheet.h"
#include "schedule/columns.h"
#include "schedule/csv.h"

namespace poteri {

// The journal's columns of inputs by option, null standing for the id.
using OptionColumns = std::vector<const Option*>;

// One circuit: its input cells, one per input column, as the user gave them,
// and what they gave.
struct Circuit {
  std::vector<std::string> cells;
  CircuitSummary result;  // its figures, one per result column, and verdict
};

// A computed column of the journal: a figure of the tab's summary.
struct ResultColumn {
  std::string heading;
};

// The most circuits a journal holds: each is computed as it is read, some
// 0,3 ms apiece, and a file of many more would hold the window up for long.
inline constexpr std::size_t kMaxJournalCircuits = 10000;

// A schedule of circuits of the cable selection, kept in memory and edited a
// cell at a time: each circuit is computed on a fresh form, as the command
// line computes a schedule's row, whenever one of its cells changes, and no
// other circuit is touched.
class Journal {
 public:
  Journal();

  const Tab& GetTab() const { return tab_; }
  // The input columns: the id, then each of the tab's options.
  const OptionColumns& InputColumns() const { return columns_; }
  static const std::vector<ResultColumn>& ResultColumns();
  // The heading of an input column: the window's caption and unit.
  std::string InputHeading(std::size_t column) const;

  std::size_t Size() const { return circuits_.size(); }
  const Circuit& At(std::size_t row) const { return circuits_[row]; }
  const std::vector<Circuit>& Circuits() const { return circuits_; }

  // A circuit of the given cells, computed; missing cells are empty.
  Circuit Make(std::vector<std::string> cells) const;
  // The cells of a circuit as the tab of a form stands: each choice by its
  // item, each text the user may type as shown.
  std::vector<std::string> CellsOf(const TForm2& form) const;
  // The cells of a new circuit: the tab as a fresh window shows it.
  std::vector<std::string> NewCells() const;

  // Cells with one of them set. A load given by power empties
  // the current, and the other way round: the two exclude each other.
  std::vector<std::string> Edited(std::vector<std::string> cells, std::size_t column,
                                  std::string text) const;
  // Sets a circuit's cells and computes it again; no other circuit is
  // computed.
  void SetCells(std::size_t row, std::vector<std::string> cells);
  void Insert(std::size_t at, std::vector<Circuit> circuits);
  std::vector<Circuit> Remove(std::size_t at, std::size_t count);
  // Puts the circuits in the given order: order[i] is the row that becomes
  // row i.
  void Reorder(const std::vector<std::size_t>& order);
  void Clear() { circuits_.clear(); }

  // Reads a schedule as the command line reads one: "," or ";" apart, UTF-8
  // or Windows-1251, a header naming the id and options in any order and
  // subset, blank rows skipped. A row that cannot be read whole is kept with
  // what was read of it and said in notes. Raises ScheduleError for a file
  // or header it cannot use, or more than kMaxJournalCircuits circuits.
  std::vector<Circuit> Read(ByteSource& source, std::vector<std::string>& notes) const;
  // Writes the circuits' inputs as a schedule the command line computes:
  // UTF-8, "," apart, the id and every option in the journal's order.
  void Write(std::ostream& out) const;

  // The schedule's sheet under the title block: the table of every circuit
  // and, when asked, each one's working, computed again as it is drawn.
  Sheet MakeSheet(bool working, TitleBlock titleBlock = {}) const;

 private:
  const Tab& tab_;
  OptionColumns columns_;
  std::vector<Circuit> circuits_;
};

// Computes one circuit's cells on a fresh form: what the summary of a
// schedule shows of it.
CircuitSummary Compute(const Tab& tab, const OptionColumns& columns,
                       const std::vector<std::string>& cells);

}  // namespace poteri
