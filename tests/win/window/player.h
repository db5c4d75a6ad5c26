// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/win/window/headless.h"
#include "tests/win/window/program.h"

namespace poteri::win::test {

// Alt held with a digit, among the keys an action types.
inline constexpr char32_t kAltDigit = 0xE000;

// One user action, played into the window and on the headless form alike.
struct Action {
  enum class Kind {
    Type,    // keys typed at a selection, or into a list's search
    Delete,  // the Delete key at a selection
    Paste,   // a text pasted over a selection
    Choose,  // an item of a list or a radio group chosen
    Focus,   // a click into a field
    Open,    // a list opened and closed with Escape
    Turn,    // a key that turns the pages
  };
  Kind kind = Kind::Focus;
  std::string field{};
  std::size_t start = 0;
  std::optional<std::size_t> length{};  // none: to the end of the text
  std::u32string text{};
  int index = 0;  // the item chosen; for Turn, which of the four keys
  int way = 0;    // how a user does it: by the keyboard (0) or the mouse or menu (1)

  std::string Describe() const;
};

// What the form shows after each key of a typing action.
struct KeyResult {
  std::string text;
  Selection selection;
  std::vector<std::string> boxes;
};

// Plays an action on the headless form; gives what each typed key left.
std::vector<KeyResult> Apply(Headless& form, Action& action);

// Plays actions into the window and on the form, and after each compares
// every field of every page, the error boxes and the marks of results that
// are not current.
class Player {
 public:
  Player(Program& program, Headless& form);

  // Throws Failure, naming the actions played.
  void Play(Action action);
  void Check() const;
  int Page() const { return page_; }
  const std::vector<Action>& History() const { return history_; }
  std::string Story() const;

  HWND ControlOf(const Field& field) const;
  HWND EditOf(const Field& field) const;
  HWND ButtonOf(const Field& field, int item) const;
  HWND Tabs() const;
  // The text a key stands for, typed as a user types it.
  void TypeKey(char32_t key) const;

 private:
  void PlayInWindow(const Action& action, const std::vector<KeyResult>& keys,
                    const std::vector<std::string>& boxes);
  void Select(const Field& field, std::size_t start, std::size_t length, int way);
  void OpenList(const Field& field) const;
  void MoveInOpenList(const Field& field, int index) const;
  HWND OpenListBox() const;
  void WaitClosed(const Field& field) const;
  void CloseBoxes(const std::vector<std::string>& expected) const;
  std::vector<std::string> Differences() const;

  Program& program_;
  Headless& form_;
  // The controls found, by identifier: they stay as long as the window.
  mutable std::map<int, HWND> controls_;
  int page_ = 0;
  std::vector<Action> history_;
  std::chrono::steady_clock::time_point lastSearch_{};
};

// How many clicks on a closed list had to be repeated to open it.
extern int repeatedClicks;

// A random action on an input of the page in front, or a turn of the page.
Action RandomAction(std::mt19937& random, const Player& player, const Headless& form);

// Whether a list's keys come as one search: a box that a key shows takes
// the time that would join the keys after it.
bool SearchedInTime(const Action& action, const std::vector<KeyResult>& keys, const Headless& form);

// The page that shows the field.
int PageOf(Member field);

}  // namespace poteri::win::test
