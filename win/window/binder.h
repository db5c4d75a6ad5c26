// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "form/form.h"

namespace poteri::win {

// A field and the controls that show it.
struct Binding {
  Field* field = nullptr;
  HWND control = nullptr;     // edit, combo box, a radio group's frame, memo, label
  HWND edit = nullptr;        // where its text is edited: the edit, or the combo's own
  HWND list = nullptr;        // a combo box's list
  std::vector<HWND> buttons;  // a radio group's buttons, one per item
  bool picked = false;        // the user moved through the open list with the keys
  bool closingKey = false;    // Enter or Escape pressed to close the open list
  wchar_t highSurrogate = 0;  // the first half of a character being typed
};

// Messages the window posts to itself, to act once a control is done with the
// message it is handling.
enum PostedMessage : UINT {
  kMirrorField = WM_APP + 1,  // lParam: the Binding to show the form's state again
  kListOpened,                // lParam: the Binding whose list has opened
  kChooseItem,                // lParam: the Binding of a list, wParam: the item chosen
  kAlertMemo,                 // lParam: the memo that came to show a message
  kActivateForm,
  kRefreshWorking,
};

// Binds every field of a form to its controls: what the user does in a
// control reaches the form as a user action, and every change the form
// reports is copied into the control at once. A write from code never comes
// back: while the binder writes, and while anything else sets a control's
// text (a combo box matching its text against its items as its list opens,
// say), the control's change notifications reach nothing, and a text set from
// outside is replaced by the form's once the control is done.
class Binder {
 public:
  Binder(Form& form, HWND window);
  ~Binder();
  Binder(const Binder&) = delete;
  Binder& operator=(const Binder&) = delete;

  // Fills a list's items and shows the field's state; the binding's controls
  // are then the field's until the window goes.
  Binding& Bind(Field& field, Binding binding);

  // A notification of a bound control (WM_COMMAND).
  void Command(HWND control, UINT code);
  // One of the messages the binder posted.
  void Posted(UINT message, WPARAM item, LPARAM binding);

  // Shows the field's state again once the control is done with the message
  // it is handling.
  void MirrorLater(const Binding& binding) const;
  void Mirror(const Field& field);

  const Binding* Of(const Field& field) const;
  Form& GetForm() const { return form_; }

  // Marks what the window writes into its controls, during which no change
  // notification is the user's.
  class Writing {
   public:
    explicit Writing(Binder& binder) : binder_(binder) { ++binder_.writing_; }
    ~Writing() { --binder_.writing_; }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;

   private:
    Binder& binder_;
  };
  bool IsWriting() const { return writing_ > 0; }

 private:
  void ListCommand(Binding& binding, UINT code);
  void Choose(Binding& binding);
  void MirrorCombo(Binding& binding);
  void MirrorRadioGroup(const Binding& binding);
  void MirrorMemo(const Binding& binding, bool wasVisible);

  Form& form_;
  HWND window_;
  int writing_ = 0;
  std::vector<std::unique_ptr<Binding>> bindings_;
  std::unordered_map<HWND, Binding*> byControl_;
  std::unordered_map<const Field*, Binding*> byField_;
};

// The caret and selection of an edit control, in the form's characters.
Selection SelectionOf(HWND edit);
// Shows the form's caret or selection in an edit that shows the field's text.
void Select(HWND edit, const Field& field, const Selection& selection);

}  // namespace poteri::win
