// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/calculation.h"

#include <algorithm>
#include <map>

#include "calc/tabs.h"

namespace poteri {

namespace {

// One action ready to be fed to the form.
struct Planned {
  Action action;
  Field* field;
  int item;
  std::string text;
};

// Rejects values that exclude each other.
void CheckPairs(const Tab& tab, const Values& values) {
  std::map<int, const Option*> first;
  for (const Option& option : tab.options) {
    if (option.pair == 0 || !values.contains(option.name))
      continue;
    const auto [given, isFirst] = first.emplace(option.pair, &option);
    if (!isFirst) {
      throw ValueError("--" + std::string(given->second->name) + " and --" +
                       std::string(option.name) + " exclude each other");
    }
  }
}

bool IsIndex(std::string_view value) {
  return !value.empty() && value.size() < 4 &&
         std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int ItemOf(const Option& option, const Field& field, std::string_view value) {
  const std::vector<std::string>& items = field.Items();
  const int count = static_cast<int>(items.size());
  if (option.kind == ValueKind::Phases) {
    if (value.size() == 1 && value[0] >= '1' && value[0] <= '0' + count)
      return value[0] - '1';
    throw ValueError("--phases must be 1, 2 or 3, not '" + std::string(value) + "'");
  }
  // A section may be written with "." as it may be typed into its list.
  for (const std::string& text : {std::string(value), AsTyped(value)}) {
    const auto named = std::find(items.begin(), items.end(), text);
    if (named != items.end())
      return static_cast<int>(named - items.begin());
  }
  if (IsIndex(value) && std::stoi(std::string(value)) < count) {
    return std::stoi(std::string(value));
  }
  throw ValueError("--" + std::string(option.name) + ": no item '" + std::string(value) +
                   "'; give an index 0-" + std::to_string(count - 1) + " or an item's exact text");
}

std::vector<Planned> Plan(const Tab& tab, const Values& values, TForm2& form, TextEntry entry) {
  CheckPairs(tab, values);
  std::vector<Planned> plan;
  for (const Step& step : tab.steps) {
    const auto given = values.find(step.option);
    if (given == values.end())
      continue;
    Field& field = form.*step.field;
    const Option& option = *FindOption(tab, step.option);
    if (step.action == Action::Enter) {
      std::string text = entry == TextEntry::Typed ? AsTyped(given->second) : given->second;
      plan.push_back({Action::Enter, &field, -1, std::move(text)});
    } else {
      const int item = step.item >= 0 ? step.item : ItemOf(option, field, given->second);
      plan.push_back({Action::Choose, &field, item, {}});
    }
  }
  // Every choice comes before any text, so a preset voltage gives way to a
  // typed one.
  std::stable_partition(plan.begin(), plan.end(),
                        [](const Planned& p) { return p.action == Action::Choose; });
  return plan;
}

}  // namespace

std::string AsTyped(std::string_view text) {
  std::string typed(text);
  std::replace(typed.begin(), typed.end(), '.', ',');
  return typed;
}

Calculation::Calculation(const Tab& tab, const Values& values, Recorder* recorder, TextEntry entry)
    : tab_(tab), form_(NewForm()) {
  const std::vector<Planned> plan = Plan(tab, values, *form_, entry);
  form_->SetPlatform(&platform_);
  form_->SetTracer(recorder);
  form_->SetSelectionTracer(recorder);
  form_->Activate();
  for (const Planned& step : plan) {
    if (step.action == Action::Choose) {
      form_->ChooseItem(*step.field, step.item);
    } else {
      form_->EditText(*step.field, step.text);
    }
  }
  form_->SetTracer(nullptr);
  form_->SetSelectionTracer(nullptr);
}

std::string Calculation::Shown(Member shown) const {
  const Field& field = (*form_).*shown;
  if (field.Kind() != FieldKind::RadioGroup)
    return field.Text();
  const int item = field.ItemIndex();
  return item >= 0 ? field.Items()[item] : std::string();
}

std::string ShownUnder(const Calculation& calculation, const Caption& caption) {
  std::string text;
  for (Member field : caption.fields) {
    if (!text.empty())
      text += " / ";
    text += calculation.Shown(field);
  }
  return text;
}

RunStatus Calculation::Status() const {
  if (!Errors().empty())
    return RunStatus::Error;
  if (Message())
    return RunStatus::Message;
  for (const Caption& caption : tab_.results) {
    for (Member field : caption.fields) {
      if (Shown(field).empty())
        return RunStatus::Blank;
    }
  }
  return RunStatus::Figures;
}

std::optional<std::string> Calculation::Message() const {
  const Field& memo = (*form_).*tab_.memo;
  if (!memo.Visible())
    return std::nullopt;
  std::string text;
  for (const std::string& line : memo.Lines()) {
    if (!text.empty())
      text += ' ';
    text += line;
  }
  return text;
}

}  // namespace poteri
