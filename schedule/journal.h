// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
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

// What the journal shows of a circuit's calculation: what a schedule's
// summary shows (its figures, one per result column, where the run computed
// them, its verdict and status), and for each input column the value the run
// used as the window shows it: a list's item by name, the tab's own for an
// empty cell; empty for the id, for an input the run derived, and for a row
// its tab could not take.
struct CircuitShown : CircuitSummary {
  std::vector<std::string> used;
};

// One circuit: its input cells, one per input column, as the user gave them,
// and what they gave.
struct Circuit {
  std::vector<std::string> cells;
  CircuitShown result;
  // Why the file's row it was read from could not be read whole, with the
  // row's line, as its verdict says it, in the window's language; empty for
  // a row read whole or edited since. Such a row is not computed and keeps
  // every cell the file gave: those past the journal's columns in extra,
  // written after them.
  std::string fault;
  std::size_t faultLine = 0;  // that row's line in the file
  std::vector<std::string> extra;
  // The bytes of its line in the journal's file, the line end included.
  std::size_t bytes = 0;
};

// A journal read from a file: its circuits, computed, and what the reading
// had to say (a row not read whole, a text read as Windows-1251).
struct JournalRead {
  std::vector<Circuit> circuits;
  std::vector<std::string> notes;
};

// Told how many of a file's circuits are computed, of how many; answers
// false to stop the reading.
using ReadProgress = std::function<bool(std::size_t computed, std::size_t total)>;

// A reading stopped by its progress.
struct ReadStopped {};

// Told of a change to the journal's rows as it is made: the `removed` rows
// from row `at` gave way to the `inserted` rows that stand there now.
using RowsChanged = std::function<void(std::size_t at, std::size_t removed, std::size_t inserted)>;

// A computed column of the journal: a figure of the tab's summary.
struct ResultColumn {
  std::string heading;
};

// The most circuits a journal holds: each is computed as it is read, and a
// file of many more would hold the window up for long.
inline constexpr std::size_t kMaxJournalCircuits = 10000;
// The most bytes a journal's file holds: a hundred times a full journal of
// ordinary rows, and few enough that the journal reads it into memory.
inline constexpr std::size_t kMaxJournalBytes = std::size_t{32} << 20;

// A schedule of circuits of the cable selection, kept in memory and edited a
// cell at a time: each circuit is computed as on a fresh form, as the
// command line computes a schedule's row, whenever one of its cells changes,
// and no other circuit is touched.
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
  // the current, and the other way round: the two exclude each other. A
  // choice of phases presets the voltage, as the tab does.
  std::vector<std::string> Edited(std::vector<std::string> cells, std::size_t column,
                                  std::string text) const;
  // The cell a text typed or pasted into the column makes: a number as the
  // tab's key filter lets it be typed (a "." for the decimal comma), a list's
  // item by its name, the number of phases as 1, 2 or 3. Nothing, and why in
  // reason, for a text the column cannot take.
  std::optional<std::string> Entered(std::size_t column, std::string_view text,
                                     std::string& reason) const;
  // Sets a circuit's cells and computes it again; no other circuit is
  // computed.
  void SetCells(std::size_t row, std::vector<std::string> cells);
  // Puts back a circuit as it was.
  void Replace(std::size_t row, Circuit circuit);
  void Insert(std::size_t at, std::vector<Circuit> circuits);
  std::vector<Circuit> Remove(std::size_t at, std::size_t count);
  // Puts the circuits in the given order: order[i] is the row that becomes
  // row i.
  void Reorder(const std::vector<std::size_t>& order);
  void Clear();
  // One listener, told of every change above; an empty one stops it.
  void OnRowsChanged(RowsChanged told) { rowsChanged_ = std::move(told); }

  // What keeps the journal a file it reads back: why a row of these cells, or
  // added rows and bytes, would not fit (its line longer than a schedule's
  // line may be; more circuits or bytes than a journal holds), or nothing.
  std::optional<std::string> RowRefusal(const std::vector<std::string>& cells) const;
  std::optional<std::string> GrowthRefusal(std::size_t rows, std::ptrdiff_t bytes) const;
  // The bytes a row of these cells takes in the file, its line end included.
  std::size_t BytesOf(const std::vector<std::string>& cells,
                      const std::vector<std::string>& extra = {}) const;
  // A row's line in the journal's file, without its end, as Write writes it.
  std::string RowLine(std::size_t row) const;
  // The bytes of the whole file: the header and every row.
  std::size_t Bytes() const { return headerBytes_ + rowBytes_; }

  // Reads a schedule as the command line reads one: "," or ";" apart, UTF-8
  // or Windows-1251, a header naming the id and options in any order and
  // subset, blank rows skipped, a formula's mark taken off. A row that
  // cannot be read whole is kept with every cell as written, marked by its
  // fault and not computed; rows after a quote that is never closed, too.
  // Raises ScheduleError for a file or header it cannot use, or more than
  // kMaxJournalCircuits circuits or kMaxJournalBytes bytes; ReadStopped when
  // the progress says so.
  JournalRead Read(ByteSource& source, const ReadProgress& progress = {}) const;
  // Writes the circuits' inputs as a schedule the command line computes:
  // UTF-8, "," apart, the id and every option in the journal's order, a
  // cell a spreadsheet would run as a formula marked as text, the cells a
  // row could not place after them.
  void Write(std::ostream& out) const;

  // The schedule's sheet under the title block: the table of every circuit
  // and, when asked, each one's working, computed again as it is drawn.
  Sheet MakeSheet(bool working, TitleBlock titleBlock = {}) const;

 private:
  std::string Line(const std::vector<std::string>& cells,
                   const std::vector<std::string>& extra) const;
  std::vector<std::string> Header() const;
  void Changed(std::size_t at, std::size_t removed, std::size_t inserted) const;
  Circuit Faulty(std::vector<std::string> fields, const std::vector<std::size_t>& place,
                 std::size_t line, const text::Message& fault) const;

  const Tab& tab_;
  OptionColumns columns_;
  std::vector<Circuit> circuits_;
  std::size_t headerBytes_ = 0;
  std::size_t rowBytes_ = 0;
  // A form whose fields' key filters read what is typed into a cell.
  std::shared_ptr<TForm2> typist_;
  // Computes the circuits in turn, each as on a fresh form.
  std::shared_ptr<CircuitCalculator> calculator_;
  RowsChanged rowsChanged_;
};

// Computes one circuit's cells, as on a fresh form: what the journal shows of
// it.
CircuitShown Compute(CircuitCalculator& calculator, const OptionColumns& columns,
                     const std::vector<std::string>& cells);

}  // namespace poteri
