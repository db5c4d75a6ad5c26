// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/journal.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

#include "calc/quantities.h"
#include "calc/tabs.h"
#include "calculation/list_value.h"
#include "calculation/schedule_sheet.h"
#include "calculation/sheet.h"
#include "schedule/encoding.h"
#include "schedule/schedule_error.h"

namespace poteri {

namespace {

// The journal is a schedule of the cable selection's circuits.
constexpr std::string_view kJournalTab = "select";

// The journal's short column headings, for a table of many columns, by the
// name of the option or output the column shows, or of the quantity of the
// working; a column not listed is headed by the window's caption.
struct ShortHeading {
  std::string_view name;
  std::string_view heading;
};
constexpr ShortHeading kShortHeadings[] = {
    {"length", "Длина, м"},
    {"power", "Мощность, Вт"},
    {"current", "Ток, А"},
    {"cos", "cos φ"},
    {"phases", "Фазы"},
    {"voltage", "Напряжение, В"},
    {"loss", "Доп. потери, %"},
    {"temperature", "Температура, °С"},
    {"laying", "Прокладка"},
    {"section", "Сечение, мм²"},
    {"lossVolts", "Потери, В"},
    {"lossPercent", "Потери, %"},
    {"loadCurrent", "Расч. ток, А"},
    {quantity::kPermittedCurrent, "Доп. ток, А"},
};

std::string Heading(std::string_view name, std::string_view otherwise) {
  for (const ShortHeading& entry : kShortHeadings) {
    if (entry.name == name)
      return std::string(entry.heading);
  }
  return std::string(otherwise);
}

// The window's caption of a field, with its unit.
std::string CaptionOf(Member field) {
  const FieldLabel& label = LabelOf(field);
  std::string caption(label.caption);
  if (!label.unit.empty())
    caption += ", " + std::string(label.unit);
  return caption;
}

// The name the tab's outputs give a field.
std::string_view OutputName(const Tab& tab, Member field) {
  for (const Output& output : tab.outputs) {
    if (output.field == field)
      return output.name;
  }
  return {};
}

const Tab& JournalTab() {
  const Tab* tab = FindTab(kJournalTab);
  if (!tab)
    throw std::logic_error("the registry has no cable-selection tab");
  return *tab;
}

bool IsBlank(const CsvRecord& record) {
  return record.error.empty() &&
         std::all_of(record.fields.begin(), record.fields.end(),
                     [](const std::string& f) { return Trimmed(f).empty(); });
}

void Decode(CsvRecord& record) {
  const bool utf8 = std::all_of(record.fields.begin(), record.fields.end(),
                                [](const std::string& f) { return IsUtf8(f); });
  if (!utf8)
    for (std::string& field : record.fields) field = FromWindows1251(field);
}

}  // namespace

CircuitSummary Compute(const Tab& tab, const OptionColumns& columns,
                       const std::vector<std::string>& cells) {
  return Summarize(ComputeCircuit(tab, ValuesOf(columns, cells), Working::Summary));
}

Journal::Journal() : tab_(JournalTab()) {
  columns_.push_back(nullptr);
  for (const Option& option : tab_.options) columns_.push_back(&option);
}

// A column for each figure of the tab's summary.
const std::vector<ResultColumn>& Journal::ResultColumns() {
  static const std::vector<ResultColumn> columns = [] {
    const Tab& tab = JournalTab();
    std::vector<ResultColumn> made;
    for (const SummaryColumn& column : tab.scheduleSummary) {
      if (!column.chosenQuantity.empty())
        made.push_back({Heading(column.chosenQuantity, column.heading)});
      for (Member field : column.fields)
        made.push_back({Heading(OutputName(tab, field), CaptionOf(field))});
    }
    return made;
  }();
  return columns;
}

std::string Journal::InputHeading(std::size_t column) const {
  const Option* option = columns_[column];
  return option ? Heading(option->name, CaptionOf(option->field)) : std::string(kCircuitHeading);
}

Circuit Journal::Make(std::vector<std::string> cells) const {
  cells.resize(columns_.size());
  Circuit circuit{std::move(cells), {}};
  circuit.result = Compute(tab_, columns_, circuit.cells);
  return circuit;
}

std::vector<std::string> Journal::CellsOf(const TForm2& form) const {
  const Values values = ShownValues(tab_, form);
  std::vector<std::string> cells(columns_.size());
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (!columns_[i])
      continue;
    const auto given = values.find(columns_[i]->name);
    if (given == values.end())
      continue;
    const std::string& value = given->second;
    if (value.starts_with(kIndexMark)) {
      // A list's item by its name, which reads better and back the same.
      const Field& field = form.*columns_[i]->field;
      cells[i] = field.Items()[ItemOf(*columns_[i], field.Items(), value)];
    } else {
      cells[i] = value;
    }
  }
  return cells;
}

std::vector<std::string> Journal::NewCells() const {
  return CellsOf(FreshForm());
}

std::vector<std::string> Journal::Edited(std::vector<std::string> cells, std::size_t column,
                                         std::string text) const {
  cells.resize(columns_.size());
  const Option* option = columns_[column];
  if (option && option->pair != 0 && !text.empty()) {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (i != column && columns_[i] && columns_[i]->pair == option->pair)
        cells[i].clear();
    }
  }
  cells[column] = std::move(text);
  return cells;
}

void Journal::SetCells(std::size_t row, std::vector<std::string> cells) {
  circuits_[row] = Make(std::move(cells));
}

void Journal::Insert(std::size_t at, std::vector<Circuit> circuits) {
  circuits_.insert(circuits_.begin() + static_cast<std::ptrdiff_t>(at),
                   std::make_move_iterator(circuits.begin()),
                   std::make_move_iterator(circuits.end()));
}

std::vector<Circuit> Journal::Remove(std::size_t at, std::size_t count) {
  const auto first = circuits_.begin() + static_cast<std::ptrdiff_t>(at);
  const auto last = first + static_cast<std::ptrdiff_t>(count);
  std::vector<Circuit> removed(std::make_move_iterator(first), std::make_move_iterator(last));
  circuits_.erase(first, last);
  return removed;
}

void Journal::Reorder(const std::vector<std::size_t>& order) {
  std::vector<Circuit> reordered;
  reordered.reserve(order.size());
  for (std::size_t from : order) reordered.push_back(std::move(circuits_[from]));
  circuits_ = std::move(reordered);
}

std::vector<Circuit> Journal::Read(ByteSource& source, std::vector<std::string>& notes) const {
  CsvReader reader(source);
  reader.KeepFields(MostColumns(tab_) + 1);
  CsvRecord record;
  if (!reader.Next(record))
    throw ScheduleError("the schedule is empty; it needs a header row");
  Decode(record);
  const Columns given = ColumnsOf(tab_, record);
  // Where each of the file's columns goes among the journal's; the command
  // line's results after the inputs go nowhere, as they are computed again.
  constexpr std::size_t kNowhere = std::numeric_limits<std::size_t>::max();
  std::vector<std::size_t> place;
  for (const Column& column : given) {
    place.push_back(column.kind == Column::Kind::Answer
                        ? kNowhere
                        : std::find(columns_.begin(), columns_.end(), column.option) -
                              columns_.begin());
  }
  reader.KeepFields(given.size());

  // Every row read before any is computed: a file of too many is refused at
  // once.
  std::vector<std::vector<std::string>> rows;
  while (reader.Next(record)) {
    Decode(record);
    if (IsBlank(record))
      continue;
    if (rows.size() == kMaxJournalCircuits) {
      throw ScheduleError("the journal holds at most " + std::to_string(kMaxJournalCircuits) +
                          " circuits, and line " + std::to_string(record.line) +
                          " is one more; split the schedule");
    }
    std::vector<std::string> cells(columns_.size());
    for (std::size_t i = 0; i < record.fields.size() && i < given.size(); ++i) {
      if (place[i] != kNowhere)
        cells[place[i]] = record.fields[i];
    }
    if (!record.error.empty()) {
      notes.push_back("строка " + std::to_string(record.line) + ": " + record.error);
    } else if (record.count != given.size()) {
      notes.push_back("строка " + std::to_string(record.line) + ": полей " +
                      std::to_string(record.count) + ", а в заголовке " +
                      std::to_string(given.size()));
    }
    rows.push_back(std::move(cells));
  }
  std::vector<Circuit> circuits;
  circuits.reserve(rows.size());
  for (std::vector<std::string>& cells : rows) circuits.push_back(Make(std::move(cells)));
  return circuits;
}

void Journal::Write(std::ostream& out) const {
  std::vector<std::string> header;
  for (const Option* option : columns_)
    header.emplace_back(option ? std::string(option->name) : std::string(kIdColumn));
  out << CsvLine(header) << '\n';
  for (const Circuit& circuit : circuits_) out << CsvLine(circuit.cells) << '\n';
}

Sheet Journal::MakeSheet(bool working, TitleBlock titleBlock) const {
  std::vector<const Option*> options;
  for (const Option* option : columns_) {
    if (option)
      options.push_back(option);
  }
  SheetCircuits circuits;
  circuits.reserve(circuits_.size());
  for (std::size_t row = 0; row < circuits_.size(); ++row) {
    const std::vector<std::string>& cells = circuits_[row].cells;
    circuits.push_back({cells[0].empty() ? "строка " + std::to_string(row + 1) : cells[0],
                        ValuesOf(columns_, cells),
                        {}});
  }
  return MakeScheduleSheet(tab_, options, std::move(circuits), std::move(titleBlock), working);
}

}  // namespace poteri
