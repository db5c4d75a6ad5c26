// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/journal.h"

#include <algorithm>
#include <limits>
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
#include "schedule/encoding.h"
#include "schedule/schedule_error.h"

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

bool IsBlank(const CsvRecord& record) {
  return record.error.empty() &&
         std::all_of(record.fields.begin(), record.fields.end(),
                     [](const std::string& f) { return Trimmed(f).empty(); });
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

Journal::Journal() : tab_(SelectionTab()) {
  columns_.push_back(nullptr);
  for (const Option& option : tab_.options) columns_.push_back(&option);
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
  ScheduleEncoding encoding;
  encoding.Decode(record);
  const Columns given = ColumnsOf(tab_, record);
  // Where each of the file's columns goes among the journal's; the command
  // line's results after the inputs go nowhere, as they are computed again.
  constexpr std::size_t kNowhere = std::numeric_limits<std::size_t>::max();
  std::vector<std::size_t> place;
  for (const Column& column : given) {
    const bool kept = column.kind == Column::Kind::Id || column.kind == Column::Kind::Input;
    place.push_back(kept ? std::find(columns_.begin(), columns_.end(), column.option) -
                               columns_.begin()
                         : kNowhere);
  }
  if (const std::string others = OtherColumnNames(given); !others.empty())
    notes.push_back("столбцы, не известные программе, в журнал не входят и сохранены не будут: " +
                    others);
  reader.KeepFields(given.size());

  // Every row read before any is computed: a file of too many is refused at
  // once.
  std::vector<std::vector<std::string>> rows;
  while (reader.Next(record)) {
    encoding.Decode(record);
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
