// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/notation.h"
#include "calculation/sheet.h"

namespace poteri::pdf {

// A table cell or a paragraph's text; a line break starts a new line.
struct Cell {
  Spans spans;
  bool bold = false;
};

// One piece of a sheet as it is laid out, in reading order: the pages and
// the window's working are both made of these.
struct Block {
  enum class Kind { Title, Heading, Subheading, Text, Alert, Table };
  Kind kind = Kind::Text;
  Cell text;  // all but a table
  // A table: its head row, repeated on every page the table runs onto (none
  // for a table without one), its rows, made as they are laid out so that a
  // long table is not held twice, and each column's share of the width.
  std::vector<Cell> head;
  std::size_t rows = 0;
  std::function<std::vector<Cell>(std::size_t)> row;
  std::vector<double> widths;
  // Each column's longest figure, in characters, which is never broken;
  // none for a table whose figures fit anyway.
  std::vector<double> figures;
  // A caption that stays on the page of what follows it.
  bool keepWithNext = false;
};
using Blocks = std::vector<Block>;

// The heading of a sheet and its title block: the object and line, who made
// and who checked it, the program and the date.
Blocks TitleBlocks(const Sheet& sheet, std::string_view heading);

// The sheet of one calculation: the inputs and results as tables, the
// message or the error, then the working. A circuit of a schedule is headed
// with its name. Each quantity's symbol is defined where first used.
Blocks CalculationBlocks(const CalculationSheet& sheet, Definitions& definitions);

// The table of every circuit of a schedule.
Blocks ScheduleBlocks(const ScheduleTable& table);

// The version of the program that drew a sheet.
std::string ProgramVersion();

}  // namespace poteri::pdf
