// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/window/stale_marks.h"

#include <commctrl.h>

#include "calc/tabs.h"

namespace poteri::win {

namespace {

// Mirrors onto the result fields whether their tab is current. StaleResults, set as the form's
// tracer, reports a tab to the constructor's listener; Mirror finds that tab's result fields and
// Mark greys or restores each, keeping greyed_, the tooltip and the accessible descriptions in
// step. Tool identifies a field by its handle and parent, so deleting finds what adding
// registered.
TTTOOLINFOW Tool(HWND field) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(field);
  tool.uId = reinterpret_cast<UINT_PTR>(field);
  tool.lpszText = const_cast<wchar_t*>(kNotCurrent);
  return tool;
}

}  // namespace

StaleMarks::StaleMarks(TForm2& form, const Binder& binder, Accessibility& accessibility,
                       HWND window)
    : form_(form),
      binder_(binder),
      accessibility_(accessibility),
      tooltip_(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr,
                               GetModuleHandleW(nullptr), nullptr)) {
  // The fields are marked before the tab is passed on, so the outer listener sees them up to date.
  stale_.SetListener([this](std::size_t tab) {
    Mirror(tab);
    if (recalculated_)
      recalculated_(static_cast<int>(tab));
  });
  form_.SetTracer(&stale_);
}

StaleMarks::~StaleMarks() {
  // The tracer is a member of this object, so the form must drop its pointer first.
  form_.SetTracer(nullptr);
}

void StaleMarks::SetFont(HFONT font) {
  SendMessageW(tooltip_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void StaleMarks::Mirror(std::size_t tab) {
  const Tab& described = Tabs()[tab];
  const bool current = stale_.IsCurrent(tab);
  for (Member field : described.fields) {
    if (RoleOf(described, field) != Role::Result)
      continue;
    if (const Binding* binding = binder_.Of(form_.*field); binding)
      Mark(binding->control, current);
  }
}

// Greyed as a disabled field's text, which the field is not: its figures can
// still be selected and copied.
void StaleMarks::Mark(HWND field, bool current) {
  // Returns when nothing changes: a current field not in greyed_, or a stale one already there. A
  // repeated failure thus adds no second tool.
  if (current != greyed_.contains(field))
    return;
  TTTOOLINFOW tool = Tool(field);
  if (current) {
    greyed_.erase(field);
    SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    accessibility_.Describe(field, {});
  } else {
    greyed_.insert(field);
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    accessibility_.Describe(field, kNotCurrent);
  }
  InvalidateRect(field, nullptr, TRUE);
}

}  // namespace poteri::win
