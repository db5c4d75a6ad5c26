// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "win/window/binder.h"

namespace poteri::win {

// Hands the characters typed into a field to the form before the control
// sees them: the form's key filter may change or swallow them, and the form's
// own editing (the type-ahead of the lists included) decides the new text and
// the caret, which the control then shows. The Delete key goes to the form as
// an edit too. Other keys (arrows, Tab, Shift+Insert, Shift+Delete) stay with
// the control, whose edits reach the form as whole new texts; so do the
// actions of the fields' own context menu, which has no Undo, since the
// form's rewrites of a text leave nothing for it to undo.
class Typing {
 public:
  explicit Typing(Binder& binder) : binder_(binder) {}
  ~Typing();
  Typing(const Typing&) = delete;
  Typing& operator=(const Typing&) = delete;

  // Watches the keys and the context menu of the field's controls.
  void Watch(Binding& binding);
  // What the context menu of the result fields offers besides copying: the
  // working of the tab in front.
  void OnWorking(std::function<void()> show) { showWorking_ = std::move(show); }

 private:
  struct Watched {
    Typing* typing;
    Binding* binding;
  };

  static LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR watched);
  static LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR watched);
  LRESULT Edit(Binding& binding, HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT List(Binding& binding, HWND list, UINT message, WPARAM wParam, LPARAM lParam);
  // The character a WM_CHAR carries, joining the halves of a pair; 0 for the
  // first half.
  static char32_t Character(Binding& binding, WPARAM unit);
  void Type(Binding& binding, char32_t key);
  void TypeWithAlt(Binding& binding, WPARAM unit);
  void Delete(Binding& binding);
  void ShowMenu(Binding& binding, HWND edit, LPARAM where);

  Binder& binder_;
  std::vector<std::unique_ptr<Watched>> watched_;
  std::function<void()> showWorking_;
};

}  // namespace poteri::win
