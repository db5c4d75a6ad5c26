// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/window/working_window.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "calc/tabs.h"
#include "calculation/circuit.h"
#include "calculation/sheet.h"
#include "cli/table_writer.h"
#include "win/window/binder.h"
#include "win/window/text.h"

namespace poteri::win {

namespace {

// Builds the text of a tab's calculation and shows it in a window with a read-only edit and two
// buttons. The window is created by the first Show and afterwards only hidden, so it keeps its
// place and size until the destructor. Show and Refresh both end in Fill, which computes the text
// anew for tab_. Recalculated computes nothing: it posts a message to the owner and sets
// refreshing_, and no further request is posted until Refresh clears it.
constexpr const wchar_t* kClass = L"PoteriWorking";
constexpr int kCopyId = 10;
// This and the measures below are unscaled; Create and Layout fit them to the DPI.
constexpr SIZE kSize{640, 600};
constexpr int kGap = 8;
constexpr SIZE kButton{120, 26};

// An edit control breaks lines only at "\r\n", so "a\nb" becomes "a\r\nb". The input must have
// bare "\n", as a "\r" already there would be doubled.
std::wstring WithReturns(const std::wstring& text) {
  std::wstring lines;
  for (const wchar_t c : text) {
    if (c == L'\n')
      lines += L'\r';
    lines += c;
  }
  return lines;
}

void Register(WNDPROC proc) {
  // The static's initialiser runs once, so later calls do not register the class again.
  static const bool registered = [proc] {
    WNDCLASSEXW kind{};
    kind.cbSize = sizeof kind;
    kind.lpfnWndProc = proc;
    kind.hInstance = GetModuleHandleW(nullptr);
    kind.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Windows takes a system colour index plus one in place of a brush.
    kind.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    kind.lpszClassName = kClass;
    return RegisterClassExW(&kind) != 0;
  }();
  (void)registered;
}

}  // namespace

std::wstring WorkingText(const Tab& tab, const TForm2& form) {
  const CircuitResult result =
      ComputeCircuit(tab, ShownValues(tab, form), Working::Whole, TextEntry::AsShown);
  std::ostringstream out;
  for (const CircuitError& error : result.errors) out << error.message << '\n';
  cli::WriteTable(out, result);
  if (result.working) {
    out << '\n';
    cli::WriteWorking(out, *result.working);
  }
  return WithReturns(Wide(out.str()));
}

WorkingWindow::WorkingWindow(TForm2& form, HWND owner, Accessibility& accessibility)
    : form_(form), owner_(owner), accessibility_(accessibility) {}

WorkingWindow::~WorkingWindow() {
  if (window_)
    DestroyWindow(window_);
}

void WorkingWindow::Create() {
  Register(&WorkingWindow::Proc);
  const Scale scale(GetDpiForWindow(owner_));
  // The last argument reaches Proc with WM_NCCREATE and ties the window to this object.
  window_ = CreateWindowExW(0, kClass, L"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                            scale(kSize.cx), scale(kSize.cy), owner_, nullptr,
                            GetModuleHandleW(nullptr), this);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  text_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL |
                              ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                          0, 0, 0, 0, window_, nullptr, instance, nullptr);
  // Zero asks for the largest limit the control can have.
  SendMessageW(text_, EM_SETLIMITTEXT, 0, 0);
  copy_ = CreateWindowExW(0, L"BUTTON", L"Копировать всё", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0,
                          0, 0, window_, reinterpret_cast<HMENU>(kCopyId), instance, nullptr);
  // IDCANCEL is also what IsDialogMessage sends for Escape, so the key and the button take the
  // same way through Handle.
  close_ = CreateWindowExW(0, L"BUTTON", L"Закрыть",
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 0, 0,
                           window_, reinterpret_cast<HMENU>(IDCANCEL), instance, nullptr);
  fonts_ = std::make_unique<Fonts>(scale);
  Layout();
}

// Where the working window goes, frame included, beside the main window on
// its screen's free area, as the Linux window places it: on the side with
// room for it, else against the edge of the side with more room, so that it
// covers as little of the main window as it can.
RECT PlaceBeside(const RECT& main, SIZE working, const RECT& screen) {
  const LONG right = screen.right - main.right;
  const LONG left = main.left - screen.left;
  // The inner max keeps the upper bound from falling below the lower, which std::clamp does not
  // allow, when the window is taller than the screen.
  const LONG top =
      std::clamp(main.top, screen.top, std::max(screen.top, screen.bottom - working.cy));
  // On a screen from 0 to 1920 with a working 640 wide: a main window at 100 to 1100 leaves 820 on
  // the right, so x is 1100; at 700 to 1500 only the left has room, so x is 60; at 400 to 1500
  // neither has and the right is wider, so x is 1280; at 420 to 1600 the left is wider and x stays
  // 0.
  LONG x = screen.left;
  if (right >= working.cx)
    x = main.right;
  else if (left >= working.cx)
    x = main.left - working.cx;
  else if (right >= left)
    x = screen.right - working.cx;
  return {x, top, x + working.cx, top + working.cy};
}

void WorkingWindow::Show(int tab) {
  // Placed only when created, so that a later Show leaves the window where the user moved it.
  if (!window_) {
    Create();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner_, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT main{};
    GetWindowRect(owner_, &main);
    RECT frame{};
    GetWindowRect(window_, &frame);
    const RECT& screen = monitor.rcWork;
    // No larger than the screen's free area, so that the whole frame can be seen.
    const SIZE working{std::min(frame.right - frame.left, screen.right - screen.left),
                       std::min(frame.bottom - frame.top, screen.bottom - screen.top)};
    const RECT placed = PlaceBeside(main, working, screen);
    SetWindowPos(window_, nullptr, placed.left, placed.top, working.cx, working.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Compared before tab_ changes, and tab_ set before Fill, which reads it. It starts at -1, so
  // the first Show counts as another tab.
  const bool another = tab != tab_;
  tab_ = tab;
  Fill();
  if (another)
    SendMessageW(text_, EM_LINESCROLL, 0, -SendMessageW(text_, EM_GETFIRSTVISIBLELINE, 0, 0));
  ShowWindow(window_, SW_SHOWNORMAL);
  SetForegroundWindow(window_);
  SetFocus(text_);
}

// One refresh for however many recalculations a user action runs, made when
// the message loop is back; the one under an error box is made while the box
// is shown.
void WorkingWindow::Recalculated(int tab) {
  // A hidden window needs no refresh, as Show fills it anew.
  if (!window_ || !IsWindowVisible(window_) || tab != tab_ || refreshing_)
    return;
  refreshing_ = true;
  PostMessageW(owner_, kRefreshWorking, 0, 0);
}

void WorkingWindow::Refresh() {
  // Cleared before Fill, so that a recalculation from then on can ask for a refresh again.
  refreshing_ = false;
  if (window_)
    Fill();
}

// The working is laid out anew, scrolled to where it was read.
void WorkingWindow::Fill() {
  const Tab& tab = Tabs()[static_cast<std::size_t>(tab_)];
  const std::wstring title = L"Ход расчёта — " + Wide(tab.title);
  SetWindowTextW(window_, title.c_str());
  accessibility_.Name(text_, title);
  const auto read = SendMessageW(text_, EM_GETFIRSTVISIBLELINE, 0, 0);
  const std::wstring text = WorkingText(tab, form_);
  SetWindowTextW(text_, text.c_str());
  SendMessageW(text_, EM_LINESCROLL, 0, read);
}

void WorkingWindow::Layout() {
  // A WM_SIZE can come while Create is still running, before the buttons and fonts exist.
  if (!close_ || !fonts_)
    return;
  const Scale scale(GetDpiForWindow(window_));
  RECT client{};
  GetClientRect(window_, &client);
  const int gap = scale(kGap);
  const int buttonWidth = scale(kButton.cx);
  const int buttonHeight = scale(kButton.cy);
  // Laid out from the bottom up. Unscaled, a client area 500 high puts the buttons at 500 - 8 - 26
  // = 466 and makes the text 466 - 16 = 450 high, so it ends at 458, one gap above them.
  const int buttonsTop = client.bottom - gap - buttonHeight;
  SetWindowPos(text_, nullptr, gap, gap, client.right - 2 * gap, buttonsTop - 2 * gap,
               SWP_NOZORDER);
  SetWindowPos(close_, nullptr, client.right - gap - buttonWidth, buttonsTop, buttonWidth,
               buttonHeight, SWP_NOZORDER);
  // Two buttons and two gaps from the right: in a width of 600 it covers 344 to 464, and the close
  // button starts at 472.
  SetWindowPos(copy_, nullptr, client.right - 2 * (gap + buttonWidth), buttonsTop, buttonWidth,
               buttonHeight, SWP_NOZORDER);
  SendMessageW(text_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->Fixed()), TRUE);
  for (HWND button : {copy_, close_})
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->Window()), TRUE);
}

// The whole working as plain text, tables lined up by spaces.
void WorkingWindow::Copy() const {
  const std::wstring text = WindowText(text_);
  if (!OpenClipboard(window_))
    return;
  EmptyClipboard();
  // One more than the text for the terminating null, which CF_UNICODETEXT needs.
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    // Once the call succeeds the memory belongs to the system and must not be freed here; only a
    // refused block is still ours.
    if (!SetClipboardData(CF_UNICODETEXT, memory))
      GlobalFree(memory);
  }
  CloseClipboard();
}

// For the message loop to call before it translates and dispatches; true means the message is
// dealt with. IsDialogMessageW works for this window though its class is not a dialog's.
bool WorkingWindow::TakeMessage(MSG& message) {
  return window_ && (message.hwnd == window_ || IsChild(window_, message.hwnd)) &&
         IsDialogMessageW(window_, &message);
}

LRESULT CALLBACK WorkingWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* created = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* working = static_cast<WorkingWindow*>(created->lpCreateParams);
    // Set here already, because Handle uses window_ for messages that arrive before
    // CreateWindowExW returns.
    working->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(working));
  }
  auto* working = reinterpret_cast<WorkingWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // WM_GETMINMAXINFO comes even before WM_NCCREATE, when no object is stored yet.
  if (!working)
    return DefWindowProcW(window, message, wParam, lParam);
  return working->Handle(message, wParam, lParam);
}

LRESULT WorkingWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      Layout();
      return 0;
    case WM_COMMAND:
      // The edit's notifications arrive here too, with id 0, and match neither branch.
      if (LOWORD(wParam) == kCopyId)
        Copy();
      else if (LOWORD(wParam) == IDCANCEL)
        ShowWindow(window_, SW_HIDE);
      return 0;
    case WM_CLOSE:
      // The default handling would destroy the window and leave window_ and the child handles
      // stale.
      ShowWindow(window_, SW_HIDE);
      return 0;
    case WM_DPICHANGED: {
      fonts_ = std::make_unique<Fonts>(Scale(HIWORD(wParam)));
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      // Called directly as well, since SetWindowPos sends no WM_SIZE when the size stays the same,
      // and the new fonts must still reach the controls.
      Layout();
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace poteri::win
