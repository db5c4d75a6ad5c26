// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/form.h"

#include <algorithm>

namespace poteri {

namespace {

constexpr std::chrono::milliseconds kTypeAheadInterval{500};

char32_t FoldCase(char32_t c) {
  if (c >= U'A' && c <= U'Z')
    return c + (U'a' - U'A');
  if (c >= U'А' && c <= U'Я')
    return c + (U'а' - U'А');
  if (c == U'Ё')
    return U'ё';
  return c;
}

bool StartsWithFolded(std::u32string_view text, std::u32string_view prefix) {
  if (prefix.size() > text.size())
    return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char32_t a, char32_t b) { return FoldCase(a) == FoldCase(b); });
}

bool TakesInput(const Field& field) {
  return field.Enabled() && !field.ReadOnly();
}

bool EditsText(const Field& field) {
  return field.Kind() == FieldKind::Text || field.Kind() == FieldKind::EditableCombo;
}

// A selection from the window may lie past the end of a text that a handler
// has since shortened.
Selection Within(Selection selection, std::size_t size) {
  selection.start = std::min(selection.start, size);
  selection.length = std::min(selection.length, size - selection.start);
  return selection;
}

// With the caret at the end of the text, the editable combo completes it to
// the first item that begins with it, the completed part selected so that
// typing on replaces it.
void Complete(const Field& combo, std::u32string& text, Selection& caret) {
  if (caret.start != text.size())
    return;
  for (const std::string& item : combo.Items()) {
    const std::u32string candidate = ToUtf32(item);
    if (StartsWithFolded(candidate, text)) {
      caret.length = candidate.size() - text.size();
      text += candidate.substr(text.size());
      return;
    }
  }
}

}  // namespace

Form::Form()
    : clock_([] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
      }) {}

Form::~Form() = default;

void Form::Notify(const Field& field, Property what) const {
  if (observer_)
    observer_(field, what);
}

void Form::ReportError(const FormError& error) {
  if (platform_)
    platform_->ShowError(ErrorBoxText(error.what()));
}

template <typename Action>
void Form::UserAction(Action action) {
  try {
    action();
  } catch (const FormError& error) {
    ReportError(error);
  }
}

void Form::TypeKey(Field& field, char32_t key) {
  Selection caret{ToUtf32(field.Text()).size(), 0};
  TypeKey(field, key, caret);
}

void Form::TypeKey(Field& field, char32_t key, Selection& selection) {
  if (!TakesInput(field))
    return;
  UserAction([&] {
    std::u32string text = ToUtf32(field.Text());
    const Selection at = Within(selection, text.size());
    field.AssignSelection(at);
    const char32_t typed = key;
    key = field.FilterKey(key);
    if (key == 0) {
      if (IsSeparatorKey(typed))
        TypeAheadSwallowedSeparator(field, text, selection);
      return;
    }
    if (field.Kind() == FieldKind::DropDownList) {
      ChooseByTypeAhead(field, key);
      return;
    }
    if (!EditsText(field))
      return;
    if (key == kBackspace) {
      const bool caretOnly = at.length == 0 && at.start > 0;
      selection = caretOnly ? Selection{at.start - 1, 1} : at;
      text.erase(selection.start, selection.length);
      selection.length = 0;
    } else {
      text.replace(at.start, at.length, 1, key);
      selection = {at.start + 1, 0};
      if (field.Kind() == FieldKind::EditableCombo)
        Complete(field, text, selection);
    }
    ApplyEdit(field, text);
  });
}

void Form::PressDelete(Field& field, Selection& selection) {
  if (!TakesInput(field) || !EditsText(field))
    return;
  UserAction([&] {
    std::u32string text = ToUtf32(field.Text());
    Selection at = Within(selection, text.size());
    if (at.length == 0 && at.start < text.size())
      at.length = 1;
    text.erase(at.start, at.length);
    selection = {at.start, 0};
    ApplyEdit(field, text);
  });
}

void Form::ApplyEdit(Field& field, std::u32string_view text) {
  std::string utf8 = ToUtf8(text);
  if (utf8 == field.Text())
    return;
  field.AssignText(std::move(utf8));
  field.Raise();
}

// A decimal separator that the key filter swallowed still ends the typed
// part of a number. In a list it joins the search as the comma that every
// item is written with. In the editable combo, typed over the selected end of
// the text where the combo completes, and after a typed part that holds no
// comma, it takes the selected part's place as the comma, and the combo
// completes again: after "1" completed to "1,00" it keeps "1,00" with "00"
// selected, after "12" completed to "120,0" it leaves "12,".
void Form::TypeAheadSwallowedSeparator(Field& field, std::u32string text, Selection& selection) {
  if (field.Kind() == FieldKind::DropDownList) {
    ChooseByTypeAhead(field, kDecimalComma);
    return;
  }
  const Selection at = Within(selection, text.size());
  const std::size_t comma = text.find(kDecimalComma);
  const bool onlyTheSelectionHasComma = comma != std::u32string::npos && comma >= at.start;
  if (field.Kind() != FieldKind::EditableCombo || at.start + at.length != text.size() ||
      !onlyTheSelectionHasComma) {
    return;
  }
  text.replace(at.start, at.length, 1, kDecimalComma);
  selection = {at.start + 1, 0};
  Complete(field, text, selection);
  ApplyEdit(field, text);
}

void Form::ChooseByTypeAhead(Field& list, char32_t key) {
  const std::chrono::milliseconds now = clock_();
  if (typeAheadField_ != &list || now - lastKey_ > kTypeAheadInterval)
    typeAhead_.clear();
  typeAheadField_ = &list;
  lastKey_ = now;
  typeAhead_ += key;
  // A number typed from its decimal comma is the number after a zero.
  const std::u32string sought =
      typeAhead_.front() == kDecimalComma ? U"0" + typeAhead_ : typeAhead_;
  const auto& items = list.Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (StartsWithFolded(ToUtf32(items[i]), sought)) {
      if (static_cast<int>(i) == list.ItemIndex())
        return;
      list.AssignItem(static_cast<int>(i));
      list.Raise();
      return;
    }
  }
}

void Form::EditText(Field& field, std::string text) {
  if (!TakesInput(field))
    return;
  if (field.Kind() != FieldKind::Text && field.Kind() != FieldKind::EditableCombo)
    return;
  if (text == field.Text())
    return;
  UserAction([&] {
    field.AssignText(std::move(text));
    field.Raise();
  });
}

void Form::ChooseItem(Field& field, int index) {
  if (!TakesInput(field))
    return;
  if (field.Kind() != FieldKind::DropDownList && field.Kind() != FieldKind::EditableCombo &&
      field.Kind() != FieldKind::RadioGroup) {
    return;
  }
  if (index < 0 || index >= static_cast<int>(field.Items().size()))
    return;
  // A radio group carries no text; for a list the text may differ from the
  // chosen item after typing.
  const bool sameChoice = index == field.ItemIndex() && (field.Kind() == FieldKind::RadioGroup ||
                                                         field.Text() == field.Items()[index]);
  if (sameChoice)
    return;
  UserAction([&] {
    field.AssignItem(index);
    field.Raise();
  });
}

Form::State Form::Saved(const std::vector<Field*>& fields) const {
  State state{{}, activated_, typeAhead_, typeAheadField_, lastKey_};
  state.fields.reserve(fields.size());
  for (Field* field : fields) state.fields.emplace_back(field, field->Saved());
  return state;
}

void Form::Restore(const State& state) {
  for (const auto& [field, saved] : state.fields) field->Restore(saved);
  activated_ = state.activated;
  typeAhead_ = state.typeAhead;
  typeAheadField_ = state.typeAheadField;
  lastKey_ = state.lastKey;
}

void Form::Activate() {
  if (activated_)
    return;
  activated_ = true;
  if (onActivate_)
    UserAction([&] { onActivate_(this); });
}

void Form::Click(Field& label) {
  if (label.Kind() != FieldKind::Label)
    return;
  UserAction([&] { label.Raise(); });
}

}  // namespace poteri
