// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/sheet_blocks.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "calc/quantities.h"

namespace poteri::pdf {

namespace {

// The whole text becomes one span outside any subscript; symbols and formulas get their spans from
// SymbolSpans and FormulaSpans instead.
Cell Plain(std::string text, bool bold = false) {
  return {{{std::move(text), false}}, bold};
}

Block Paragraph(Block::Kind kind, Cell text, bool keepWithNext = false) {
  Block block;
  block.kind = kind;
  block.text = std::move(text);
  // A title, heading or subheading stays with what follows it whatever the caller passes; a Text
  // or Alert paragraph does so only when asked.
  block.keepWithNext = keepWithNext || kind == Block::Kind::Heading ||
                       kind == Block::Kind::Subheading || kind == Block::Kind::Title;
  return block;
}

// Takes one width for each column, as shares that add up to 1. The figures stay empty, so no
// column is given a longest figure here.
Block Table(std::vector<Cell> head, std::vector<std::vector<Cell>> rows,
            std::vector<double> widths) {
  Block block;
  block.kind = Block::Kind::Table;
  block.head = std::move(head);
  // Counted before the next statement moves the rows away; after it the count would be 0.
  block.rows = rows.size();
  // The function owns the rows through a shared pointer, so the block may outlive this call, and
  // copies of the block share one set of rows.
  auto kept = std::make_shared<const std::vector<std::vector<Cell>>>(std::move(rows));
  // Hands out a copy of the row. The index is not checked, so it must be below block.rows.
  block.row = [kept](std::size_t i) { return (*kept)[i]; };
  block.widths = std::move(widths);
  return block;
}

// A head cell: a symbol and its unit ("ΔU, В").
Cell SymbolHead(std::string_view name, std::string_view unit) {
  // The unit goes in as a span of its own after the symbol's, so a subscript at the symbol's end
  // does not run on into it.
  Spans spans = SymbolSpans("", name);
  spans.push_back({", " + std::string(unit), false});
  return {std::move(spans), true};
}

Cell Joined(Spans first, const Spans& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return {std::move(first), false};
}

Block LinesTable(const std::vector<SheetLine>& lines) {
  std::vector<std::vector<Cell>> rows;
  for (const SheetLine& line : lines)
    rows.push_back({Plain(line.caption), Plain(line.value), Plain(line.unit)});
  // An empty list still gives a table, with its head alone; CalculationBlocks therefore leaves out
  // the results' table when there are no results.
  return Table({Plain("Величина", true), Plain("Значение", true), Plain("Ед. изм.", true)},
               std::move(rows), {0.55, 0.3, 0.15});
}

// The quantity's symbol, with what it stands for where it is first used.
Cell Quantity(const std::string& handler, const WorkingStep& step, Definitions& definitions) {
  Spans spans = SymbolSpans(handler, step.name);
  // FirstUse works on definitions shared by the whole sheet, so cells must be made in reading
  // order, or the meaning would land beside a later use. An empty answer leaves the symbol on its
  // own.
  if (const std::string_view meaning = definitions.FirstUse(handler, step.name); !meaning.empty())
    spans.push_back({" — " + std::string(meaning), false});
  return {std::move(spans), false};
}

// How a step's value was obtained: the formula with its figures, or where it
// was read from.
Cell Obtained(const std::string& handler, const WorkingStep& step) {
  if (step.formula.empty())
    return Plain(step.source);
  // The line break puts the figures on a line of their own under the formula.
  return Joined(FormulaSpans(handler, step.formula), {{"\n= " + step.figures, false}});
}

Block StepsTable(const std::string& handler, const std::vector<WorkingStep>& steps,
                 Definitions& definitions) {
  std::vector<std::vector<Cell>> rows;
  for (const WorkingStep& step : steps) {
    rows.push_back({Quantity(handler, step, definitions), Obtained(handler, step),
                    Plain(Figure(step.value)), Plain(step.unit)});
  }
  return Table({Plain("Величина", true), Plain("Как получено", true), Plain("Значение", true),
                Plain("Ед. изм.", true)},
               std::move(rows), {0.3, 0.44, 0.16, 0.1});
}

// A null step is a quantity this candidate has no working for; a dash stands in its cell.
Cell Value(const WorkingStep* step) {
  return Plain(step ? Figure(step->value) : "—");
}

// The permitted current as the table gives it times the laying factor, and
// its value once the section got as far as that test.
Cell Permitted(const CandidateWorking& candidate) {
  const WorkingStep* permitted = FindStep(candidate.steps, quantity::kPermittedCurrent);
  // Without the step there is no value to show, so the table's current stands with a note that it
  // was not tested.
  if (!permitted)
    return Plain(candidate.tableCurrent + " (не проверялся)");
  return Plain(candidate.tableCurrent + " = " + Figure(permitted->value));
}

Block CandidatesTable(const std::vector<CandidateWorking>& candidates) {
  std::vector<std::vector<Cell>> rows;
  for (const CandidateWorking& candidate : candidates) {
    // Rejected sections keep their rows too, in the order they are held; only the chosen one's
    // verdict is bold.
    rows.push_back(
        {Plain(candidate.section), Value(FindStep(candidate.steps, quantity::kLoss)),
         Value(FindStep(candidate.steps, quantity::kLossPercent)), Permitted(candidate),
         Plain(std::string(VerdictText(candidate.verdict)), candidate.verdict == Verdict::Chosen)});
  }
  // Two heads carry the same symbol and differ in the unit: the volts come from kLoss, the
  // percentage from kLossPercent.
  return Table(
      {Plain("S, мм²", true), SymbolHead(quantity::kLoss, "В"), SymbolHead(quantity::kLoss, "%"),
       SymbolHead(quantity::kPermittedCurrent, "А"), Plain("Проверка", true)},
      std::move(rows), {0.12, 0.14, 0.14, 0.25, 0.35});
}

void AddRun(const HandlerWorking& run, Definitions& definitions, Blocks& blocks) {
  blocks.push_back(Paragraph(Block::Kind::Subheading, Plain(run.title, true)));
  // A run that did not take place gets its heading and the reason only. Returning here also keeps
  // it from being marked as interrupted below.
  if (!run.ran) {
    blocks.push_back(Paragraph(Block::Kind::Text, Plain(std::string(NotRunText(run)))));
    return;
  }
  if (!run.steps.empty())
    blocks.push_back(StepsTable(run.handler, run.steps, definitions));
  if (!run.candidates.empty()) {
    blocks.push_back(Paragraph(Block::Kind::Text, Plain("Сечения в порядке проверки:"), true));
    blocks.push_back(CandidatesTable(run.candidates));
  }
  // Full working is given for a chosen section alone; when every candidate was rejected, the table
  // above is all there is.
  for (const CandidateWorking& candidate : run.candidates) {
    if (candidate.verdict != Verdict::Chosen)
      continue;
    blocks.push_back(Paragraph(Block::Kind::Text,
                               Plain("Выбранное сечение " + candidate.section + " мм²:"), true));
    blocks.push_back(StepsTable(run.handler, candidate.steps, definitions));
  }
  // Comes last, after whatever steps and candidates the run had recorded before it broke off.
  if (!run.completed)
    blocks.push_back(Paragraph(Block::Kind::Alert, Plain("прервано ошибкой", true)));
}

// A column's share of a summary's width: as wide as its longest word and
// its usual text, within reason, so that a short text stays on one line;
// a heading's words may be hyphenated. Each column's longest figure, a word
// without letters, goes with it.
std::vector<double> Widths(const ScheduleTable& table, std::vector<double>& figures) {
  // The cap holds for the width only: a cell of 40 characters counts as 18, while its longest
  // figure is recorded in full.
  constexpr double kLongText = 18;
  std::vector<double> widths(table.header.size(), 3);
  figures.assign(table.header.size(), 0);
  // Lengths are in characters, not bytes, and leave spaces out. "ул. Мира 5" has length 8, longest
  // word 4 and longest figure 1, so it asks for a width of 8.
  const auto widen = [&](std::size_t column, const std::string& text) {
    std::size_t word = 0, length = 0, longest = 0, figure = 0;
    bool letters = false;
    // Runs one step past the end, where a space is supplied, so that the last word is closed like
    // the others and its figure is counted.
    for (std::size_t i = 0; i <= text.size(); ++i) {
      const char c = i < text.size() ? text[i] : ' ';
      if ((c & 0xC0) == 0x80)
        continue;  // a letter's continuation byte
      if (c == ' ') {
        if (!letters)
          figure = std::max(figure, word);
        word = 0;
        letters = false;
        continue;
      }
      ++length;
      ++word;
      // Any character outside ASCII counts as a letter, so "12,5" is a figure of 4 characters but
      // a word with a Cyrillic letter is none.
      letters = letters || (c & 0x80) != 0 || std::isalpha(static_cast<unsigned char>(c));
      longest = std::max(longest, word);
    }
    widths[column] = std::max({widths[column], std::min<double>(longest, kLongText),
                               std::min<double>(length, kLongText)});
    figures[column] = std::max(figures[column], static_cast<double>(figure));
  };
  // Six is the least for every column. The header's own words are not measured, so a long heading
  // over short cells does not widen its column.
  for (std::size_t column = 0; column < table.header.size(); ++column)
    widths[column] = std::max(widths[column], 6.0);
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const std::vector<std::string> row = table.rows[i];
    // Cells beyond the header's columns are passed over, and a short row leaves the remaining
    // columns as they were.
    for (std::size_t column = 0; column < row.size() && column < widths.size(); ++column)
      widen(column, row[column]);
  }
  // Turns the widths into shares: 6 and 18 become 0.25 and 0.75. Each is at least 6 by now, so the
  // total is never zero when there is a column to divide.
  double total = 0;
  for (double width : widths) total += width;
  for (double& width : widths) width /= total;
  return widths;
}

}  // namespace

std::string ProgramVersion() {
  // The title block and the window's heading both take the version from here, so they name the
  // same one.
  return POTERI_VERSION;
}

Blocks TitleBlocks(const Sheet& sheet, std::string_view heading) {
  const TitleBlock& title = sheet.titleBlock;
  Blocks blocks;
  blocks.push_back(Paragraph(Block::Kind::Title, Plain(std::string(heading), true)));
  // Each row holds two pairs of label and value; the narrow widths below, 0.12 each, are the
  // labels'.
  std::vector<std::vector<Cell>> rows = {
      {Plain("Объект", true), Plain(title.object), Plain("Выполнил", true), Plain(title.author)},
      {Plain("Линия", true), Plain(title.line), Plain("Проверил", true), Plain(title.checker)},
      {Plain("Программа", true), Plain("Poteri " + ProgramVersion()), Plain("Дата", true),
       Plain(title.date)},
  };
  blocks.push_back(Table({}, std::move(rows), {0.12, 0.43, 0.12, 0.33}));
  return blocks;
}

Blocks CalculationBlocks(const CalculationSheet& sheet, Definitions& definitions) {
  Blocks blocks;
  // The line's name is empty for a calculation that is not a schedule's circuit, which then starts
  // without this heading.
  if (!sheet.line.empty())
    blocks.push_back(
        Paragraph(Block::Kind::Heading, Plain(sheet.line + " — " + sheet.title, true)));
  blocks.push_back(Paragraph(Block::Kind::Subheading, Plain("Исходные данные", true)));
  blocks.push_back(LinesTable(sheet.inputs));
  // Written even when there are no results, as the message or the errors then stand under it.
  blocks.push_back(Paragraph(Block::Kind::Subheading, Plain("Результат расчёта", true)));
  if (!sheet.results.empty())
    blocks.push_back(LinesTable(sheet.results));
  if (sheet.message)
    blocks.push_back(Paragraph(Block::Kind::Alert, Plain(*sheet.message, true)));
  for (const CircuitError& error : sheet.errors) {
    blocks.push_back(Paragraph(Block::Kind::Alert, Plain("Ошибка. " + error.explained, true)));
    blocks.push_back(Paragraph(Block::Kind::Text, Plain("Сообщение программы: " + error.message)));
  }
  blocks.push_back(Paragraph(Block::Kind::Subheading, Plain("Ход расчёта", true)));
  // The runs share one set of definitions and go in order, so a symbol explained in an earlier run
  // is not explained again.
  for (const HandlerWorking& run : sheet.working) AddRun(run, definitions, blocks);
  return blocks;
}

Blocks ScheduleBlocks(const ScheduleTable& table) {
  Blocks blocks;
  if (!table.common.empty()) {
    std::string common = "Для всех линий — ";
    for (std::size_t i = 0; i < table.common.size(); ++i) {
      const SheetLine& line = table.common[i];
      // A caption "Напряжение" with value "380" and unit "В" gives "Напряжение: 380 В"; the lines
      // are parted by "; ", and one without a unit ends at its value.
      common += (i == 0 ? "" : "; ") + line.caption + ": " + line.value;
      common += line.unit.empty() ? "" : " " + line.unit;
    }
    blocks.push_back(Paragraph(Block::Kind::Text, Plain(common), true));
  }
  std::vector<Cell> head;
  for (const std::string& cell : table.header) head.push_back(Plain(cell, true));
  Block block;
  block.kind = Block::Kind::Table;
  block.head = std::move(head);
  block.rows = table.rows.size();
  // Holds the table by reference, unlike the rows in Table(), so the ScheduleTable must outlive
  // the blocks made from it.
  block.row = [&table](std::size_t i) {
    std::vector<Cell> cells;
    for (const std::string& text : table.rows[i]) cells.push_back(Plain(text));
    return cells;
  };
  // Goes through every row once before any is laid out, and fills block.figures in the same pass.
  block.widths = Widths(table, block.figures);
  blocks.push_back(std::move(block));
  return blocks;
}

}  // namespace poteri::pdf
