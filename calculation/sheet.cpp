// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/sheet.h"

#include <ctime>

#include "calculation/error_text.h"
#include "calculation/list_value.h"
#include "calculation/recorder.h"
#include "os/clock.h"

namespace poteri {

namespace {

bool IsResult(const Tab& tab, Member field) {
  for (const Caption& caption : tab.results) {
    for (Member name : caption.fields) {
      if (name == field)
        return true;
    }
  }
  return false;
}

// A window caption "Потери напряжения, В / %" as its quantity and its unit.
SheetLine Split(std::string_view caption, std::string value) {
  const std::size_t comma = caption.rfind(", ");
  if (comma == std::string_view::npos)
    return {std::string(caption), std::move(value), ""};
  return {std::string(caption.substr(0, comma)), std::move(value),
          std::string(caption.substr(comma + 2))};
}

// The inputs the user gives: every field but the results and the inputs that
// the chosen modes derive.
std::vector<SheetLine> Inputs(const Calculation& calculation) {
  const Tab& tab = calculation.GetTab();
  std::vector<SheetLine> lines;
  for (Member field : tab.fields) {
    if (!IsResult(tab, field) && (calculation.Form().*field).Enabled())
      lines.push_back(Labelled(field, calculation.Shown(field)));
  }
  return lines;
}

std::vector<SheetLine> Results(const Calculation& calculation) {
  const Tab& tab = calculation.GetTab();
  std::vector<SheetLine> lines;
  for (const Caption& caption : tab.derived) {
    if (!(calculation.Form().*caption.fields.front()).Enabled())
      lines.push_back(Split(caption.text, ShownUnder(calculation, caption)));
  }
  for (const Caption& caption : tab.results)
    lines.push_back(Split(caption.text, ShownUnder(calculation, caption)));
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
    if (step.action == Action::Enter) {
      if (field.Enabled())
        values[name] = field.Text();
    } else if (step.item < 0) {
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

CalculationSheet MakeCalculationSheet(const Calculation& calculation,
                                      std::vector<HandlerWorking> working) {
  CalculationSheet sheet;
  sheet.title = calculation.GetTab().title;
  sheet.inputs = Inputs(calculation);
  for (const std::string& error : calculation.Errors())
    sheet.errors.push_back({ExplainError(calculation, error), error});
  if (sheet.errors.empty())
    sheet.results = Results(calculation);
  sheet.message = calculation.Message();
  sheet.working = std::move(working);
  return sheet;
}

Sheet CalculateSheet(const Tab& tab, const Values& values, TextEntry entry, TitleBlock titleBlock) {
  Recorder recorder;
  const Calculation calculation(tab, values, &recorder, entry);
  Sheet sheet;
  sheet.title = tab.title;
  sheet.titleBlock = std::move(titleBlock);
  if (sheet.titleBlock.date.empty())
    sheet.titleBlock.date = Today();
  sheet.calculations.push_back(MakeCalculationSheet(calculation, Explain(calculation, recorder)));
  return sheet;
}

std::string Today() {
  const std::tm local = os::LocalTime(std::time(nullptr));
  char text[16];
  std::strftime(text, sizeof text, "%d.%m.%Y", &local);
  return text;
}

}  // namespace poteri
