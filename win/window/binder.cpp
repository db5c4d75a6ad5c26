// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/window/binder.h"

#include <windowsx.h>

#include <algorithm>

#include "win/window/text.h"

namespace poteri::win {

namespace {

bool IsOpen(HWND combo) {
  return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

// Writes the text into an edit, keeping the caret where it was when the text
// does not change. A text the user is not typing shows from its first
// character: a long figure's leading digits are the ones that matter.
void SetText(HWND edit, const std::wstring& text) {
  if (WindowText(edit) == text)
    return;
  SetWindowTextW(edit, text.c_str());
  const bool readOnly = (GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) != 0;
  if (readOnly || GetFocus() != edit) {
    Edit_SetSel(edit, 0, 0);
    Edit_ScrollCaret(edit);
  }
}

// The item a combo box shows as chosen: the field's item, except that the
// editable combo shows the item its text names.
int ShownItem(const Field& field) {
  if (field.Kind() == FieldKind::EditableCombo) {
    const auto named = std::ranges::find(field.Items(), field.Text());
    if (named != field.Items().end())
      return static_cast<int>(named - field.Items().begin());
  }
  return field.ItemIndex();
}

std::wstring Joined(const std::vector<std::string>& lines) {
  std::wstring text;
  for (const std::string& line : lines) {
    if (!text.empty())
      text += L"\r\n";
    text += Wide(line);
  }
  return text;
}

}  // namespace

Selection SelectionOf(HWND edit) {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::wstring text = WindowText(edit);
  const std::size_t first = CharactersBefore(text, start);
  return {first, CharactersBefore(text, end) - first};
}

void Select(HWND edit, const Field& field, const Selection& selection) {
  const std::wstring text = WindowText(edit);
  if (text != Wide(field.Text()))
    return;
  const std::size_t start = Utf16Offset(text, selection.start);
  const std::size_t end = Utf16Offset(text, selection.start + selection.length);
  Edit_SetSel(edit, start, end);
  Edit_ScrollCaret(edit);
}

Binder::Binder(Form& form, HWND window) : form_(form), window_(window) {
  form_.SetObserver([this](const Field& field, Property) { Mirror(field); });
}

Binder::~Binder() {
  form_.SetObserver(nullptr);
}

Binding& Binder::Bind(Field& field, Binding binding) {
  auto& bound = *bindings_.emplace_back(std::make_unique<Binding>(std::move(binding)));
  bound.field = &field;
  byField_[&field] = &bound;
  byControl_[bound.control] = &bound;
  for (HWND button : bound.buttons) byControl_[button] = &bound;
  if (field.Kind() == FieldKind::DropDownList || field.Kind() == FieldKind::EditableCombo) {
    const Writing writing(*this);
    for (const std::string& item : field.Items())
      SendMessageW(bound.control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
  }
  // The fields hold texts of any length, and so must their edits.
  if (bound.edit)
    SendMessageW(bound.edit, EM_SETLIMITTEXT, 0, 0);
  Mirror(field);
  return bound;
}

void Binder::Command(HWND control, UINT code) {
  const auto found = byControl_.find(control);
  if (found == byControl_.end())
    return;
  Binding& binding = *found->second;
  Field& field = *binding.field;
  switch (field.Kind()) {
    case FieldKind::Text:
      // An edit the control made itself: a paste, a cut, a deletion.
      if (code == EN_CHANGE && !IsWriting())
        form_.EditText(field, Utf8(WindowText(binding.edit)));
      break;
    case FieldKind::EditableCombo:
      if (code == CBN_EDITCHANGE && !IsWriting())
        form_.EditText(field, Utf8(WindowText(binding.edit)));
      ListCommand(binding, code);
      break;
    case FieldKind::DropDownList:
      ListCommand(binding, code);
      break;
    case FieldKind::RadioGroup:
      // Only the button that becomes checked speaks: choosing the item that
      // is already chosen raises nothing.
      if (code == BN_CLICKED && Button_GetCheck(control) == BST_CHECKED) {
        const auto item = std::ranges::find(binding.buttons, control) - binding.buttons.begin();
        form_.ChooseItem(field, static_cast<int>(item));
        MirrorLater(binding);
      }
      break;
    case FieldKind::Label:
      if (code == STN_CLICKED)
        form_.Click(field);
      break;
    case FieldKind::Result:
    case FieldKind::Memo:
      break;
  }
}

// The user chooses an item by moving to it in the closed list (arrows, the
// wheel), by clicking it in the open list, or by marking it there (with the
// arrows or the pointer) and pressing Enter. A list that opens marks the item
// its text begins with and may write that item's text: as soon as it has
// opened it marks the item the field shows instead, and shows the field's
// text, so that closing it unmoved chooses what is chosen already.
void Binder::ListCommand(Binding& binding, UINT code) {
  switch (code) {
    case CBN_SELCHANGE:
      if (IsOpen(binding.control))
        binding.picked = true;
      else
        Choose(binding);
      break;
    case CBN_SELENDOK:
      if (IsOpen(binding.control))
        Choose(binding);
      break;
    case CBN_DROPDOWN:
      binding.picked = false;
      PostMessageW(window_, kListOpened, 0, reinterpret_cast<LPARAM>(&binding));
      break;
    case CBN_CLOSEUP:
      binding.picked = false;
      MirrorLater(binding);
      break;
    default:
      break;
  }
}

// The choice reaches the form once the combo box is done with it, its list
// closed: an error box a handler shows would otherwise come up over an open
// list.
void Binder::Choose(Binding& binding) {
  const LRESULT item = SendMessageW(binding.control, CB_GETCURSEL, 0, 0);
  binding.picked = false;
  if (item >= 0)
    PostMessageW(window_, kChooseItem, static_cast<WPARAM>(item),
                 reinterpret_cast<LPARAM>(&binding));
  MirrorLater(binding);
}

void Binder::MirrorLater(const Binding& binding) const {
  PostMessageW(window_, kMirrorField, 0, reinterpret_cast<LPARAM>(&binding));
}

void Binder::Posted(UINT message, WPARAM item, LPARAM binding) {
  auto& bound = *reinterpret_cast<Binding*>(binding);
  if (message == kChooseItem) {
    form_.ChooseItem(*bound.field, static_cast<int>(item));
  } else if (message == kListOpened) {
    bound.picked = false;
  }
  Mirror(*bound.field);
}

const Binding* Binder::Of(const Field& field) const {
  const auto found = byField_.find(&field);
  return found == byField_.end() ? nullptr : found->second;
}

void Binder::Mirror(const Field& field) {
  const auto found = byField_.find(&field);
  if (found == byField_.end())
    return;
  Binding& binding = *found->second;
  const Writing writing(*this);
  // Its own flag: a control on a page in the back is shown all the same.
  const bool wasVisible = (GetWindowLongW(binding.control, GWL_STYLE) & WS_VISIBLE) != 0;
  if ((IsWindowEnabled(binding.control) != FALSE) != field.Enabled())
    EnableWindow(binding.control, field.Enabled());
  if (wasVisible != field.Visible())
    ShowWindow(binding.control, field.Visible() ? SW_SHOWNA : SW_HIDE);
  switch (field.Kind()) {
    case FieldKind::Text:
    case FieldKind::Result:
    case FieldKind::Label:
      SetText(binding.edit ? binding.edit : binding.control, Wide(field.Text()));
      break;
    case FieldKind::DropDownList:
      if (SendMessageW(binding.control, CB_GETCURSEL, 0, 0) != field.ItemIndex())
        SendMessageW(binding.control, CB_SETCURSEL, field.ItemIndex(), 0);
      break;
    case FieldKind::EditableCombo:
      MirrorCombo(binding);
      break;
    case FieldKind::RadioGroup:
      MirrorRadioGroup(binding);
      break;
    case FieldKind::Memo:
      MirrorMemo(binding, wasVisible);
      break;
  }
}

// The combo's list marks the item the combo shows as chosen, none for a text
// that is no item; an open list the user is moving through keeps the item
// the user moved to. The list box is told directly: the combo box itself
// would write the item's text over the field's.
void Binder::MirrorCombo(Binding& binding) {
  const Field& field = *binding.field;
  const bool keep = binding.picked && IsOpen(binding.control);
  const LRESULT highlighted = SendMessageW(binding.list, LB_GETCURSEL, 0, 0);
  const std::wstring text = Wide(field.Text());
  const std::wstring before = WindowText(binding.edit);
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(binding.edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  SetText(binding.edit, text);
  // A text written back as it was leaves the caret where the user had it.
  if (text == before)
    Edit_SetSel(binding.edit, start, end);
  const LRESULT marked = keep ? highlighted : ShownItem(field);
  if (SendMessageW(binding.list, LB_GETCURSEL, 0, 0) != marked)
    SendMessageW(binding.list, LB_SETCURSEL, static_cast<WPARAM>(marked), 0);
}

// Tab enters a radio group at its chosen button, and the arrows move from
// there.
void Binder::MirrorRadioGroup(const Binding& binding) {
  for (std::size_t item = 0; item < binding.buttons.size(); ++item) {
    HWND button = binding.buttons[item];
    const bool chosen = static_cast<int>(item) == binding.field->ItemIndex();
    if ((Button_GetCheck(button) == BST_CHECKED) != chosen)
      Button_SetCheck(button, chosen ? BST_CHECKED : BST_UNCHECKED);
    const LONG style = GetWindowLongW(button, GWL_STYLE);
    const LONG wanted = chosen ? style | WS_TABSTOP : style & ~WS_TABSTOP;
    if (wanted != style)
      SetWindowLongW(button, GWL_STYLE, wanted);
  }
}

// Every message shows the memo anew, the same one again included; it is told
// to a screen reader as an alert once the action that showed it is over.
void Binder::MirrorMemo(const Binding& binding, bool wasVisible) {
  SetText(binding.control, Joined(binding.field->Lines()));
  if (!wasVisible && binding.field->Visible())
    PostMessageW(window_, kAlertMemo, 0, reinterpret_cast<LPARAM>(binding.control));
}

}  // namespace poteri::win
