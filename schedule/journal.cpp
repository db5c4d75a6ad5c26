// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/journal.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "calc/quantities.h"
#include "calc/tabs.h"
#include "calculation/list_value.h"
#include "calculation/schedule_sheet.h"
#include "calculation/sheet.h"
#include "form/recording_platform.h"
#include "form/utf8.h"
#include "schedule/inert.h"
#include "text/catalogue.h"

namespace poteri {

namespace {

// The journal is a schedule of the cable selection's circuits.
constexpr std::string_view kJournalTab = "select";

// The journal's short column headings, for a table of many columns, by the
// name of the option or output the column shows, or of the quantity of the
// working; a column not listed is headed by the window's caption.
struct ShortHeading {
  std::string_view name;
  text::Key heading;
};
constexpr ShortHeading kShortHeadings[] = {
    {"length", text::Key::HeadingLength},
    {"power", text::Key::HeadingPower},
    {"current", text::Key::HeadingCurrent},
    {"cos", text::Key::HeadingPowerFactor},
    {"phases", text::Key::HeadingPhases},
    {"voltage", text::Key::HeadingVoltage},
    {"loss", text::Key::HeadingAllowedLoss},
    {"temperature", text::Key::HeadingTemperature},
    {"laying", text::Key::HeadingLaying},
    {"section", text::Key::HeadingSection},
    {"lossVolts", text::Key::HeadingLossVolts},
    {"lossPercent", text::Key::HeadingLossPercent},
    {"loadCurrent", text::Key::HeadingLoadCurrent},
    {quantity::kPermittedCurrent, text::Key::HeadingPermittedCurrent},
};

// Compares whole names, and the first matching entry wins. An empty name, as OutputName gives for
// a field the tab does not output, matches no entry and falls through to the caller's caption.
std::string Heading(std::string_view name, std::string_view otherwise) {
  for (const ShortHeading& entry : kShortHeadings) {
    if (entry.name == name)
      return std::string(text::Written(entry.heading));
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

// A Journal keeps this reference and pointers to the tab's options for its whole life, so the tab
// must outlive every journal.
const Tab& JournalTab() {
  const Tab* tab = FindTab(kJournalTab);
  if (!tab)
    throw std::logic_error("the registry has no cable-selection tab");
  return *tab;
}

}  // namespace

// The result's used values run parallel to columns: used[i] belongs to columns[i]. The vector is
// sized up front, so the id, whose column is null, keeps an empty string and the positions never
// shift.
CircuitShown Compute(CircuitCalculator& calculator, const OptionColumns& columns,
                     const std::vector<std::string>& cells) {
  const CircuitResult result = calculator.Compute(ValuesOf(columns, cells), Working::Summary);
  CircuitShown shown{Summarize(result), std::vector<std::string>(columns.size())};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i])
      shown.used[i] = UsedValue(result, *columns[i]);
  }
  return shown;
}

// The calculator is built from tab_, which works because tab_ is declared before it in the class;
// members are initialized in the order of declaration, not of this list.
Journal::Journal()
    : tab_(JournalTab()),
      typist_(NewForm()),
      calculator_(std::make_shared<CircuitCalculator>(tab_)) {
  // The null entry puts the id at column 0, so option k of the tab stands at column k + 1.
  // MakeSheet relies on this when it takes cells[0] as the circuit's name.
  columns_.push_back(nullptr);
  for (const Option& option : tab_.options) columns_.push_back(&option);
  // Needs columns_ already filled, since Header walks it. The added one is the line end, counted
  // the same way in BytesOf, so that Bytes can simply add the header and the rows.
  headerBytes_ = CsvLine(Header()).size() + 1;
}

std::vector<std::string> Journal::Header() const {
  std::vector<std::string> header;
  for (const Option* option : columns_)
    header.emplace_back(option ? std::string(option->name) : std::string(kIdColumn));
  return header;
}

// A column for each figure of the tab's summary.
const std::vector<ResultColumn>& Journal::ResultColumns() {
  // Built on the first call and shared by all journals afterwards. A summary column with a chosen
  // quantity gives that quantity's heading first, then one heading for each of its fields.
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
  // Brings the row to exactly one cell per input column: a short row is filled with empty cells,
  // and cells past the last column are dropped.
  cells.resize(columns_.size());
  Circuit circuit;
  circuit.cells = std::move(cells);
  // Reads circuit.cells, not the parameter, which has been moved from by now. The fault and the
  // extra cells stay empty, so a circuit made here counts as read whole.
  circuit.result = Compute(*calculator_, columns_, circuit.cells);
  circuit.bytes = BytesOf(circuit.cells);
  return circuit;
}

// Starts from empty cells and fills in only what the form shows, so the id and any option without
// a shown value stay empty.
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
    // A value with this mark names an item by its index, not by its text; ItemOf turns it into a
    // position in the field's own list.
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

namespace {

// The option a choice of phases presets.
constexpr std::string_view kVoltageOption = "voltage";

// The column of the named option, or none.
std::optional<std::size_t> ColumnOf(const OptionColumns& columns, std::string_view name) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] && columns[i]->name == name)
      return i;
  }
  return std::nullopt;
}

// The voltage the tab presets for a choice of phases, as its own handler
// writes it: another item is chosen first, for choosing the item already
// chosen runs nothing.
std::string PresetVoltage(const Option& phases, const Option& voltage, int item) {
  // Declared before the form, so it is destroyed after it: the form holds a pointer to the
  // platform until its own end.
  RecordingPlatform platform;
  const std::unique_ptr<TForm2> form = NewForm();
  form->SetPlatform(&platform);
  Field& choice = (*form).*phases.field;
  // For item 0 this chooses 1 and then 0; for item 2 it chooses 0 and then 2. Either way the
  // second choice is a real change, and its handler fills in the voltage read below.
  form->ChooseItem(choice, item == 0 ? 1 : 0);
  form->ChooseItem(choice, item);
  return ((*form).*voltage.field).Text();
}

bool IsList(const Option& option) {
  return option.kind != ValueKind::Text;
}

}  // namespace

// Works on a copy and computes nothing; the journal changes only once the cells are handed to
// SetCells.
std::vector<std::string> Journal::Edited(std::vector<std::string> cells, std::size_t column,
                                         std::string text) const {
  cells.resize(columns_.size());
  const Option* option = columns_[column];
  // A pair number of 0 means the option excludes nothing. Emptying a cell leaves its partner
  // alone, since only a value that is given displaces the other one.
  if (option && option->pair != 0 && !text.empty()) {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (i != column && columns_[i] && columns_[i]->pair == option->pair)
        cells[i].clear();
    }
  }
  // Entering the number of phases already in the cell does not preset again, so a voltage the user
  // has set by hand survives.
  if (option && option->kind == ValueKind::Phases && !text.empty() && text != cells[column]) {
    const std::optional<std::size_t> voltage = ColumnOf(columns_, kVoltageOption);
    try {
      const int phases = ItemOf(*option, (FreshForm().*option->field).Items(), text);
      if (voltage)
        cells[*voltage] = PresetVoltage(*option, *columns_[*voltage], phases);
    } catch (const ValueError&) {
      // A number of phases the tab has not: the row says so once computed.
    }
  }
  // Comes last because the steps above still need the old cell to compare with and the text
  // itself, which is moved away here.
  cells[column] = std::move(text);
  return cells;
}

namespace {

// A text as a message quotes it: a long one by its start.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kLongest = 40;
  // Counted in code points, not bytes, so the cut never falls inside a Cyrillic letter. A text of
  // 41 letters is shown as its first 40 and an ellipsis.
  const std::u32string letters = ToUtf32(text);
  if (letters.size() <= kLongest)
    return "«" + std::string(text) + "»";
  return "«" + ToUtf8(letters.substr(0, kLongest)) + "…»";
}

}  // namespace

std::optional<std::string> Journal::Entered(std::size_t column, std::string_view text,
                                            std::string& reason) const {
  const Option* option = columns_[column];
  // The id takes any text as it is, and an empty text clears any cell without asking the list or
  // the key filter.
  if (!option || text.empty())
    return std::string(text);
  const std::string heading = "«" + InputHeading(column) + "»";
  if (IsList(*option)) {
    const std::vector<std::string>& items = (FreshForm().*option->field).Items();
    try {
      const int item = ItemOf(*option, items, text);
      // Items count from 0 and phases from 1, so the first item is written as "1". Other lists
      // store the item's own name, whatever form the text matched it in.
      return option->kind == ValueKind::Phases ? std::to_string(item + 1) : items[item];
    } catch (const ValueError&) {
      reason = text::In(text::kWindowLanguage, text::Key::JournalNoSuchItem, Quoted(text), heading,
                        Listed(items));
      return std::nullopt;
    }
  }
  // Typed a character at a time at the end of the field, as the key filter
  // lets each through; one it swallows refuses the whole text.
  Field& field = (*typist_).*option->field;
  // Holds what the filter has let through so far. The shared form's field is overwritten from it
  // before each key, so nothing left by an earlier call can affect the result.
  std::string typed;
  for (const char32_t key : ToUtf32(text)) {
    field.AssignText(typed);
    // The caret goes after the last letter with nothing selected. The position is counted in code
    // points, while typed is UTF-8, hence the conversion.
    field.AssignSelection({ToUtf32(typed).size(), 0});
    const char32_t let = field.FilterKey(key);
    if (let == 0) {
      reason = text::In(text::kWindowLanguage, text::Key::JournalNotANumber, Quoted(text), heading);
      return std::nullopt;
    }
    // Appends the key the filter returned, which may differ from the one typed: "2.5" becomes
    // "2,5" when the filter turns the point into the decimal comma.
    typed += ToUtf8(std::u32string(1, let));
  }
  return typed;
}

void Journal::SetCells(std::size_t row, std::vector<std::string> cells) {
  // Make builds a new circuit, so editing a row read with a fault also drops that fault and the
  // row's extra cells.
  Replace(row, Make(std::move(cells)));
}

// Callers update the rows and the byte count first, so the listener already sees the new state. A
// change of no rows, such as clearing an empty journal, is not told.
void Journal::Changed(std::size_t at, std::size_t removed, std::size_t inserted) const {
  if (rowsChanged_ && (removed > 0 || inserted > 0))
    rowsChanged_(at, removed, inserted);
}

void Journal::Replace(std::size_t row, Circuit circuit) {
  // The old row's bytes must be taken off before the assignment below overwrites them.
  rowBytes_ += circuit.bytes;
  rowBytes_ -= circuits_[row].bytes;
  circuits_[row] = std::move(circuit);
  Changed(row, 1, 1);
}

// Checks no limit itself; GrowthRefusal answers beforehand whether the rows fit. Only the elements
// are moved out, so circuits.size() still gives their number for the listener.
void Journal::Insert(std::size_t at, std::vector<Circuit> circuits) {
  for (const Circuit& circuit : circuits) rowBytes_ += circuit.bytes;
  circuits_.insert(circuits_.begin() + static_cast<std::ptrdiff_t>(at),
                   std::make_move_iterator(circuits.begin()),
                   std::make_move_iterator(circuits.end()));
  Changed(at, 0, circuits.size());
}

// The range must lie within the journal. The circuits come back whole, results and byte counts
// included, so Insert can put them back without computing them again.
std::vector<Circuit> Journal::Remove(std::size_t at, std::size_t count) {
  const auto first = circuits_.begin() + static_cast<std::ptrdiff_t>(at);
  const auto last = first + static_cast<std::ptrdiff_t>(count);
  std::vector<Circuit> removed(std::make_move_iterator(first), std::make_move_iterator(last));
  circuits_.erase(first, last);
  for (const Circuit& circuit : removed) rowBytes_ -= circuit.bytes;
  Changed(at, count, 0);
  return removed;
}

// Told as the rows from the first moved to the last moved replaced: a row
// moved one place changes two.
void Journal::Reorder(const std::vector<std::size_t>& order) {
  // The order must name each row exactly once: a row left out would be lost, and one named twice
  // would be moved from twice. The byte total stays as it is, since the same rows remain.
  std::vector<Circuit> reordered;
  reordered.reserve(order.size());
  for (std::size_t from : order) reordered.push_back(std::move(circuits_[from]));
  circuits_ = std::move(reordered);
  // Trims the rows that kept their place from both ends. The order 0, 2, 1, 3 gives first = 1 and
  // end = 3, so two rows from row 1 are told; an unchanged order leaves an empty range and tells
  // nothing.
  std::size_t first = 0;
  while (first < order.size() && order[first] == first) ++first;
  std::size_t end = order.size();
  while (end > first && order[end - 1] == end - 1) --end;
  Changed(first, end - first, end - first);
}

void Journal::Clear() {
  const std::size_t removed = circuits_.size();
  circuits_.clear();
  rowBytes_ = 0;
  Changed(0, removed, 0);
}

std::string Journal::Line(const std::vector<std::string>& cells,
                          const std::vector<std::string>& extra) const {
  std::vector<std::string> fields = cells;
  fields.insert(fields.end(), extra.begin(), extra.end());
  // Marks go in before CsvLine quotes the fields, so that they become part of the cell. A cell
  // "=A1" is written as "'=A1", one byte longer, which BytesOf counts because it measures this
  // same line.
  for (std::string& field : fields) MakeInert(field);
  return CsvLine(fields);
}

std::string Journal::RowLine(std::size_t row) const {
  return Line(circuits_[row].cells, circuits_[row].extra);
}

std::size_t Journal::BytesOf(const std::vector<std::string>& cells,
                             const std::vector<std::string>& extra) const {
  return Line(cells, extra).size() + 1;
}

std::optional<std::string> Journal::RowRefusal(const std::vector<std::string>& cells) const {
  const std::size_t bytes = BytesOf(cells);
  // The count includes the line end, so the longest line accepted is one byte short of
  // kMaxRecordBytes.
  if (bytes <= kMaxRecordBytes)
    return std::nullopt;
  return text::In(text::kWindowLanguage, text::Key::JournalRowTooLong, bytes, kMaxRecordBytes);
}

std::optional<std::string> Journal::GrowthRefusal(std::size_t rows, std::ptrdiff_t bytes) const {
  // With 9999 circuits one more still fits and two are refused.
  if (Size() + rows > kMaxJournalCircuits) {
    return text::In(text::kWindowLanguage, text::Key::JournalFull, Size(), kMaxJournalCircuits,
                    rows);
  }
  // The change in bytes is signed: an edit that shrinks the file or leaves its size alone is never
  // refused here, even if the journal is already over the limit. The test also keeps a negative
  // number from being cast to a huge unsigned one.
  if (bytes > 0 && Bytes() + static_cast<std::size_t>(bytes) > kMaxJournalBytes) {
    // Shifting by 20 turns bytes into the mebibytes the message shows, here 32.
    return text::In(text::kWindowLanguage, text::Key::JournalWouldBeTooLarge,
                    kMaxJournalBytes >> 20);
  }
  return std::nullopt;
}

Sheet Journal::MakeSheet(bool working, TitleBlock titleBlock) const {
  // The same options in the same order as columns_, without the null id, which reaches the sheet
  // as each circuit's name instead.
  std::vector<const Option*> options;
  for (const Option* option : columns_) {
    if (option)
      options.push_back(option);
  }
  SheetCircuits circuits;
  circuits.reserve(circuits_.size());
  for (std::size_t row = 0; row < circuits_.size(); ++row) {
    const std::vector<std::string>& cells = circuits_[row].cells;
    // A circuit without an id is named by its row counted from 1, so the first row gets number 1.
    // The fault is passed verbatim because it is already a finished text.
    circuits.push_back({cells[0].empty()
                            ? text::In(text::kDataLanguage, text::Key::JournalRowName, row + 1)
                            : cells[0],
                        ValuesOf(columns_, cells), text::Message::Verbatim(circuits_[row].fault)});
  }
  return MakeScheduleSheet(tab_, options, std::move(circuits), std::move(titleBlock), working);
}

}  // namespace poteri
