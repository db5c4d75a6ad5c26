// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

#include "os/windows_text.h"

namespace poteri::win {

// A file named by its path from this test program's folder.
inline std::filesystem::path BesideThisTest(const std::string& relative) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  return (std::filesystem::path(self).parent_path() / os::Utf16(relative)).lexically_normal();
}

// Starts the program with the arguments as typed after its name, in this
// program's console, and waits for it; its exit status, or -1 when it cannot
// be started.
inline int RunAndWait(const std::filesystem::path& program, const std::wstring& arguments) {
  std::wstring line = L"\"" + program.wstring() + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &started))
    return -1;
  WaitForSingleObject(started.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(started.hProcess, &status);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return static_cast<int>(status);
}

}  // namespace poteri::win
