// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form/field.h"
#include "form/number.h"
#include "form/tracer.h"
#include "form/utf8.h"

namespace poteri {

// The key a user erases with, as the keys typed into a field carry it.
inline constexpr char32_t kBackspace = 8;

// What the form needs from the desktop it runs on.
class Platform {
 public:
  virtual ~Platform() = default;
  // A modal error box with one OK button; returns when it is closed.
  virtual void ShowError(const std::string& text) = 0;
  // Opens an address in the default browser; one without a scheme names a
  // page installed with the program. A failure is ignored.
  virtual void OpenUrl(const std::string& url) = 0;
};

// A form: the fields it owns, the user actions that drive them, and where
// errors end up. A window or a test feeds the user actions in and mirrors the
// fields through the observer.
class Form : public Object {
 public:
  using Observer = std::function<void(const Field&, Property)>;
  using Clock = std::function<std::chrono::milliseconds()>;

  Form();
  ~Form() override;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::vector<Field*>& Fields() const { return fields_; }

  void SetPlatform(Platform* platform) { platform_ = platform; }
  Platform* GetPlatform() const { return platform_; }
  void SetObserver(Observer observer) { observer_ = std::move(observer); }
  // Whoever wants the handlers' working; none by default.
  void SetTracer(Tracer* tracer) { tracer_ = tracer; }
  Tracer* GetTracer() const { return tracer_; }
  // For the handlers: stores an expression's value as the named quantity,
  // rounded to double, and tells the tracer how it was obtained.
  Real Store(std::string_view name, Ext value, const Origin& origin) const {
    const Real stored = value;
    Trace(name, stored, origin);
    return stored;
  }
  // A value kept in extended precision.
  void Trace(std::string_view name, Ext value, const Origin& origin) const {
    if (tracer_) {
      tracer_->Quantity(name, value.value(), origin);
    }
  }
  void SetClock(Clock clock) { clock_ = std::move(clock); }
  void OnActivate(Field::Event handler) { onActivate_ = std::move(handler); }

  // User actions. Each reports an error that ends its handlers in the error
  // box and returns normally. A disabled or read-only field takes no input.
  // Typing a character: the key filter first, then the field's own editing at
  // the selection, then the change event. The character replaces the selected
  // part or goes in at the caret, a backspace removes the selected part or the
  // character before the caret, and the caret is left after the edit with
  // nothing selected, except for the part the editable combo completes. A
  // drop-down list chooses by type-ahead instead. A decimal separator that the
  // key filter swallows still acts on the type-ahead of the combo and the
  // lists.
  void TypeKey(Field& field, char32_t key, Selection& selection);
  void TypeKey(Field& field, char32_t key);  // with the caret at the end
  // The Delete key types no character, so no key filter sees it: it removes
  // the selected part or the character after the caret, as an edit.
  void PressDelete(Field& field, Selection& selection);
  // Any other edit of a text (deleting, pasting): the whole new text.
  void EditText(Field& field, std::string text);
  // Choosing an item of a list or a radio group.
  void ChooseItem(Field& field, int index);
  // The window takes the focus; only the first time raises the event.
  void Activate();
  // A click on a label.
  void Click(Field& label);

  // Where the given fields and the user's typing stand, to take the form
  // back there: a form kept for many calculations in turn is taken back to
  // a state it reached once, rather than made again.
  struct State {
    std::vector<std::pair<Field*, Field::State>> fields;
    bool activated = false;
    std::u32string typeAhead;
    const Field* typeAheadField = nullptr;
    std::chrono::milliseconds lastKey{0};
  };
  State Saved(const std::vector<Field*>& fields) const;
  // Silently, as Field::Restore does; the state is one this form saved.
  void Restore(const State& state);

  // Shows an error that ended the running handlers.
  void ReportError(const FormError& error);

  // For Field.
  void Register(Field* field) { fields_.push_back(field); }
  void Notify(const Field& field, Property what) const;

 private:
  template <typename Action>
  void UserAction(Action action);
  void ChooseByTypeAhead(Field& list, char32_t key);
  void TypeAheadSwallowedSeparator(Field& field, std::u32string text, Selection& selection);
  // The user's new text of an edit field: its change event if it differs.
  void ApplyEdit(Field& field, std::u32string_view text);

  std::vector<Field*> fields_;
  Platform* platform_ = nullptr;
  Observer observer_;
  Tracer* tracer_ = nullptr;
  Clock clock_;
  Field::Event onActivate_;
  bool activated_ = false;
  std::u32string typeAhead_;
  const Field* typeAheadField_ = nullptr;
  std::chrono::milliseconds lastKey_{0};
};

}  // namespace poteri
