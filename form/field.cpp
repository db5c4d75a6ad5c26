// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/field.h"

#include "form/form.h"

namespace poteri {

// Holds one field's state and separates the ways of changing it by who hears of it. Writes from
// code tell the observer through the owning form, and SetText on a field that is not a list also
// raises the event. AssignText and AssignItem tell the observer but leave the event to a later
// Raise, while the Init calls and Restore tell nobody. The form keeps the address registered here,
// so the field must stay in place while the form uses it.
Field::Field(Form& owner, std::string name, FieldKind kind)
    : owner_(owner), name_(std::move(name)), kind_(kind) {
  owner_.Register(this);
}

void Field::SetText(std::string_view text) {
  if (kind_ == FieldKind::DropDownList || kind_ == FieldKind::EditableCombo) {
    // A list written from code stays silent.
    if (text_ == text)
      return;
    text_ = text;
    Notify(Property::Text);
    return;
  }
  // This also ends chains of handlers that write to each other's fields: they stop once the texts
  // no longer change.
  if (text_ == text)
    return;
  text_ = text;
  Notify(Property::Text);
  if (!onEvent_)
    return;
  // The text is already stored, so the handler reads the new value. Catching here lets an outer
  // handler that made this write carry on.
  try {
    onEvent_(this);
  } catch (const FormError& error) {
    owner_.ReportError(error);
  }
}

void Field::SetEnabled(bool enabled) {
  if (enabled_ == enabled)
    return;
  enabled_ = enabled;
  Notify(Property::Enabled);
}

void Field::SetVisible(bool visible) {
  if (visible_ == visible)
    return;
  visible_ = visible;
  Notify(Property::Visible);
}

void Field::ClearLines() {
  if (lines_.empty())
    return;
  lines_.clear();
  Notify(Property::Lines);
}

void Field::AddLine(std::string_view line) {
  lines_.emplace_back(line);
  Notify(Property::Lines);
}

void Field::Restore(const State& state) {
  text_ = state.text;
  itemIndex_ = state.itemIndex;
  selected_ = state.selected;
  enabled_ = state.enabled;
  visible_ = state.visible;
  lines_ = state.lines;
}

Field& Field::InitText(std::string_view text) {
  text_ = text;
  return *this;
}

Field& Field::InitItems(std::vector<std::string> items, int itemIndex) {
  items_ = std::move(items);
  itemIndex_ = itemIndex;
  // An index of -1 leaves the text alone; one past the end makes at() throw.
  if (kind_ != FieldKind::RadioGroup && itemIndex >= 0)
    text_ = items_.at(itemIndex);
  return *this;
}

Field& Field::InitEnabled(bool enabled) {
  enabled_ = enabled;
  return *this;
}

Field& Field::InitLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  return *this;
}

void Field::Raise() const {
  if (onEvent_)
    onEvent_(const_cast<Field*>(this));
}

char32_t Field::FilterKey(char32_t key) {
  if (onKeyPress_)
    onKeyPress_(this, key);
  return key;
}

void Field::AssignText(std::string text) {
  text_ = std::move(text);
  itemIndex_ = -1;
  // The search does not stop at a match, so among equal items the last one is chosen; with no
  // match the index stays -1.
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i] == text_)
      itemIndex_ = static_cast<int>(i);
  }
  Notify(Property::Text);
}

void Field::AssignItem(int index) {
  itemIndex_ = index;
  // The index is not checked here, so callers must pass one within the items.
  if (kind_ != FieldKind::RadioGroup)
    text_ = items_[index];
  Notify(Property::ItemIndex);
}

void Field::Notify(Property what) const {
  owner_.Notify(*this, what);
}

}  // namespace poteri
