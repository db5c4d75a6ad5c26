// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/common/arguments.h"

// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include "os/windows_text.h"

namespace poteri::win {

Arguments::Arguments() {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 0; wide && i < count; ++i) texts_.push_back(os::Utf8(wide[i]));
  LocalFree(wide);
  for (std::string& text : texts_) pointers_.push_back(text.data());
  pointers_.push_back(nullptr);
}

std::wstring_view PastProgramName(std::wstring_view line) {
  // The program's name ends at its closing quote, or at the first blank when
  // it is not quoted; no quote inside a file name can be doubled or escaped.
  std::size_t end = 0;
  if (line.starts_with(L'"')) {
    end = line.find(L'"', 1);
    end = end == std::wstring_view::npos ? line.size() : end + 1;
  } else {
    end = std::min(line.find_first_of(L" \t"), line.size());
  }
  return line.substr(end);
}

}  // namespace poteri::win
