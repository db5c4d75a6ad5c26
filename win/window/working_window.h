// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "calc/description.h"
#include "calc/tform2.h"
#include "win/window/accessibility.h"
#include "win/window/look.h"

namespace poteri::win {

// The working of a tab, as the command line's --explain writes it: the
// tab's inputs and results, then each formula with its figures, computed on
// a fresh form from what the tab shows. Shown in a window of its own whose
// text can be selected and copied, and which follows that tab as it is
// recalculated.
std::wstring WorkingText(const Tab& tab, const TForm2& form);

class WorkingWindow {
 public:
  WorkingWindow(TForm2& form, HWND owner, Accessibility& accessibility);
  ~WorkingWindow();
  WorkingWindow(const WorkingWindow&) = delete;
  WorkingWindow& operator=(const WorkingWindow&) = delete;

  // Shows the working of the tab, another tab's read from its start.
  void Show(int tab);
  // The tab's results were recalculated: the working shown for that tab
  // follows, once the recalculation has run its course.
  void Recalculated(int tab);
  // The refresh the recalculations asked for.
  void Refresh();
  // Its keys: Tab between the text and the buttons, Escape to close.
  bool TakeMessage(MSG& message);

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Create();
  void Fill();
  void Layout();
  void Copy() const;

  TForm2& form_;
  HWND owner_;
  Accessibility& accessibility_;
  HWND window_ = nullptr;
  HWND text_ = nullptr;
  HWND copy_ = nullptr;
  HWND close_ = nullptr;
  std::unique_ptr<Fonts> fonts_;
  int tab_ = -1;
  bool refreshing_ = false;
};

}  // namespace poteri::win
