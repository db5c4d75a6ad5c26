// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "calculation/circuit.h"
#include "calculation/packed_rows.h"
#include "calculation/working.h"

namespace poteri {

// One line of a sheet's table: what the window calls a quantity, its text as
// the window shows it, and its unit.
struct SheetLine {
  std::string caption;
  std::string value;
  std::string unit;
};

// Who and what a sheet is for, as an engineer files it with a project.
// Fields left empty stay blank on the sheet, to be filled in by hand.
struct TitleBlock {
  std::string object;   // the building or installation
  std::string line;     // the line or circuit; a schedule's circuits give their ids
  std::string author;   // who made the calculation ("Выполнил")
  std::string checker;  // who checked it ("Проверил")
  std::string date;     // day first, as the sheet prints it
};

// Everything the sheet of one calculation shows.
struct CalculationSheet {
  std::string title;
  std::string line;  // the circuit of a schedule, empty for a single calculation
  std::vector<SheetLine> inputs;
  // Empty after an error: the fields then hold figures the inputs did not
  // produce.
  std::vector<SheetLine> results;
  std::optional<std::string> message;
  std::vector<CircuitError> errors;
  std::vector<HandlerWorking> working;
};

// The table of all circuits of a schedule, one row each, and the inputs
// every circuit shares, given once above it.
struct ScheduleTable {
  std::vector<SheetLine> common;
  std::vector<std::string> header;
  PackedRows rows;
};

struct Sheet {
  std::string title;
  TitleBlock titleBlock;
  std::optional<ScheduleTable> schedule;
  // The sheet of a single calculation.
  std::vector<CalculationSheet> calculations;
  // A detailed schedule's circuits, each one's sheet made when its pages are
  // drawn, so that no more than one is held at a time; none for a summary.
  std::size_t circuits = 0;
  std::function<CalculationSheet(std::size_t)> circuit;
};

// The sheet of one circuit as computed; a refused one shows its error only.
CalculationSheet MakeCalculationSheet(const CircuitResult& result);

// The sheet of one calculation, its working recorded as it runs.
Sheet CalculateSheet(const Tab& tab, const Values& values, TextEntry entry = TextEntry::Typed,
                     TitleBlock titleBlock = {});

// The options that bring a fresh form to what the tab of this form shows:
// every choice, and the texts of the fields the user types into, to be
// entered as shown; the modes derive the others again.
Values ShownValues(const Tab& tab, const TForm2& form);

// The caption and unit of a field on the sheet, from the window's label.
SheetLine Labelled(Member field, std::string value);

// Today's date as a sheet gives it, day first.
std::string Today();

// Draws a sheet into a document file.
class SheetPrinter {
 public:
  virtual ~SheetPrinter() = default;
  // Replaces the file at path with the sheet, or leaves it as it was and
  // returns why it could not; returns empty when written.
  virtual std::string Print(const Sheet& sheet, const std::string& path) = 0;
  // Writes the sheet into out whole once it is drawn, or returns why it
  // could not be drawn.
  virtual std::string Print(const Sheet& sheet, std::ostream& out) = 0;
};

}  // namespace poteri
