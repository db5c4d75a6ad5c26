// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/journal.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "calc/tabs.h"
#include "calculation/calculation.h"
#include "calculation/error_text.h"
#include "calculation/list_value.h"
#include "calculation/recorder.h"
#include "calculation/schedule_sheet.h"
#include "calculation/sheet.h"
#include "calculation/working.h"
#include "form/recording_platform.h"
#include "form/utf8.h"
#include "schedule/inert.h"

namespace poteri {

namespace {

// The handler that chooses the section, and the quantity of its working that
// is a section's derated permissible current, in amperes.
constexpr std::string_view kSelectionHandler = "RaschetS";
constexpr std::string_view kPermittedCurrent = "Iдоп";

constexpr std::string_view kChosen = "Подобрано";
constexpr std::string_view kNotComputed = "Не рассчитано: не хватает данных";

// The journal's short column headings, for a table of many columns: the
// field and its heading with the unit. A field not listed is headed by the
// window's caption.
struct ShortHeading {
  Member field;
  std::string_view heading;
};
const ShortHeading kShortHeadings[] = {
    {&TForm2::DlinaS, "Длина, м"},
    {&TForm2::MoshnostS, "Мощность, Вт"},
    {&TForm2::TokS, "Ток, А"},
    {&TForm2::KMoshnostS, "cos φ"},
    {&TForm2::FazaS, "Фазы"},
    {&TForm2::NaprajenieS, "Напряжение, В"},
    {&TForm2::DopPoteriS, "Доп. потери, %"},
    {&TForm2::TemperaturaS, "Температура, °С"},
    {&TForm2::SposobS, "Прокладка"},
    {&TForm2::SechenieS, "Сечение, мм²"},
    {&TForm2::PoteriS, "Потери, В"},
    {&TForm2::PoteriPS, "Потери, %"},
};

std::string Heading(Member field) {
  for (const ShortHeading& entry : kShortHeadings) {
    if (entry.field == field)
      return std::string(entry.heading);
  }
  const FieldLabel& label = LabelOf(field);
  std::string heading(label.caption);
  if (!label.unit.empty())
    heading += ", " + std::string(label.unit);
  return heading;
}

// The permissible current of the section the run chose, from its working:
// the last one told before the section's verdict.
std::optional<long double> PermittedCurrent(const Recorder& recorder) {
  const Recorder::Run* run = recorder.LastRun(kSelectionHandler);
  if (!run || !recorder.IsCurrent(*run))
    return std::nullopt;
  std::optional<long double> permitted;
  for (const Recorder::Event& event : run->events) {
    using Kind = Recorder::Event::Kind;
    if (event.kind == Kind::Candidate)
      permitted.reset();
    else if (event.kind == Kind::Quantity && event.name == kPermittedCurrent)
      permitted = event.value;
    else if (event.kind == Kind::Verdict && event.verdict == Verdict::Chosen)
      return permitted;
  }
  return std::nullopt;
}

// The values a run used, for each input column: as the command line's
// answer gives them, the number of phases as a number.
std::vector<std::string> UsedValues(const Calculation& calculation, const OptionColumns& columns) {
  std::vector<std::string> used(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (!columns[i])
      continue;
    const Field& field = calculation.Form().*columns[i]->field;
    if (!field.Enabled())
      continue;
    used[i] = columns[i]->kind == ValueKind::Phases ? std::to_string(field.ItemIndex() + 1)
                                                    : calculation.Shown(columns[i]->field);
  }
  return used;
}

// An error in the reader's words, the program's own message beside it, as
// the schedule's sheet gives it.
std::string ErrorVerdict(const std::string& explained, const std::string& message) {
  return "Ошибка. " + explained + " (" + message + ")";
}

}  // namespace

CircuitResult Compute(const Tab& tab, const OptionColumns& columns,
                      const std::vector<std::string>& cells) {
  const std::vector<ResultColumn>& results = Journal::ResultColumns();
  CircuitResult result;
  result.figures.resize(results.size());
  try {
    Recorder recorder;
    const Calculation calculation(tab, ValuesOf(columns, cells), &recorder);
    result.used = UsedValues(calculation, columns);
    switch (calculation.Status()) {
      case RunStatus::Error:
        result.outcome = Outcome::Error;
        result.verdict = ErrorVerdict(ExplainError(calculation, calculation.Errors().front()),
                                      calculation.Errors().front());
        return result;
      case RunStatus::Message:
        result.outcome = Outcome::Message;
        result.verdict = calculation.Message().value_or("");
        return result;
      case RunStatus::Blank:
        result.outcome = Outcome::Blank;
        result.verdict = kNotComputed;
        return result;
      case RunStatus::Figures:
        result.outcome = Outcome::Figures;
        result.verdict = kChosen;
        break;
    }
    for (std::size_t i = 0; i < results.size(); ++i) {
      if (results[i].field) {
        result.figures[i] = calculation.Shown(results[i].field);
      } else if (const auto permitted = PermittedCurrent(recorder)) {
        result.figures[i] = Figure(*permitted);
      }
    }
  } catch (const ValueError& refused) {
    result.outcome = Outcome::Error;
    result.verdict = ErrorVerdict(ExplainRefusal(tab, refused.what()), refused.what());
  }
  return result;
}

namespace {

// The cable selection: the tab whose memo is the selection's.
const Tab& SelectionTab() {
  for (const Tab& tab : Tabs()) {
    if (tab.memo == &TForm2::OshibkaS)
      return tab;
  }
  throw std::logic_error("the registry has no cable-selection tab");
}

}  // namespace

Journal::Journal() : tab_(SelectionTab()), typist_(NewForm()) {
  columns_.push_back(nullptr);
  for (const Option& option : tab_.options) columns_.push_back(&option);
  headerBytes_ = CsvLine(Header()).size() + 1;
}

std::vector<std::string> Journal::Header() const {
  std::vector<std::string> header;
  for (const Option* option : columns_)
    header.emplace_back(option ? std::string(option->name) : std::string(kIdColumn));
  return header;
}

const std::vector<ResultColumn>& Journal::ResultColumns() {
  static const std::vector<ResultColumn> columns{
      {Heading(&TForm2::SechenieS), &TForm2::SechenieS},
      {Heading(&TForm2::PoteriS), &TForm2::PoteriS},
      {Heading(&TForm2::PoteriPS), &TForm2::PoteriPS},
      {"Расч. ток, А", &TForm2::TokS},
      {"Доп. ток, А", nullptr},
  };
  return columns;
}

std::string Journal::InputHeading(std::size_t column) const {
  return columns_[column] ? Heading(columns_[column]->field) : std::string("Линия");
}

Circuit Journal::Make(std::vector<std::string> cells) const {
  cells.resize(columns_.size());
  Circuit circuit;
  circuit.cells = std::move(cells);
  circuit.result = Compute(tab_, columns_, circuit.cells);
  circuit.bytes = BytesOf(circuit.cells);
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

namespace {

// The column whose option gives the field, or none.
std::optional<std::size_t> ColumnOf(const OptionColumns& columns, Member field) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] && columns[i]->field == field)
      return i;
  }
  return std::nullopt;
}

// The voltage the tab presets for a choice of phases, as its own handler
// writes it: another item is chosen first, for choosing the item already
// chosen runs nothing.
std::string PresetVoltage(int phases) {
  RecordingPlatform platform;
  const std::unique_ptr<TForm2> form = NewForm();
  form->SetPlatform(&platform);
  form->ChooseItem(form->FazaS, phases == 0 ? 1 : 0);
  form->ChooseItem(form->FazaS, phases);
  return form->NaprajenieS.Text();
}

bool IsList(const Option& option) {
  return option.kind != ValueKind::Text;
}

}  // namespace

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
  if (option && option->field == &TForm2::FazaS && !text.empty() && text != cells[column]) {
    const std::optional<std::size_t> voltage = ColumnOf(columns_, &TForm2::NaprajenieS);
    try {
      const int phases = ItemOf(*option, (FreshForm().*option->field).Items(), text);
      if (voltage)
        cells[*voltage] = PresetVoltage(phases);
    } catch (const ValueError&) {
      // A number of phases the tab has not: the row says so once computed.
    }
  }
  cells[column] = std::move(text);
  return cells;
}

namespace {

// A text as a message quotes it: a long one by its start.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kLongest = 40;
  const std::u32string letters = ToUtf32(text);
  if (letters.size() <= kLongest)
    return "«" + std::string(text) + "»";
  return "«" + ToUtf8(letters.substr(0, kLongest)) + "…»";
}

}  // namespace

std::optional<std::string> Journal::Entered(std::size_t column, std::string_view text,
                                            std::string& reason) const {
  const Option* option = columns_[column];
  if (!option || text.empty())
    return std::string(text);
  const std::string heading = "«" + InputHeading(column) + "»";
  if (IsList(*option)) {
    const std::vector<std::string>& items = (FreshForm().*option->field).Items();
    try {
      const int item = ItemOf(*option, items, text);
      return option->kind == ValueKind::Phases ? std::to_string(item + 1) : items[item];
    } catch (const ValueError&) {
      reason = Quoted(text) + " в столбце " + heading + ": такого значения нет в списке (" +
               Listed(items) + ")";
      return std::nullopt;
    }
  }
  // Typed a character at a time at the end of the field, as the key filter
  // lets each through; one it swallows refuses the whole text.
  Field& field = (*typist_).*option->field;
  std::string typed;
  for (const char32_t key : ToUtf32(text)) {
    field.AssignText(typed);
    field.AssignSelection({ToUtf32(typed).size(), 0});
    const char32_t let = field.FilterKey(key);
    if (let == 0) {
      reason = Quoted(text) + " в столбце " + heading +
               " — не число: число пишут цифрами, с одной запятой или точкой";
      return std::nullopt;
    }
    typed += ToUtf8(std::u32string(1, let));
  }
  return typed;
}

void Journal::SetCells(std::size_t row, std::vector<std::string> cells) {
  Replace(row, Make(std::move(cells)));
}

void Journal::Changed(std::size_t at, std::size_t removed, std::size_t inserted) const {
  if (rowsChanged_ && (removed > 0 || inserted > 0))
    rowsChanged_(at, removed, inserted);
}

void Journal::Replace(std::size_t row, Circuit circuit) {
  rowBytes_ += circuit.bytes;
  rowBytes_ -= circuits_[row].bytes;
  circuits_[row] = std::move(circuit);
  Changed(row, 1, 1);
}

void Journal::Insert(std::size_t at, std::vector<Circuit> circuits) {
  for (const Circuit& circuit : circuits) rowBytes_ += circuit.bytes;
  circuits_.insert(circuits_.begin() + static_cast<std::ptrdiff_t>(at),
                   std::make_move_iterator(circuits.begin()),
                   std::make_move_iterator(circuits.end()));
  Changed(at, 0, circuits.size());
}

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
  std::vector<Circuit> reordered;
  reordered.reserve(order.size());
  for (std::size_t from : order) reordered.push_back(std::move(circuits_[from]));
  circuits_ = std::move(reordered);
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
  if (bytes <= kMaxRecordBytes)
    return std::nullopt;
  return "строка заняла бы в файле " + std::to_string(bytes) +
         " байт, а строка файла схемы — не больше " + std::to_string(kMaxRecordBytes) +
         " (1 МиБ); такой файл не прочитать";
}

std::optional<std::string> Journal::GrowthRefusal(std::size_t rows, std::ptrdiff_t bytes) const {
  if (Size() + rows > kMaxJournalCircuits) {
    return "в журнале " + std::to_string(Size()) + " строк из " +
           std::to_string(kMaxJournalCircuits) + " возможных, места нет для ещё " +
           std::to_string(rows);
  }
  if (bytes > 0 && Bytes() + static_cast<std::size_t>(bytes) > kMaxJournalBytes) {
    return "файл журнала занял бы больше " + std::to_string(kMaxJournalBytes >> 20) +
           " МиБ; такой файл не прочитать";
  }
  return std::nullopt;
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
                        ValuesOf(columns_, cells), circuits_[row].fault});
  }
  return MakeScheduleSheet(tab_, options, std::move(circuits), std::move(titleBlock), working);
}

}  // namespace poteri
