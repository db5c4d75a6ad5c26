// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/window/startup.h"

#include <commctrl.h>
#include <objbase.h>

#include <exception>
#include <memory>

#include "calc/tabs.h"
#include "win/common/precision.h"
#include "win/window/main_window.h"
#include "win/window/text.h"
#include "win/window/win_platform.h"

namespace poteri::win {

namespace {

// The exit status of a window that cannot open, as for a command that
// cannot run.
constexpr int kCannotRun = 2;

constexpr const wchar_t* kNoPrecision =
    L"Расчёт невозможен: не удалось включить 64-битную точность вычислений процессора "
    L"(x87). Цифры получились бы не те, что должны, поэтому программа не запускается.";

void Refuse(const std::wstring& title, const std::wstring& why) {
  MessageBoxW(nullptr, why.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

// Every message is handled on this thread, the only one that computes; a
// library that set another precision on it (some drivers do as they load)
// is undone before the next message is.
int MessageLoop(MainWindow& window, const std::wstring& title) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!EnsureExtendedPrecision()) {
      Refuse(title, kNoPrecision);
      return kCannotRun;
    }
    if (window.TakeMessage(message))
      continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace

int Run(int show) {
  const std::wstring title = ApplicationTitle(ExecutablePath());
  if (!EnsureExtendedPrecision()) {
    Refuse(title, kNoPrecision);
    return kCannotRun;
  }
  try {
    // The shell and the accessibility annotations are COM services.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES |
                                                       ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // A description that names a field of another tab, or misses one, stops
    // the program here.
    Tabs();
    const std::unique_ptr<TForm2> form = NewForm();
    WinPlatform platform(title);
    form->SetPlatform(&platform);
    // A list's search joins the keys typed within its interval by the time
    // the system gave each, whenever the window gets to them.
    form->SetClock([] { return std::chrono::milliseconds(static_cast<DWORD>(GetMessageTime())); });
    MainWindow window(*form);
    platform.SetOwner(window.Handle());
    window.Show(show);
    const int status = MessageLoop(window, title);
    CoUninitialize();
    return status;
  } catch (const std::exception& failure) {
    Refuse(title, Wide(failure.what()));
    return kCannotRun;
  }
}

}  // namespace poteri::win
