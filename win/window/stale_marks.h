// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <set>

#include "calc/stale_results.h"
#include "calc/tform2.h"
#include "win/window/accessibility.h"
#include "win/window/binder.h"

namespace poteri::win {

// Shows which tabs' results are not current: from a recalculation that an
// error cut short until the tab's next complete one, its result fields keep
// the earlier figures, drawn greyed, with a tooltip and an accessible
// description that say why. Which tabs those are is the form's tracer's to
// tell; the window only mirrors it.
class StaleMarks {
 public:
  StaleMarks(TForm2& form, const Binder& binder, Accessibility& accessibility, HWND window);
  ~StaleMarks();
  StaleMarks(const StaleMarks&) = delete;
  StaleMarks& operator=(const StaleMarks&) = delete;

  // Told the tab's index (its page's, too) after each recalculation of it.
  void OnRecalculated(std::function<void(int)> listener) { recalculated_ = std::move(listener); }
  // Whether the control is a result field drawn greyed.
  bool IsGreyed(HWND control) const { return greyed_.contains(control); }
  // The tooltip's font follows the window's.
  void SetFont(HFONT font);

 private:
  void Mirror(std::size_t tab);
  void Mark(HWND field, bool current);

  TForm2& form_;
  const Binder& binder_;
  Accessibility& accessibility_;
  HWND tooltip_;
  StaleResults stale_;
  std::set<HWND> greyed_;
  std::function<void(int)> recalculated_;
};

// Why a result field is drawn greyed.
inline constexpr const wchar_t* kNotCurrent = L"Не пересчитано: ошибка во вводе";

}  // namespace poteri::win
