// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet.h"

#include <ctime>

#include "recorder.h"

namespace poteri::cli {

namespace {

// Turns a finished calculation into the content of a printable sheet: labelled inputs, results,
// errors, message and working. CalculateSheet runs a tab's calculation with a Recorder attached,
// has Explain turn the recorded runs into the working, and passes both to MakeCalculationSheet.
// Inputs takes its captions from the label table through Labelled, while Results splits the tab's
// own captions into quantity and unit. Whether a field is enabled decides throughout if it counts
// as given by the user or derived by the mode. ShownValues goes the other way and reads option
// values back from a form.
struct Label {
  std::string_view field;
  std::string_view caption;
  std::string_view unit;
};

// The window's caption of each field, its unit apart; the radio groups, which
// have no caption of their own, are named for what they choose.
constexpr Label kLabels[] = {
    {"MaterialDC", "Материал", ""},
    {"DlinaDC", "Длина кабеля", "м"},
    {"SD", "Проводник задан", ""},
    {"SechenieDC", "Сечение кабеля", "мм²"},
    {"DiametrDC", "Диаметр", "мм"},
    {"MoshnostTokDC", "Нагрузка задана", ""},
    {"MoshnostDC", "Мощность нагрузки", "Вт"},
    {"TokDC", "Сила тока", "А"},
    {"Soprotivlenie", "Сопротивление нагрузки", "Ом"},
    {"NaprajenieDC", "Напряжение", "В"},
    {"TemperaturaDC", "Температура", "°С"},
    {"PoteriDC", "Потери напряжения", "В"},
    {"PoteriPDC", "Потери напряжения", "%"},
    {"RActivDC", "Сопротивление провода", "Ом"},
    {"NaprajenieNDC", "Напряжение на нагрузке", "В"},
    {"MaterialAC", "Материал", ""},
    {"DlinaAC", "Длина кабеля", "м"},
    {"SechenieAC", "Сечение кабеля", "мм²"},
    {"MoshnostTokAC", "Нагрузка задана", ""},
    {"MoshnostAC", "Мощность нагрузки", "Вт"},
    {"TokAC", "Сила тока", "А"},
    {"NaprajenieAC", "Напряжение", "В"},
    {"FazaAC", "Число фаз", ""},
    {"KMoshnostAC", "Коэффициент мощности (cosφ)", ""},
    {"TemperaturaAC", "Температура", "°С"},
    {"PoteriAC", "Потери напряжения", "В"},
    {"PoteriPAC", "Потери напряжения", "%"},
    {"RActivAC", "Сопротивление провода", "Ом"},
    {"RMoshnostAC", "Реактивная мощность", "ВАр"},
    {"NaprajenieNAC", "Напряжение на нагрузке", "В"},
    {"MaterialS", "Материал", ""},
    {"DlinaS", "Длина кабеля", "м"},
    {"MoshnostTokS", "Нагрузка задана", ""},
    {"MoshnostS", "Мощность нагрузки", "Вт"},
    {"TokS", "Сила тока", "А"},
    {"KMoshnostS", "Коэффициент мощности (cosφ)", ""},
    {"FazaS", "Число фаз", ""},
    {"NaprajenieS", "Напряжение", "В"},
    {"DopPoteriS", "Допустимые потери напряжения", "%"},
    {"TemperaturaS", "Температура", "°С"},
    {"SposobS", "Способ прокладки кабеля", ""},
    {"SechenieS", "Сечение кабеля", "мм²"},
    {"RActivS", "Сопротивление провода", "Ом"},
    {"NaprajenieNS", "Напряжение на нагрузке", "В"},
    {"PoteriS", "Потери напряжения", "В"},
    {"PoteriPS", "Потери напряжения", "%"},
};

// Looks only under the result captions, not the derived ones, so a field that a mode can derive
// still counts as an input while it is enabled.
bool IsResult(const Tab& tab, std::string_view field) {
  for (const Caption& caption : tab.results) {
    for (std::string_view name : caption.fields) {
      if (name == field)
        return true;
    }
  }
  return false;
}

// A window caption "Потери напряжения, В / %" as its quantity and its unit.
SheetLine Split(std::string_view caption, std::string value) {
  // The last comma is the one before the unit, so an earlier comma stays in the quantity. The
  // example above gives "Потери напряжения" and "В / %"; the 2 added below skips the comma and the
  // space.
  const std::size_t comma = caption.rfind(", ");
  if (comma == std::string_view::npos)
    return {std::string(caption), std::move(value), ""};
  return {std::string(caption.substr(0, comma)), std::move(value),
          std::string(caption.substr(comma + 2))};
}

// The texts keep the order of the caption's fields, so that they line up with a joint unit such as
// "В / %". A leading empty field adds no separator.
std::string Joined(const Calculation& calculation, const Caption& caption) {
  std::string text;
  for (std::string_view field : caption.fields) {
    if (!text.empty())
      text += " / ";
    text += calculation.Shown(field);
  }
  return text;
}

// The inputs the user gives: every field but the results and the inputs that
// the chosen modes derive.
std::vector<SheetLine> Inputs(const Calculation& calculation) {
  const Tab& tab = calculation.GetTab();
  std::vector<SheetLine> lines;
  for (std::string_view field : tab.fields) {
    // The result of FindField is used unchecked, so each name in tab.fields must exist on the
    // form.
    if (!IsResult(tab, field) && calculation.Form().FindField(field)->Enabled())
      lines.push_back(Labelled(field, calculation.Shown(field)));
  }
  return lines;
}

std::vector<SheetLine> Results(const Calculation& calculation) {
  const Tab& tab = calculation.GetTab();
  std::vector<SheetLine> lines;
  for (const Caption& caption : tab.derived) {
    // Only the first field is asked. If it is enabled, Inputs has already listed it, and adding it
    // here would show it twice.
    if (!calculation.Form().FindField(caption.fields.front())->Enabled())
      lines.push_back(Split(caption.text, Joined(calculation, caption)));
  }
  for (const Caption& caption : tab.results)
    lines.push_back(Split(caption.text, Joined(calculation, caption)));
  return lines;
}

}  // namespace

// A mode is chosen by giving the text of the field it lets the user type
// into, which is the one of its fields that is enabled.
Values ShownValues(const Tab& tab, const Form& form) {
  Values values;
  for (const Step& step : tab.steps) {
    const Field& field = *form.FindField(step.field);
    const std::string name(step.option);
    if (step.action == Action::Enter) {
      // A disabled field is left out, because giving its text as well would also choose the mode
      // it belongs to.
      if (field.Enabled())
        values[name] = field.Text();
    } else if (step.item < 0) {
      // A negative item means that the step does not fix the choice itself, so it is read from the
      // list. Phases are given as a count and other lists by index: index 0 becomes "1" for phases
      // and stays "0" otherwise.
      const bool phases = FindOption(tab, name)->kind == ValueKind::Phases;
      values[name] = std::to_string(field.ItemIndex() + (phases ? 1 : 0));
    }
  }
  return values;
}

// A field without an entry in the table is shown under its own name with no unit, so a missing
// label does not lose the line.
SheetLine Labelled(std::string_view field, std::string value) {
  for (const Label& label : kLabels) {
    if (label.field == field)
      return {std::string(label.caption), std::move(value), std::string(label.unit)};
  }
  return {std::string(field), std::move(value), ""};
}

CalculationSheet MakeCalculationSheet(const Calculation& calculation,
                                      std::vector<HandlerWorking> working) {
  CalculationSheet sheet;
  sheet.title = calculation.GetTab().title;
  sheet.inputs = Inputs(calculation);
  sheet.errors = calculation.Errors();
  // After an error the results stay empty, so that no figure of a failed calculation is printed as
  // a result; the message and the working are still passed on.
  if (sheet.errors.empty())
    sheet.results = Results(calculation);
  sheet.message = calculation.Message();
  sheet.working = std::move(working);
  return sheet;
}

Sheet CalculateSheet(const Tab& tab, const Values& values, TextEntry entry) {
  // Declared before the calculation, which is given its address, so that it outlives it. Explain
  // reads the runs afterwards.
  Recorder recorder;
  const Calculation calculation(tab, values, &recorder, entry);
  Sheet sheet;
  sheet.title = tab.title;
  sheet.date = Today();
  sheet.calculations.push_back(MakeCalculationSheet(calculation, Explain(calculation, recorder)));
  return sheet;
}

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Two digits each for day and month, four for the year and two dots make 10 characters, which
  // fit with the closing null.
  char text[16];
  std::strftime(text, sizeof text, "%d.%m.%Y", &local);
  return text;
}

}  // namespace poteri::cli
