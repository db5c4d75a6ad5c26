// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <string>

struct IAccPropServices;

namespace poteri::win {

// What a screen reader is told of a control beyond what the system finds
// itself. The system names an edit or a list by the label before it among
// its siblings; a field that shares its row's label, a radio group and the
// memo are named here. Without the system's annotation service (an old or
// partial system) the controls keep the names the system finds.
class Accessibility {
 public:
  Accessibility();
  ~Accessibility();
  Accessibility(const Accessibility&) = delete;
  Accessibility& operator=(const Accessibility&) = delete;

  void Name(HWND control, const std::wstring& name);
  // A description, or none for an empty one.
  void Describe(HWND control, const std::wstring& description);

  // Tells a screen reader of a message that changes no field the user is in.
  static void Alert(HWND control);

 private:
  IAccPropServices* services_ = nullptr;
};

// The memo's accessible name.
inline constexpr const wchar_t* kMessageName = L"Сообщение";

}  // namespace poteri::win
