// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/window/typing.h"

#include <commctrl.h>
#include <windowsx.h>

#include "win/window/text.h"

namespace poteri::win {

namespace {

// Subclasses the edit and combo box controls of the watched bindings, so that typed characters and
// a plain Delete become edits of the form. The window procedures unpack a Watched record and pass
// the message to Edit or List, which either hand a whole character to the form through Type or
// leave the message to the control. Two things are kept in the binding from one message to the
// next: the first half of a surrogate pair, and closingKey, which lets the WM_CHAR of an Enter or
// Escape know that its WM_KEYDOWN found the list open. Bindings must outlive this object, whose
// destructor reads them.
constexpr char32_t kReturn = 13;
constexpr char32_t kEscape = 27;
// What Ctrl+Backspace types; a field takes it as nothing.
constexpr char32_t kDeleteCharacter = 127;

// Numbered from 1, since TrackPopupMenu returns 0 for a menu dismissed without a choice.
enum MenuCommand : UINT { kCut = 1, kCopy, kPaste, kClear, kSelectAll, kWorking };

bool IsOpen(HWND combo) {
  return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

// A pressed key sets the top bit of the SHORT, which makes it negative. The state is that of the
// message being handled, not of the keyboard at this instant.
bool Held(int key) {
  return GetKeyState(key) < 0;
}

// A list's search takes every character typed, as the key filter does; other
// fields leave Backspace, Enter, Escape and the Ctrl keys to the control.
bool TakesControls(const Field& field) {
  return field.HasKeyFilter() || field.Kind() == FieldKind::DropDownList;
}

bool IsCloseKey(WPARAM key) {
  return key == VK_RETURN || key == VK_ESCAPE;
}

// The combo box whose list the binding's control is, or none.
HWND ComboOf(const Binding& binding) {
  const FieldKind kind = binding.field->Kind();
  return kind == FieldKind::EditableCombo || kind == FieldKind::DropDownList ? binding.control
                                                                             : nullptr;
}

bool HasFocus(const Binding& binding) {
  HWND focus = GetFocus();
  // Without the first test, a null focus would match a binding that has no edit.
  return focus && (focus == binding.control || focus == binding.edit);
}

void Add(HMENU menu, UINT command, const std::wstring& text, bool enabled) {
  AppendMenuW(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), command, text.c_str());
}

}  // namespace

// A subclass is identified by its procedure and id, so both must be the ones Watch used. The
// records are freed only after this body, when no control refers to them any longer.
Typing::~Typing() {
  for (const auto& watched : watched_) {
    const Binding& binding = *watched->binding;
    if (binding.edit)
      RemoveWindowSubclass(binding.edit, &Typing::EditProc, 0);
    if (ComboOf(binding))
      RemoveWindowSubclass(binding.control, &Typing::ListProc, 0);
  }
}

void Typing::Watch(Binding& binding) {
  // The record's address becomes the subclass's reference data. Each record is allocated on its
  // own, so that the address holds when the vector grows.
  auto& watched = *watched_.emplace_back(std::make_unique<Watched>(Watched{this, &binding}));
  const auto data = reinterpret_cast<DWORD_PTR>(&watched);
  if (binding.edit)
    SetWindowSubclass(binding.edit, &Typing::EditProc, 0, data);
  if (ComboOf(binding))
    SetWindowSubclass(binding.control, &Typing::ListProc, 0, data);
}

LRESULT CALLBACK Typing::EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR data) {
  const auto& watched = *reinterpret_cast<Watched*>(data);
  return watched.typing->Edit(*watched.binding, edit, message, wParam, lParam);
}

LRESULT CALLBACK Typing::ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR data) {
  const auto& watched = *reinterpret_cast<Watched*>(data);
  return watched.typing->List(*watched.binding, list, message, wParam, lParam);
}

// A character beyond U+FFFF comes as two messages. U+1F600 arrives as D83D, which is stored and
// gives 0, then DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A second half that comes alone is
// returned as it is.
char32_t Typing::Character(Binding& binding, WPARAM unit) {
  const auto half = static_cast<wchar_t>(unit);
  if (half >= 0xD800 && half <= 0xDBFF) {
    binding.highSurrogate = half;
    return 0;
  }
  const wchar_t high = binding.highSurrogate;
  // Cleared for every unit that is not a first half, so that an abandoned one cannot join a later
  // character.
  binding.highSurrogate = 0;
  if (half >= 0xDC00 && half <= 0xDFFF && high)
    return 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (half - 0xDC00);
  return half;
}

LRESULT Typing::Edit(Binding& binding, HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  const Field& field = *binding.field;
  // Characters in a result field go to the control itself, so that Ctrl+C still copies there.
  const bool typed = field.Kind() != FieldKind::Result;
  HWND combo = ComboOf(binding);
  switch (message) {
    case WM_CHAR: {
      if (!typed)
        break;
      const char32_t key = Character(binding, wParam);
      if (key == 0 || key == kDeleteCharacter)
        return 0;
      // The Enter or Escape that closed the open list is the list's.
      if ((key == kReturn || key == kEscape) && binding.closingKey) {
        // One key press is swallowed once; the next Enter or Escape counts as typed.
        binding.closingKey = false;
        return 0;
      }
      // Ctrl+C, for example, arrives as character 3: the control copies on it, unless the field
      // has a key filter, in which case the form gets it.
      if (key < U' ' && !TakesControls(field))
        break;
      Type(binding, key);
      return 0;
    }
    case WM_SYSCHAR:
      // Alt+Space is the window's menu.
      if (!typed || wParam == ' ')
        break;
      // The message ends here even when nothing is typed, so the default handling does not look
      // for a menu mnemonic.
      TypeWithAlt(binding, wParam);
      return 0;
    case WM_KEYDOWN:
      // Enter and Escape close the open list of the editable combo, as they
      // close a list without text: Enter choosing the item moved to.
      binding.closingKey = IsCloseKey(wParam) && combo && IsOpen(combo);
      if (binding.closingKey) {
        // The flag is set before this call because the list closes during it, while the key's
        // WM_CHAR is still to come. The message passes through List, which sets the flag again
        // with the list still open.
        SendMessageW(combo, WM_KEYDOWN, wParam, lParam);
        return 0;
      }
      // With Shift, Ctrl or Alt held, Delete keeps the control's own meaning, such as Shift+Delete
      // for cut.
      if (typed && wParam == VK_DELETE && !Held(VK_SHIFT) && !Held(VK_CONTROL) && !Held(VK_MENU)) {
        Delete(binding);
        return 0;
      }
      break;
    case WM_GETDLGCODE: {
      LRESULT code = DefSubclassProc(edit, message, wParam, lParam);
      // lParam is the message being asked about, or null when the dialog code is asked for in
      // general.
      const auto* key = reinterpret_cast<const MSG*>(lParam);
      if (typed && key && key->message == WM_KEYDOWN && IsCloseKey(key->wParam) &&
          TakesControls(field) && !(combo && IsOpen(combo))) {
        // Without this flag IsDialogMessage would turn Enter into the default button and Escape
        // into IDCANCEL, and the form would not get the character.
        code |= DLGC_WANTMESSAGE;
      }
      return code;
    }
    case WM_SETTEXT: {
      // Read before the Writing object below exists, so that it tells whether the binder was
      // already writing when the text came. Only a text from elsewhere is mirrored.
      const bool ours = binder_.IsWriting();
      const Binder::Writing writing(binder_);
      const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
      if (!ours)
        binder_.MirrorLater(binding);
      return result;
    }
    case WM_UNDO:
    case EM_UNDO:
      // FALSE is an edit control's answer when nothing was undone.
      return FALSE;
    case WM_CONTEXTMENU:
      ShowMenu(binding, edit, lParam);
      return 0;
    default:
      break;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

// The counterpart of Edit for the combo box itself. An editable combo comes here too, but its
// characters are left to the control; only a drop-down list types into the form from here.
LRESULT Typing::List(Binding& binding, HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  const Field& field = *binding.field;
  const bool typed = field.Kind() == FieldKind::DropDownList;
  switch (message) {
    case WM_CHAR: {
      if (!typed)
        break;
      const char32_t key = Character(binding, wParam);
      if (key == 0 || key == kDeleteCharacter)
        return 0;
      // The flag covers a list that closed at key down, before this character came; IsOpen covers
      // one that is open still.
      if ((key == kReturn || key == kEscape) && (binding.closingKey || IsOpen(list))) {
        binding.closingKey = false;
        return 0;
      }
      Type(binding, key);
      return 0;
    }
    case WM_SYSCHAR:
      if (!typed || wParam == ' ')
        break;
      TypeWithAlt(binding, wParam);
      return 0;
    case WM_KEYDOWN:
      if (IsCloseKey(wParam))
        binding.closingKey = IsOpen(list);
      break;
    case WM_GETDLGCODE: {
      LRESULT code = DefSubclassProc(list, message, wParam, lParam);
      const auto* key = reinterpret_cast<const MSG*>(lParam);
      if (typed && key && key->message == WM_KEYDOWN && IsCloseKey(key->wParam) && !IsOpen(list))
        code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_MOUSEWHEEL:
      // The wheel chooses only in the list that has the focus, never in one
      // it merely passes over.
      if (!HasFocus(binding))
        return 0;
      break;
    default:
      break;
  }
  return DefSubclassProc(list, message, wParam, lParam);
}

void Typing::Type(Binding& binding, char32_t key) {
  Form& form = binder_.GetForm();
  // The selection goes to the form with the key and then sets the caret in the edit. Select comes
  // last, because a new text puts an edit's caret back at the start. A list without an edit has no
  // caret to restore.
  Selection selection = binding.edit ? SelectionOf(binding.edit) : Selection{};
  form.TypeKey(*binding.field, key, selection);
  if (binding.edit)
    Select(binding.edit, *binding.field, selection);
}

// Alt with a key types it into a field with a key filter, as AltGr's
// characters are; a field without one types nothing with Alt.
void Typing::TypeWithAlt(Binding& binding, WPARAM unit) {
  // Character runs even for a field without a filter, so that a stored half is kept or cleared as
  // in plain typing.
  if (const char32_t key = Character(binding, unit); key && binding.field->HasKeyFilter())
    Type(binding, key);
}

void Typing::Delete(Binding& binding) {
  // Unlike Type, this needs an edit; its only caller, Edit, runs for one.
  Selection selection = SelectionOf(binding.edit);
  binder_.GetForm().PressDelete(*binding.field, selection);
  Select(binding.edit, *binding.field, selection);
}

// The shortcut texts are shown only where the keys work: the key filter
// swallows Ctrl with a letter.
void Typing::ShowMenu(Binding& binding, HWND edit, LPARAM where) {
  const Field& field = *binding.field;
  const bool editable = field.Enabled() && !field.ReadOnly();
  const bool shortcuts = !field.HasKeyFilter();
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const bool selected = start != end;
  const auto length = static_cast<DWORD>(GetWindowTextLengthW(edit));
  SetFocus(edit);

  HMENU menu = CreatePopupMenu();
  Add(menu, kCut, Tr(text::Key::EditCut) + (shortcuts ? L"\tCtrl+X" : L""), editable && selected);
  Add(menu, kCopy, Tr(text::Key::EditCopy) + (shortcuts ? L"\tCtrl+C" : L""), selected);
  Add(menu, kPaste, Tr(text::Key::EditPaste) + (shortcuts ? L"\tCtrl+V" : L""),
      editable && IsClipboardFormatAvailable(CF_UNICODETEXT));
  Add(menu, kClear, Tr(text::Key::EditDelete), editable && selected);
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  // Greyed when there is nothing more to select: with 5 characters, a selection of 0 to 5 greys it
  // and 0 to 3 does not.
  Add(menu, kSelectAll, Tr(text::Key::EditSelectAll) + (shortcuts ? L"\tCtrl+A" : L""),
      length > 0 && (start != 0 || end != length));
  if (field.Kind() == FieldKind::Result && showWorking_) {
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    Add(menu, kWorking, Tr(text::Key::EditWorking) + L"\tF9", true);
  }
  // The macros keep the sign, which matters on a screen left of or above the primary one, where
  // coordinates are negative.
  POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
  // The menu key and Shift+F10 send -1 instead of a position; the menu then opens under the
  // field's lower left corner.
  if (where == -1) {
    RECT box{};
    GetWindowRect(edit, &box);
    at = {box.left, box.bottom};
  }
  const auto command = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, edit, nullptr));
  DestroyMenu(menu);
  // The messages sent below reach Edit first, which passes them on to the control. The working can
  // be called without a test, as its item exists only when showWorking_ is set.
  switch (command) {
    case kCut:
      SendMessageW(edit, WM_CUT, 0, 0);
      break;
    case kCopy:
      SendMessageW(edit, WM_COPY, 0, 0);
      break;
    case kPaste:
      SendMessageW(edit, WM_PASTE, 0, 0);
      break;
    case kClear:
      SendMessageW(edit, WM_CLEAR, 0, 0);
      break;
    case kSelectAll:
      Edit_SetSel(edit, 0, -1);
      break;
    case kWorking:
      showWorking_();
      break;
    default:
      break;
  }
}

}  // namespace poteri::win
