// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace poteri::win {

// The program's arguments in UTF-8, as main's argc and argv, read from the
// command line Windows keeps in UTF-16: the narrow ones the C library gives
// are in the system's code page, where a Cyrillic letter may be "?".
class Arguments {
 public:
  Arguments();
  int Count() const { return static_cast<int>(pointers_.size()) - 1; }
  char** Values() { return pointers_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;  // into texts_, then a null pointer
};

// A command line past the program's own name, as it was typed: what the
// program passes on to another it starts.
std::wstring_view PastProgramName(std::wstring_view commandLine);

}  // namespace poteri::win
