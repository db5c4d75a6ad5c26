// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace poteri::win::test {

// A failure of the window under test, with what it showed.
struct Failure {
  std::string what;
};

// The window program, started and driven from outside as a user drives it:
// keys and mouse clicks through the system's input, each waited for until
// the program has taken it, and what it shows read back from its controls.
class Program {
 public:
  // Starts the program and waits for its window; throws Failure.
  explicit Program(const std::wstring& path);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  HWND Main() const { return main_; }
  // The control of the given identifier anywhere in the window.
  HWND Control(int id) const;
  // The program's top-level windows of a class, the visible ones unless
  // told.
  std::vector<HWND> Windows(const wchar_t* windowClass, bool hidden = false) const;
  HWND FocusedWindow() const;

  // Input, each key or click waited for until the program has taken it.
  void Key(WORD key, bool up) const;
  void Press(WORD key, std::initializer_list<WORD> held = {}) const;
  void Type(char32_t character) const;
  void Click(HWND window, POINT at, bool right = false) const;
  void ClickCentre(HWND window) const;
  void MovePointer(POINT screen) const;
  // Waits until the program has taken every input sent so far.
  void Settle() const;

  // The error boxes shown, in the order they were shown.
  std::vector<HWND> Boxes() const;
  // Waits for a box, gives its text and caption and closes it with Enter.
  struct Box {
    std::string text;
    std::string caption;
    bool errorIcon;
  };
  Box CloseBox(std::chrono::milliseconds within = std::chrono::seconds(10)) const;

  // Saves a picture of the window, frame included, as a BMP file.
  void SaveScreenshot(HWND window, const std::wstring& path) const;
  bool Running() const;

 private:
  PROCESS_INFORMATION process_{};
  // Where and when the last click was, so that the next is no double click.
  mutable POINT lastClick_{-1, -1};
  mutable std::chrono::steady_clock::time_point lastClickTime_{};
  DWORD thread_ = 0;
  HWND main_ = nullptr;
};

// Waits until the condition holds, or gives up after the time.
bool WaitFor(const std::function<bool()>& holds,
             std::chrono::milliseconds within = std::chrono::seconds(10));

// Texts of another program's controls.
std::string TextOf(HWND control);
std::wstring WideTextOf(HWND control);
// The caret and selection of an edit, in UTF-16 units.
std::pair<std::size_t, std::size_t> SelectionOf(HWND edit);
bool HasStyle(HWND window, LONG style);

// The clipboard, as another program pastes from it.
void SetClipboard(const std::wstring& text);
std::wstring Clipboard();

}  // namespace poteri::win::test
