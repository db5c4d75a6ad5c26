// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/sheet.h"

#include <ctime>

#include "calculation/list_value.h"
#include "os/clock.h"

namespace poteri {

namespace {

// A window caption "Потери напряжения, В / %" as its quantity and its unit.
SheetLine Split(std::string_view caption, std::string value) {
  // The last ", " divides the caption, so an earlier one stays in the quantity: "A, B, C" gives
  // "A, B" with the unit "C". Without any, the unit is empty.
  const std::size_t comma = caption.rfind(", ");
  if (comma == std::string_view::npos)
    return {std::string(caption), std::move(value), ""};
  return {std::string(caption.substr(0, comma)), std::move(value),
          std::string(caption.substr(comma + 2))};
}

// The inputs the user gives: every input but those the chosen modes derive.
std::vector<SheetLine> Inputs(const CircuitResult& result) {
  std::vector<SheetLine> lines;
  for (const UsedInput& input : result.inputs) {
    if (!input.derived)
      lines.push_back(Labelled(input.field, input.text));
  }
  return lines;
}

std::vector<SheetLine> Results(const CircuitResult& result) {
  const Tab& tab = *result.tab;
  std::vector<SheetLine> lines;
  for (const Caption& caption : tab.derived) {
    // The first field decides for the whole caption: its figures are shown together or not at all.
    if (result.Input(caption.fields.front())->derived)
      lines.push_back(Split(caption.text, Joined(result, caption.fields)));
  }
  for (const Caption& caption : tab.results)
    lines.push_back(Split(caption.text, Joined(result, caption.fields)));
  return lines;
}

}  // namespace

// A mode is chosen by giving the text of the field it lets the user type
// into, which is the one of its fields that is enabled.
Values ShownValues(const Tab& tab, const TForm2& form) {
  Values values;
  for (const Step& step : tab.steps) {
    const Field& field = form.*step.field;
    const std::string name(step.option);
    // A disabled field is left out, because the chosen modes fill it again when the values are
    // entered.
    if (step.action == Action::Enter) {
      if (field.Enabled())
        values[name] = field.Text();
    } else if (step.item < 0) {
      // Item 0 of a phase choice is written "1"; any other choice is written as its index from 0
      // behind kIndexMark. Each step's option must be one of the tab's, as FindOption's answer is
      // used without a test.
      const bool phases = FindOption(tab, name)->kind == ValueKind::Phases;
      values[name] = phases ? std::to_string(field.ItemIndex() + 1)
                            : kIndexMark + std::to_string(field.ItemIndex());
    }
  }
  return values;
}

SheetLine Labelled(Member field, std::string value) {
  const FieldLabel& label = LabelOf(field);
  return {std::string(label.caption), std::move(value), std::string(label.unit)};
}

CalculationSheet MakeCalculationSheet(const CircuitResult& result) {
  CalculationSheet sheet;
  sheet.title = result.tab->title;
  sheet.inputs = Inputs(result);
  sheet.errors = result.errors;
  // Errors are copied first because they decide whether the results are read at all.
  if (sheet.errors.empty())
    sheet.results = Results(result);
  sheet.message = result.message;
  // A result that carries no working gives an empty list.
  sheet.working = result.working.value_or(std::vector<HandlerWorking>{});
  return sheet;
}

Sheet CalculateSheet(const Tab& tab, const Values& values, TextEntry entry, TitleBlock titleBlock) {
  Sheet sheet;
  sheet.title = tab.title;
  sheet.titleBlock = std::move(titleBlock);
  // A date the caller gave is kept; only an empty one becomes today's.
  if (sheet.titleBlock.date.empty())
    sheet.titleBlock.date = Today();
  sheet.calculations.push_back(
      MakeCalculationSheet(ComputeCircuit(tab, values, Working::Whole, entry)));
  return sheet;
}

std::string Today() {
  const std::tm local = os::LocalTime(std::time(nullptr));
  // A date with a four-digit year takes ten characters and the terminator, which fits. Were the
  // buffer too small, strftime would leave its contents undefined.
  char text[16];
  std::strftime(text, sizeof text, "%d.%m.%Y", &local);
  return text;
}

}  // namespace poteri
