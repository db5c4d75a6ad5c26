// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/console/window_start.h"

#include <windows.h>

#include <iostream>
#include <string>

#include "os/windows_text.h"
#include "text/catalogue.h"
#include "win/common/arguments.h"
#include "win/common/system_message.h"

namespace poteri::win {

namespace {

// Launches the window program from the running executable's own folder. StartWindow gets the path
// from WindowProgram, checks that it exists and creates the process without waiting for it. Either
// failure is reported on std::cerr and returns 2.
constexpr wchar_t kWindowProgram[] = L"poteri.exe";

// The window program's path: beside this program, whatever it is called.
std::wstring WindowProgram() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (size == 0)
      return kWindowProgram;
    // A size equal to the buffer's means the path was cut, so the buffer doubles, 260 to 520 and
    // on, until it fits.
    if (size < path.size()) {
      path.resize(size);
      break;
    }
    path.resize(path.size() * 2);
  }
  // Without a separator, npos + 1 wraps to 0 and the bare name remains.
  return path.substr(0, path.find_last_of(L"\\/") + 1) + kWindowProgram;
}

}  // namespace

int StartWindow() {
  const std::wstring program = WindowProgram();
  if (GetFileAttributesW(program.c_str()) == INVALID_FILE_ATTRIBUTES) {
    std::cerr << "poteri: " << text::Say(text::Key::WindowNotInstalled, os::Utf8(program)) << '\n';
    return 2;
  }
  // CreateProcessW may write into its command line, hence a modifiable string.
  std::wstring line = L"\"" + program + L"\"" + std::wstring(PastProgramName(GetCommandLineW()));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    const DWORD error = GetLastError();
    std::cerr << "poteri: "
              << text::Say(text::Key::CannotStartWindow, os::Utf8(program),
                           SystemMessage(error, text::Spoken()))
              << '\n';
    return 2;
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return 0;
}

}  // namespace poteri::win
