// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/calculation.h"

#include <algorithm>
#include <map>

#include "calc/tabs.h"
#include "calculation/list_value.h"
#include "form/number.h"

namespace poteri {

namespace {

// One action ready to be fed to the form.
struct Planned {
  // Plan fills either item or text, according to action: a Choose carries an item index and an
  // empty text, an Enter carries a text and item -1.
  Action action;
  Field* field;
  int item;
  std::string text;
  int step;  // among the tab's steps
};

// Rejects values that exclude each other.
void CheckPairs(const Tab& tab, const Values& values) {
  // Maps each pair number to the first given option that bears it. emplace leaves an existing
  // entry alone, so when a second option of the same pair turns up, given still points to the
  // first and the error can name both.
  std::map<int, const Option*> first;
  for (const Option& option : tab.options) {
    // Pair 0 marks an option that excludes nothing.
    if (option.pair == 0 || !values.contains(option.name))
      continue;
    const auto [given, isFirst] = first.emplace(option.pair, &option);
    if (!isFirst) {
      throw ValueError(text::Key::OptionsExcludeEachOther, given->second->name, option.name);
    }
  }
}

// A number typed below zero for a quantity that cannot be is refused before
// any handler takes it for a length or a load.
void CheckSign(const Option& option, const std::string& text) {
  if (option.kind != ValueKind::Text || option.belowZero)
    return;
  // The dot is turned into a comma before reading, so "-2.5" is judged as the form will read it,
  // as "-2,5". A text that is no number passes here and is left to the form's handlers.
  const std::optional<double> number = NumberIn(AsTyped(text));
  if (number && *number < 0) {
    throw ValueError(text::Key::BelowZero, option.name, text);
  }
}

// Turns the given values into form actions, in the order of the tab's steps and not of the map,
// which sorts by name. It only reads the form, so a ValueError raised here leaves every field as
// it was.
std::vector<Planned> Plan(const Tab& tab, const Values& values, TForm2& form, TextEntry entry) {
  CheckPairs(tab, values);
  std::vector<Planned> plan;
  for (int at = 0; at < static_cast<int>(tab.steps.size()); ++at) {
    const Step& step = tab.steps[static_cast<std::size_t>(at)];
    const auto given = values.find(step.option);
    if (given == values.end())
      continue;
    Field& field = form.*step.field;
    // Dereferenced without a test: each step's option has to be in the tab's option table.
    const Option& option = *FindOption(tab, step.option);
    if (step.action == Action::Enter) {
      // The window's own texts are taken as it shows them, a pasted "-5"
      // included.
      if (entry == TextEntry::Typed)
        CheckSign(option, given->second);
      std::string text = entry == TextEntry::Typed ? AsTyped(given->second) : given->second;
      plan.push_back({Action::Enter, &field, -1, std::move(text), at});
    } else {
      // A step with its own item chooses that item whenever its option is given, whatever the
      // value says. Otherwise the value is looked up among the field's items.
      const int item = step.item >= 0 ? step.item : ItemOf(option, field.Items(), given->second);
      plan.push_back({Action::Choose, &field, item, {}, at});
    }
  }
  // Every choice comes before any text, so a preset voltage gives way to a
  // typed one.
  std::stable_partition(plan.begin(), plan.end(),
                        [](const Planned& p) { return p.action == Action::Choose; });
  // The partition is stable, so each half keeps the tab's order: steps enter A, choose B, enter C,
  // choose D are played as B, D, A, C.
  return plan;
}

}  // namespace

std::string AsTyped(std::string_view text) {
  std::string typed(text);
  std::replace(typed.begin(), typed.end(), '.', ',');
  return typed;
}

namespace {

// Plays one kind of action at a time, so that a reused form can skip the choices when it has their
// outcome kept and still enter the texts.
void Play(Form& form, const std::vector<Planned>& plan, Action only) {
  for (const Planned& step : plan) {
    if (step.action != only)
      continue;
    if (step.action == Action::Choose)
      form.ChooseItem(*step.field, step.item);
    else
      form.EditText(*step.field, step.text);
  }
}

// The window's activation calculates every tab; the tabs share no field,
// so only this tab's first calculation changes what it shows.
void ActivateOnly(TForm2& form, const Tab& tab) {
  // The handler holds both by reference, so the tab must live as long as the form can be
  // activated.
  form.OnActivate([&form, &tab](Object* sender) { (form.*tab.recalculate)(sender); });
}

// Sets the listener for handler runs and quantities and for section candidates and verdicts
// together. Null detaches both; the form may outlive the listener, so each run ends with that
// call.
void Listen(TForm2& form, Listener* listener) {
  form.SetTracer(listener);
  form.SetSelectionTracer(listener);
}

}  // namespace

// The order matters: the plan is made first so that a refusal comes before any handler runs, and
// the platform and listener are set before activation so that the first calculation's error boxes
// and quantities are caught too.
Calculation::Calculation(const Tab& tab, const Values& values, Listener* listener, TextEntry entry)
    : tab_(tab), fresh_(NewForm()), form_(fresh_.get()), platform_(&freshPlatform_) {
  const std::vector<Planned> plan = Plan(tab, values, *form_, entry);
  form_->SetPlatform(platform_);
  Listen(*form_, listener);
  ActivateOnly(*form_, tab_);
  form_->Activate();
  Play(*form_, plan, Action::Choose);
  Play(*form_, plan, Action::Enter);
  Listen(*form_, nullptr);
}

// Leaves fresh_ empty and borrows the kept form and its platform, so the next calculation on the
// same ReusedForm changes what this one shows.
Calculation::Calculation(ReusedForm& form, const Values& values, ChosenSection* listener,
                         TextEntry entry)
    : tab_(form.GetTab()), form_(form.form_.get()), platform_(&form.platform_) {
  const std::vector<Planned> plan = Plan(tab_, values, *form_, entry);
  // The key is built in plan order, so equal choices give equal keys: step 0 choosing item 1 and
  // step 3 choosing item 2 give {0, 1, 3, 2}.
  ReusedForm::Choices choices;
  for (const Planned& step : plan) {
    if (step.action == Action::Choose)
      choices.insert(choices.end(), {step.step, step.item});
  }
  form.StandAfter(
      choices, [&] { Play(*form_, plan, Action::Choose); }, listener);
  // Attached only now, because StandAfter has already handed the listener what the activation and
  // the choices told.
  Listen(*form_, listener);
  Play(*form_, plan, Action::Enter);
  Listen(*form_, nullptr);
}

// The combinations of choices a form keeps the state of: every one of most
// schedules, a few megabytes at most.
constexpr std::size_t kMostKept = 1024;

ReusedForm::ReusedForm(const Tab& tab) : tab_(tab), form_(NewForm()) {
  for (Member field : tab.fields) fields_.push_back(&((*form_).*field));
  fields_.push_back(&((*form_).*tab.memo));
  form_->SetPlatform(&platform_);
  ActivateOnly(*form_, tab_);
  // Saved before any activation, so that restoring it lets StandAfter run the first calculation as
  // on a new form.
  fresh_ = form_->Saved(fields_);
}

void ReusedForm::StandAfter(const Choices& choices, const std::function<void()>& choose,
                            ChosenSection* listener) {
  // A known combination runs no handler. The error boxes and the heard quantities come back with
  // the fields, since Errors() and Chosen() must also cover the activation and the choices.
  if (const auto kept = kept_.find(choices); kept != kept_.end()) {
    form_->Restore(kept->second.form);
    platform_.boxes = kept->second.boxes;
    if (listener)
      *listener = kept->second.heard;
    return;
  }
  form_->Restore(fresh_);
  platform_.boxes.clear();
  // Heard even when the caller passes no listener, because the kept entry may later serve a call
  // that does.
  ChosenSection heard(tab_);
  Listen(*form_, &heard);
  form_->Activate();
  choose();
  Listen(*form_, nullptr);
  if (listener)
    *listener = heard;
  // Once the map is full nothing is evicted; further combinations are worked out anew each time,
  // with the same outcome.
  if (kept_.size() < kMostKept)
    kept_.emplace(choices, AfterChoices{form_->Saved(fields_), platform_.boxes, std::move(heard)});
}

// A radio group with no item chosen has index -1 and gives an empty string.
std::string Calculation::Shown(Member shown) const {
  const Field& field = (*form_).*shown;
  if (field.Kind() != FieldKind::RadioGroup)
    return field.Text();
  const int item = field.ItemIndex();
  return item >= 0 ? field.Items()[item] : std::string();
}

std::optional<std::string> Calculation::Computed(Member field) const {
  if (!Errors().empty())
    return std::nullopt;
  std::string text = Shown(field);
  if (text.empty())
    return std::nullopt;
  return text;
}

std::optional<std::string> Calculation::ComputedMessage() const {
  if (!Errors().empty())
    return std::nullopt;
  return Message();
}

std::optional<double> NumberIn(std::string_view text) {
  try {
    return Real(ReadNumber(text)).value();
  } catch (const FormError&) {
    return std::nullopt;
  }
}

// The tests run from the worst outcome down, so an error hides a message and a message hides
// blanks. One empty result field is enough for Blank.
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

// A visible memo without lines gives an empty string, not nullopt, and so still counts as a
// message in Status. Several lines are joined by single spaces.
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
