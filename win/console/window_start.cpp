// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/console/window_start.h"

#include <windows.h>

#include <iostream>
#include <string>

#include "os/windows_text.h"
#include "win/common/arguments.h"

namespace poteri::win {

namespace {

constexpr wchar_t kWindowProgram[] = L"poteri.exe";

// The window program's path: beside this program, whatever it is called.
std::wstring WindowProgram() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (size == 0)
      return kWindowProgram;
    if (size < path.size()) {
      path.resize(size);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of(L"\\/") + 1) + kWindowProgram;
}

// What Windows says of an error, in the system's language.
std::string SystemMessage(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD size = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = size ? std::wstring(text, size) : L"error " + std::to_wstring(error);
  LocalFree(text);
  message.erase(message.find_last_not_of(L"\r\n. ") + 1);
  return os::Utf8(message);
}

}  // namespace

int StartWindow() {
  const std::wstring program = WindowProgram();
  if (GetFileAttributesW(program.c_str()) == INVALID_FILE_ATTRIBUTES) {
    std::cerr
        << "poteri: the window, " << os::Utf8(program)
        << ", is not installed; the command line is poteri dc|ac|select (see poteri --help)\n";
    return 2;
  }
  std::wstring line = L"\"" + program + L"\"" + std::wstring(PastProgramName(GetCommandLineW()));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    std::cerr << "poteri: cannot start the window, " << os::Utf8(program) << ": "
              << SystemMessage(GetLastError()) << '\n';
    return 2;
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return 0;
}

}  // namespace poteri::win
