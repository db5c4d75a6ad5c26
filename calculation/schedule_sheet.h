// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "calculation/packed_rows.h"
#include "calculation/sheet.h"

namespace poteri {

// One circuit of a schedule as its sheet takes it.
struct SheetCircuit {
  std::string name;     // its id, or its line in the schedule
  Values values;        // the options its row gives, as written
  std::string refused;  // why its row could not be read, empty when it was
};

// A schedule's circuits as its sheet keeps them until drawn: packed, each
// in one string.
class SheetCircuits {
 public:
  void reserve(std::size_t circuits) { packed_.reserve(circuits); }
  void push_back(const SheetCircuit& circuit);
  std::size_t size() const { return packed_.size(); }
  SheetCircuit operator[](std::size_t i) const;

 private:
  PackedRows packed_;  // the name, why refused, then each value after its option
};

// The sheet of a schedule: the title block, then every input a circuit
// used, the inputs all of them share once and those that differ as columns
// of a table of every circuit (the voltage whenever the phases differ), with
// the results a designer checks and its message or error, "—" for a figure
// its run did not compute; with detail, each circuit's own sheet after the
// table, made again as its pages are drawn. columns: the options the
// schedule gives, in its order, which lead the table's.
Sheet MakeScheduleSheet(const Tab& tab, const std::vector<const Option*>& columns,
                        SheetCircuits circuits, TitleBlock titleBlock, bool detail);

// The sheet of one circuit, as the detail of a schedule's sheet gives it.
CalculationSheet CircuitSheet(const Tab& tab, const SheetCircuit& circuit);

}  // namespace poteri
