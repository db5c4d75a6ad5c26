// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <memory>
#include <set>
#include <vector>

#include "app/layout.h"
#include "calc/tform2.h"
#include "win/window/accessibility.h"
#include "win/window/binder.h"
#include "win/window/controls.h"
#include "win/window/look.h"
#include "win/window/stale_marks.h"
#include "win/window/typing.h"
#include "win/window/working_window.h"

namespace poteri::win {

// The calculator's one window: a fixed-size dialog frame with the page
// control of the tabs and the maker's credit line, every control made from
// the layout of the tabs' pages and bound to the form's field of the same
// name, laid out at the density of the screen it is on.
class MainWindow {
 public:
  explicit MainWindow(TForm2& form);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND Handle() const { return window_; }
  // Shows the window in the middle of its screen; the first calculation runs
  // as it first takes the focus.
  void Show(int how);
  // Takes a message before the control it is for: the keys that turn the
  // pages and show the working from every field, then Tab and the arrows
  // among the fields. False for a message to dispatch as it is.
  bool TakeMessage(MSG& message);

 private:
  static LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK CreditProc(HWND credit, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR main);
  LRESULT Frame(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Page(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

  void Build();
  void Bind(const std::vector<Control>& controls);
  void NameFields();
  // Sizes and places everything at the window's density.
  void Layout();
  void PlacePanel(const Scale& scale, const Fonts& fonts);
  void Centre();
  void ShowPage(int index);
  void Turn(int step);
  void ShowWorking();
  bool TakeKey(const MSG& message);
  LRESULT ColourStatic(HWND page, WPARAM dc, LPARAM control);
  void ShowPageMenu(HWND page, LPARAM where);

  TForm2& form_;
  HWND window_ = nullptr;
  HWND tabs_ = nullptr;
  HWND panel_ = nullptr;
  std::vector<HWND> pages_;
  std::vector<std::vector<Control>> pageControls_;
  app::Page panelPage_;
  std::vector<Control> panelControls_;
  std::set<HWND> memos_;
  HWND credit_ = nullptr;
  UINT dpi_ = 96;
  std::unique_ptr<Fonts> fonts_;
  Accessibility accessibility_;
  std::unique_ptr<Binder> binder_;
  std::unique_ptr<Typing> typing_;
  std::unique_ptr<StaleMarks> stale_;
  std::unique_ptr<WorkingWindow> working_;
  HWND lastFocus_ = nullptr;
};

}  // namespace poteri::win
