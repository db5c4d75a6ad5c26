// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/windows_console.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>

#include "os/windows_text.h"

namespace poteri::os {

namespace {

// The most UTF-16 units given to one WriteConsoleW call, and the most bytes
// taken by one write: a console takes a long text in pieces.
constexpr std::size_t kPiece = 1 << 14;
constexpr std::size_t kMostBytes = 1 << 20;

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// How many bytes the sequence a lead byte starts has; 1 for a byte that
// starts none, which is written as U+FFFD at once.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF)
    return 2;
  if (lead >= 0xE0 && lead <= 0xEF)
    return 3;
  return lead >= 0xF0 && lead <= 0xF4 ? 4 : 1;
}

// The bytes of a character a console's last write cut, by descriptor.
std::string& Pending(int descriptor) {
  static std::map<int, std::string> pending;
  return pending[descriptor];
}

}  // namespace

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

std::size_t WholeCharacters(std::string_view utf8) {
  // A sequence is at most four bytes: its lead is among the last four.
  for (std::size_t back = 1; back <= std::min<std::size_t>(4, utf8.size()); ++back) {
    const auto byte = static_cast<unsigned char>(utf8[utf8.size() - back]);
    if (IsContinuation(byte))
      continue;
    return SequenceLength(byte) > back ? utf8.size() - back : utf8.size();
  }
  return utf8.size();
}

std::ptrdiff_t WriteConsoleText(int descriptor, HANDLE console, const char* text,
                                std::size_t size) {
  size = std::min(size, kMostBytes);
  std::string& pending = Pending(descriptor);
  pending.append(text, size);
  const std::size_t whole = WholeCharacters(pending);
  const std::wstring wide = Utf16(std::string_view(pending).substr(0, whole));
  pending.erase(0, whole);
  for (std::size_t at = 0; at < wide.size();) {
    DWORD written = 0;
    const auto piece = static_cast<DWORD>(std::min(kPiece, wide.size() - at));
    if (!WriteConsoleW(console, wide.data() + at, piece, &written, nullptr) || written == 0) {
      errno = EIO;
      return -1;
    }
    at += written;
  }
  return static_cast<std::ptrdiff_t>(size);
}

}  // namespace poteri::os
