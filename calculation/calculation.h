// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "calc/description.h"
#include "calc/tform2.h"
#include "calculation/chosen_section.h"
#include "calculation/listener.h"
#include "form/recording_platform.h"
#include "text/refusal.h"

namespace poteri {

// The values given for a tab's options, by option name, as typed.
using Values = std::map<std::string, std::string, std::less<>>;

// Values that cannot be given to a tab's fields: an item that does not exist,
// options that exclude each other, or a number below zero for a quantity
// that cannot be. Its message is the one-line reason.
class ValueError : public text::Refusal {
 public:
  using text::Refusal::Refusal;
};

// How the texts of the values reach their fields: as a user types them, each
// "." taken for the decimal comma, or as a field already shows them.
enum class TextEntry { Typed, AsShown };

// How a run ended, the worst first.
enum class RunStatus {
  Error,    // an error box cut a handler short
  Message,  // the memo shows a message in place of figures
  Blank,    // a result is left empty, as an empty input leaves it
  Figures,  // every result has its figure
};

class ReusedForm;

// One calculation, as a user at the window would make it on a fresh form:
// the form is activated (the tab's first calculation), the given items are
// chosen, then the given texts entered, each in the order of the tab's fields.
class Calculation {
 public:
  // On a fresh form. Raises ValueError, before the form is touched, for an
  // item that does not exist, options that exclude each other, or a typed
  // number below zero for an option that takes none. A listener given hears
  // every handler run.
  Calculation(const Tab& tab, const Values& values, Listener* listener = nullptr,
              TextEntry entry = TextEntry::Typed);
  // The same on a form kept for the tab's calculations, which then stands as
  // the fresh one would; it is this calculation's until the next is made on
  // it. A listener given hears what a fresh form's handlers would tell it.
  Calculation(ReusedForm& form, const Values& values, ChosenSection* listener = nullptr,
              TextEntry entry = TextEntry::Typed);
  Calculation(const Calculation&) = delete;
  Calculation& operator=(const Calculation&) = delete;

  const Tab& GetTab() const { return tab_; }
  const TForm2& Form() const { return *form_; }
  // The texts of the error boxes, as the boxes show them, in order.
  const std::vector<std::string>& Errors() const { return platform_->boxes; }
  // A field's text as the window shows it; a radio group shows its chosen item.
  std::string Shown(Member field) const;
  // The field's text when this run computed it: nothing for an empty field,
  // nor for any field after an error, which may have ended the handlers
  // before they wrote it.
  std::optional<std::string> Computed(Member field) const;
  // The memo's line when this run showed it; nothing after an error, which
  // leaves the memo as an earlier recalculation left it.
  std::optional<std::string> ComputedMessage() const;
  // The line of the tab's memo while it is visible.
  std::optional<std::string> Message() const;
  RunStatus Status() const;

 private:
  const Tab& tab_;
  std::unique_ptr<TForm2> fresh_;  // a new one, as the registry makes it; or none
  RecordingPlatform freshPlatform_;
  TForm2* form_;
  RecordingPlatform* platform_;
};

// A form kept for one tab's calculations in turn, as a schedule's rows are
// computed, so that a row costs what its own texts' handlers cost. Before
// each calculation the tab's fields are taken back to where a fresh form's
// stand after its activation and the calculation's choices, a state they
// reach once for each combination of choices and keep; the texts are then
// entered as on a fresh form. The handlers depend on the tab's fields alone,
// and the tabs share none, so the calculation ends where it would on a
// fresh form.
class ReusedForm {
 public:
  explicit ReusedForm(const Tab& tab);
  ReusedForm(const ReusedForm&) = delete;
  ReusedForm& operator=(const ReusedForm&) = delete;

  const Tab& GetTab() const { return tab_; }

 private:
  friend class Calculation;
  struct AfterChoices {
    Form::State form;
    std::vector<std::string> boxes;
    ChosenSection heard;
  };
  // A choice's place among the tab's steps, then its item, for each choice.
  using Choices = std::vector<int>;
  // Where a fresh form stands after the choices, made now or kept.
  void StandAfter(const Choices& choices, const std::function<void()>& choose,
                  ChosenSection* listener);

  const Tab& tab_;
  std::unique_ptr<TForm2> form_;
  std::vector<Field*> fields_;  // the tab's
  RecordingPlatform platform_;
  Form::State fresh_;
  std::map<Choices, AfterChoices> kept_;
};

// The number a text stands for, by the reading rule, as the form stores it;
// nothing for a text that is not one.
std::optional<double> NumberIn(std::string_view text);

// The text a user would leave in a numeric field after typing T: each "."
// taken for the decimal comma.
std::string AsTyped(std::string_view text);

}  // namespace poteri
