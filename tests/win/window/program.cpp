// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/win/window/program.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "form/utf8.h"
#include "os/windows_text.h"

namespace poteri::win::test {

namespace {

using namespace std::chrono_literals;

// The constructor finds the program's main window by this class alone, so the name must be the one
// the program registers.
constexpr const wchar_t* kMainClass = L"PoteriWindow";
// The system's class for dialogs, which message boxes share; Boxes() tells the wanted ones apart
// by their owner.
constexpr const wchar_t* kBoxClass = L"#32770";
// The key that marks how far the program has read its input: it does
// nothing in any window.
constexpr WORD kMarker = VK_F24;
// A message box's text.
constexpr int kBoxText = 0xFFFF;

// Keys that stand both in their own block and on the numeric pad. Sent without the extended flag,
// they count as the pad's keys, which Num Lock and Shift can change.
bool IsExtended(WORD key) {
  switch (key) {
    case VK_DELETE:
    case VK_INSERT:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_APPS:
      return true;
    default:
      return false;
  }
}

void Send(INPUT input) {
  SendInput(1, &input, sizeof input);
}

// What Collect looks for and what it has found, passed through the enumeration's LPARAM. With
// hidden set, invisible windows count too.
struct Found {
  const wchar_t* windowClass;
  bool hidden;
  std::vector<HWND> windows;
};

// Class names are compared without regard to case, as the system itself does. It returns TRUE even
// after a match, so that the list gets every window of the class.
BOOL CALLBACK Collect(HWND window, LPARAM found) {
  auto& wanted = *reinterpret_cast<Found*>(found);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if ((wanted.hidden || IsWindowVisible(window)) && lstrcmpiW(name, wanted.windowClass) == 0)
    wanted.windows.push_back(window);
  return TRUE;
}

// The identifier FindId looks for, and the window it found; found stays null when no window has
// it.
struct ById {
  int id;
  HWND found;
};

BOOL CALLBACK FindId(HWND window, LPARAM wanted) {
  auto& search = *reinterpret_cast<ById*>(wanted);
  if (GetDlgCtrlID(window) != search.id)
    return TRUE;
  // Returning FALSE ends the enumeration, so the first window with the identifier wins.
  search.found = window;
  return FALSE;
}

// Sets the flag when a child is a static control that shows an icon. It never clears the flag, so
// the caller has to start it as false.
BOOL CALLBACK FindIcon(HWND window, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (lstrcmpiW(name, L"Static") == 0 &&
      (GetWindowLongW(window, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
    *reinterpret_cast<bool*>(found) = true;
  return TRUE;
}

}  // namespace

// The condition is looked at before the clock: one that holds at once costs no sleep, and one that
// comes true during the last sleep still counts. It therefore runs at least once, even with no
// time given.
bool WaitFor(const std::function<bool()>& holds, std::chrono::milliseconds within) {
  const auto end = std::chrono::steady_clock::now() + within;
  while (!holds()) {
    if (std::chrono::steady_clock::now() > end)
      return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// Sends the messages itself because GetWindowText does not read the text of a control in another
// process. The length may be reported larger than the text, so the buffer, with one more place for
// the closing null, is cut to what was really copied.
std::wstring WideTextOf(HWND control) {
  const auto length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const auto copied =
      SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

std::string TextOf(HWND control) {
  return os::Utf8(WideTextOf(control));
}

// The answer packs both ends into one number, the start in the low word: 0x00070003 is a selection
// from 3 to 7. Equal ends are a bare caret.
std::pair<std::size_t, std::size_t> SelectionOf(HWND edit) {
  const auto packed = static_cast<DWORD>(SendMessageW(edit, EM_GETSEL, 0, 0));
  return {LOWORD(packed), HIWORD(packed)};
}

// All bits of the style must be set, so a style made of several bits does not match on one of
// them.
bool HasStyle(HWND window, LONG style) {
  return (GetWindowLongW(window, GWL_STYLE) & style) == style;
}

// Another program may hold the clipboard for a moment, so opening is tried again every 10 ms, and
// given up after about a second.
void SetClipboard(const std::wstring& text) {
  for (int attempt = 0; !OpenClipboard(nullptr); ++attempt) {
    if (attempt == 100)
      throw Failure{"the clipboard cannot be opened"};
    Sleep(10);
  }
  EmptyClipboard();
  // The format needs the closing null: "ab" takes three units, 6 bytes.
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(memory), text.c_str(), bytes);
  GlobalUnlock(memory);
  // From here the memory belongs to the system, so it is not freed here.
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

// Gives an empty string when the clipboard cannot be opened or holds no text, as well as for an
// empty text; unlike SetClipboard it does not try again.
std::wstring Clipboard() {
  if (!OpenClipboard(nullptr))
    return {};
  std::wstring text;
  if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
    // Copied while the clipboard is open, since the memory stays the clipboard's own.
    text = static_cast<const wchar_t*>(GlobalLock(memory));
    GlobalUnlock(memory);
  }
  CloseClipboard();
  return text;
}

Program::Program(const std::wstring& path) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // CreateProcessW may write into the command line, so it gets a string of its own; the quotes
  // keep a path with spaces in one piece.
  std::wstring line = L"\"" + path + L"\"";
  if (!CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process_)) {
    throw Failure{"cannot start " + os::Utf8(path)};
  }
  // An idle program need not show its window yet, so the visible window is waited for separately.
  WaitForInputIdle(process_.hProcess, 20000);
  const bool shown = WaitFor(
      [this] {
        Found found{kMainClass, false, {}};
        EnumThreadWindows(process_.dwThreadId, Collect, reinterpret_cast<LPARAM>(&found));
        main_ = found.windows.empty() ? nullptr : found.windows.front();
        return main_ != nullptr;
      },
      20s);
  if (!shown)
    throw Failure{"the window did not show"};
  thread_ = GetWindowThreadProcessId(main_, nullptr);
  // Joining the input queues lets this thread see the program's key states through GetKeyState.
  // Settle() depends on it, so this must come before the first Settle().
  AttachThreadInput(GetCurrentThreadId(), thread_, TRUE);
  SetForegroundWindow(main_);
  Settle();
}

// Asks the window to close and gives the program five seconds before ending it by force, so that
// no program outlives its test.
Program::~Program() {
  if (Running()) {
    PostMessageW(main_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0)
      TerminateProcess(process_.hProcess, 1);
  }
  AttachThreadInput(GetCurrentThreadId(), thread_, FALSE);
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

bool Program::Running() const {
  return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

// Searches children at every depth; null when no control has the identifier.
HWND Program::Control(int id) const {
  ById search{id, nullptr};
  EnumChildWindows(main_, FindId, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Covers the top-level windows of the main window's thread, so message boxes are found here but
// child controls are not.
std::vector<HWND> Program::Windows(const wchar_t* windowClass, bool hidden) const {
  Found found{windowClass, hidden, {}};
  EnumThreadWindows(thread_, Collect, reinterpret_cast<LPARAM>(&found));
  return found.windows;
}

HWND Program::FocusedWindow() const {
  // Starts zeroed, so a failed query gives null.
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(thread_, &info);
  return info.hwndFocus;
}

void Program::Key(WORD key, bool up) const {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtended(key) ? KEYEVENTF_EXTENDEDKEY : 0);
  Send(input);
}

// The held keys go down in the order given and come up in reverse, as a hand would do it. Settle()
// at the end means that the program has taken the keys when this returns.
void Program::Press(WORD key, std::initializer_list<WORD> held) const {
  for (WORD modifier : held) Key(modifier, false);
  Key(key, false);
  Key(key, true);
  for (auto modifier = std::rbegin(held); modifier != std::rend(held); ++modifier)
    Key(*modifier, true);
  Settle();
}

// Sends the character itself instead of a key, so the keyboard layout plays no part. A character
// beyond U+FFFF goes as two units: U+1F600 is sent as D83D and DE00, each pressed and released.
void Program::Type(char32_t character) const {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  for (const wchar_t unit : os::Utf16(ToUtf8(std::u32string(1, character)))) {
    input.ki.wScan = unit;
    input.ki.dwFlags = KEYEVENTF_UNICODE;
    Send(input);
    input.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    Send(input);
  }
  Settle();
}

// Two clicks close together in time and place make a double click; the
// clicks of a test are each a click of their own: one soon after another at
// the same place moves a little aside, within the window, or waits.
void Program::Click(HWND window, POINT at, bool right) const {
  // Takes a point in the window's client coordinates; the pointer and the last click are kept in
  // screen coordinates.
  RECT client{};
  GetClientRect(window, &client);
  const auto nearby = [this](POINT point) {
    return std::chrono::steady_clock::now() <
               lastClickTime_ + std::chrono::milliseconds(GetDoubleClickTime() + 100) &&
           std::abs(point.x - lastClick_.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
           std::abs(point.y - lastClick_.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
  };
  POINT screen = at;
  ClientToScreen(window, &screen);
  // Each shift starts from the point asked for, not from the last one tried. With a double-click
  // width of 4, a second click at x = 100 goes to 106, which is far enough; a third, soon after at
  // 100, is compared with 106 and stays at 100.
  for (const int aside : {6, -6, 12, -12}) {
    if (!nearby(screen))
      break;
    POINT moved{at.x + aside, at.y};
    if (moved.x < 1 || moved.x >= client.right - 1)
      continue;
    screen = moved;
    ClientToScreen(window, &screen);
  }
  // No shift led far enough away, as in a very narrow window, so the time has to part the clicks.
  if (nearby(screen)) {
    std::this_thread::sleep_until(lastClickTime_ +
                                  std::chrono::milliseconds(GetDoubleClickTime() + 100));
  }
  at = screen;
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Absolute positions run over 65536 steps across the screen, and the added 1 keeps the way back
  // from falling a pixel short. At a width of 1920, x = 100 gives 3413, which is pixel 99.99; 3414
  // is 100.02.
  input.mi.dx = MulDiv(at.x, 65536, width) + 1;
  input.mi.dy = MulDiv(at.y, 65536, height) + 1;
  // Each event says where it is, and the pointer is there before the button
  // goes down: a pointer moved only by the first would be seen at times
  // where it was before.
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  Send(input);
  WaitFor(
      [at] {
        POINT cursor{};
        GetCursorPos(&cursor);
        return cursor.x == at.x && cursor.y == at.y;
      },
      2s);
  const DWORD where = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  input.mi.dwFlags = where | (right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
  Send(input);
  input.mi.dwFlags = where | (right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
  Send(input);
  lastClick_ = at;
  lastClickTime_ = std::chrono::steady_clock::now();
  Settle();
}

void Program::MovePointer(POINT screen) const {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(screen.x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
  input.mi.dy = MulDiv(screen.y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  Send(input);
  Settle();
}

// The client area starts at 0, 0, so half its right and bottom edges is the centre.
void Program::ClickCentre(HWND window) const {
  RECT client{};
  GetClientRect(window, &client);
  Click(window, {client.right / 2, client.bottom / 2});
}

// The marker key is pressed and released, and the program has taken what
// came before once the key's toggle shows the press. Its down state would
// not do: Wine sets it anew from the display's keyboard as the focus moves.
// A press the program has not taken soon (the first after the input is
// joined is at times lost) is followed by another, waited for longer; a late
// first press shows all the same.
void Program::Settle() const {
  // The lowest bit of the key state flips with each press. GetKeyState shows it only as the joined
  // queue's messages are taken, which is what makes it a sign of progress.
  const auto toggled = [] { return (GetKeyState(kMarker) & 1) != 0; };
  std::chrono::milliseconds wait = 500ms;
  // The waits double from 0.5 s to 16 s, about half a minute in all before failing.
  for (int attempt = 0; attempt < 6; ++attempt, wait *= 2) {
    const bool before = toggled();
    Key(kMarker, false);
    Key(kMarker, true);
    if (WaitFor([&] { return toggled() != before; }, wait))
      return;
  }
  throw Failure{"the window stopped taking its input"};
}

// Only boxes owned by the main window count, so other dialogs of the same thread are left out.
std::vector<HWND> Program::Boxes() const {
  std::vector<HWND> boxes;
  for (HWND box : Windows(kBoxClass)) {
    if (GetWindow(box, GW_OWNER) == main_)
      boxes.push_back(box);
  }
  return boxes;
}

// Everything is read before Return is pressed, since the texts go with the box. Return goes to
// whatever has the focus, not to a given window.
Program::Box Program::CloseBox(std::chrono::milliseconds within) const {
  HWND box = nullptr;
  if (!WaitFor(
          [&] {
            const std::vector<HWND> boxes = Boxes();
            box = boxes.empty() ? nullptr : boxes.front();
            return box != nullptr;
          },
          within)) {
    throw Failure{"no error box showed"};
  }
  Settle();
  Box shown{TextOf(GetDlgItem(box, kBoxText)), TextOf(box), false};
  EnumChildWindows(box, FindIcon, reinterpret_cast<LPARAM>(&shown.errorIcon));
  Press(VK_RETURN);
  // A hidden box counts as closed too, even if its window still exists.
  if (!WaitFor([box] { return !IsWindow(box) || !IsWindowVisible(box); }))
    throw Failure{"the error box did not close"};
  Settle();
  return shown;
}

// Copies from the screen, not from the window, so anything lying over the window is in the picture
// as well.
void Program::SaveScreenshot(HWND window, const std::wstring& path) const {
  RECT box{};
  GetWindowRect(window, &box);
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A positive height stores the rows from the bottom up, the order a bitmap file uses, so the
  // bits can be written as they are.
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ before = SelectObject(memory, picture);
  BitBlt(memory, 0, 0, width, height, screen, box.left, box.top, SRCCOPY);
  // Drawing may still be queued; the bits are complete only after this.
  GdiFlush();
  // Each row is filled up to a multiple of 4 bytes: 5 pixels take 15 bytes, stored as 16.
  const DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  const DWORD imageBytes = rowBytes * static_cast<DWORD>(height);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info.bmiHeader;
  file.bfSize = file.bfOffBits + imageBytes;
  std::ofstream out(std::filesystem::path(path), std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
  out.write(static_cast<const char*>(bits), imageBytes);
  // A bitmap cannot be deleted while it is selected, so the old one goes back first.
  SelectObject(memory, before);
  DeleteObject(picture);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (!out)
    throw Failure{"cannot write " + os::Utf8(path)};
}

}  // namespace poteri::win::test
