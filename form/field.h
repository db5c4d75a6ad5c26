// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace poteri {

class Form;

// Anything that can cause a handler to run: a field or the form itself.
class Object {
 public:
  virtual ~Object() = default;
};

enum class FieldKind {
  Text,           // single-line edit: change event, key filter
  Result,         // read-only edit written by code only
  DropDownList,   // fixed item list; its text is always the chosen item's
  EditableCombo,  // item list, text may also be typed freely
  RadioGroup,     // item list shown as radio buttons; click event
  Memo,           // read-only list of lines
  Label,          // caption that can be clicked
};

// What about a field changed, for whoever mirrors the model (the window).
enum class Property { Text, ItemIndex, Enabled, Visible, Lines };

// The part of a field's text that is selected, in characters (code points as
// ToUtf32 gives them); with length 0 it is the caret.
struct Selection {
  std::size_t start = 0;
  std::size_t length = 0;
  bool operator==(const Selection&) const = default;
};

// One named field of a form. Its state is what the window shows; which writes
// from code raise its change event is said beside them.
class Field : public Object {
 public:
  using Event = std::function<void(Object* sender)>;
  using KeyEvent = std::function<void(Object* sender, char32_t& key)>;

  Field(Form& owner, std::string name, FieldKind kind);
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  const std::string& Name() const { return name_; }
  FieldKind Kind() const { return kind_; }
  Form& Owner() const { return owner_; }

  const std::string& Text() const { return text_; }
  int ItemIndex() const { return itemIndex_; }
  const std::vector<std::string>& Items() const { return items_; }
  bool Enabled() const { return enabled_; }
  bool Visible() const { return visible_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  bool ReadOnly() const { return kind_ == FieldKind::Result || kind_ == FieldKind::Memo; }
  bool HasKeyFilter() const { return static_cast<bool>(onKeyPress_); }
  // Where the key being typed goes: the caret or the selected part, as the
  // user left it. The key filter may look at it as it looks at the text.
  const Selection& Selected() const { return selected_; }
  bool HasEvent() const { return static_cast<bool>(onEvent_); }

  // Writes from code. A text or result field raises its change event, nested
  // inside the write, when and only when the text really changes; an error
  // that ends the handlers it started is reported here and the write returns
  // normally. A list's text is written silently.
  void SetText(std::string_view text);
  void SetEnabled(bool enabled);
  void SetVisible(bool visible);
  void ClearLines();
  void AddLine(std::string_view line);

  // Building: the initial state, before any handler is attached.
  Field& InitText(std::string_view text);
  Field& InitItems(std::vector<std::string> items, int itemIndex);
  Field& InitEnabled(bool enabled);
  Field& InitLines(std::vector<std::string> lines);

  // Wiring: the change or click event, and the key filter.
  void OnEvent(Event handler) { onEvent_ = std::move(handler); }
  void OnKeyPress(KeyEvent handler) { onKeyPress_ = std::move(handler); }

  // Raises the field's change or click event as the toolkit would; errors pass
  // to the caller.
  void Raise() const;
  // The key filter: returns the key as the field will see it, 0 if swallowed.
  char32_t FilterKey(char32_t key);

  // Everything about the field that a user action or a handler may change;
  // its items and wiring are the build's, and stay.
  struct State {
    std::string text;
    int itemIndex = -1;
    Selection selected;
    bool enabled = true;
    bool visible = true;
    std::vector<std::string> lines;
  };
  State Saved() const { return {text_, itemIndex_, selected_, enabled_, visible_, lines_}; }
  // Puts the state back silently: no event, and nothing told to an observer.
  void Restore(const State& state);

  // The user's side, used by Form: state changes without events.
  void AssignText(std::string text);
  void AssignItem(int index);
  void AssignSelection(Selection selection) { selected_ = selection; }

 private:
  void Notify(Property what) const;

  Form& owner_;
  std::string name_;
  FieldKind kind_;
  std::string text_;
  std::vector<std::string> items_;
  int itemIndex_ = -1;
  Selection selected_;
  bool enabled_ = true;
  bool visible_ = true;
  std::vector<std::string> lines_;
  Event onEvent_;
  KeyEvent onKeyPress_;
};

}  // namespace poteri
