// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "os/clock.h"
#include "os/files.h"
#include "os/windows_console.h"
#include "os/windows_text.h"

namespace poteri::os {

namespace {

// The Windows handle under a descriptor, or INVALID_HANDLE_VALUE; the C
// library gives -2 for a standard stream the program has no handle for.
HANDLE HandleOf(int descriptor) {
  const intptr_t handle = _get_osfhandle(descriptor);
  return handle == -2 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(handle);
}

// What tells one file from every other: its volume and its index there, which
// every name and hard link of it share.
bool Identity(HANDLE file, BY_HANDLE_FILE_INFORMATION& identity) {
  return file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &identity);
}

}  // namespace

const char kNullDevice[] = "NUL";

std::tm LocalTime(std::time_t moment) {
  std::tm local{};
  localtime_s(&local, &moment);
  return local;
}

bool IsOpen(int descriptor) {
  return HandleOf(descriptor) != INVALID_HANDLE_VALUE;
}

int OpenForReading(const std::string& path) {
  return _wopen(Utf16(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

bool IsSameFile(int descriptor, const std::string& path) {
  BY_HANDLE_FILE_INFORMATION mine{};
  if (!Identity(HandleOf(descriptor), mine))
    return false;
  // Opened for neither reading nor writing: only to be told apart, even
  // while another program holds it.
  const HANDLE other =
      CreateFileW(Utf16(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  BY_HANDLE_FILE_INFORMATION theirs{};
  const bool known = Identity(other, theirs);
  if (other != INVALID_HANDLE_VALUE)
    CloseHandle(other);
  return known && mine.dwVolumeSerialNumber == theirs.dwVolumeSerialNumber &&
         mine.nFileIndexHigh == theirs.nFileIndexHigh && mine.nFileIndexLow == theirs.nFileIndexLow;
}

std::ptrdiff_t Write(int descriptor, const char* text, std::size_t size) {
  const HANDLE handle = HandleOf(descriptor);
  if (IsConsole(handle))
    return WriteConsoleText(descriptor, handle, text, size);
  return _write(descriptor, text, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

}  // namespace poteri::os
