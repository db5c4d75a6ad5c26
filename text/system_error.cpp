// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/system_error.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace poteri::text {

namespace {

struct Known {
  int number;
  Key key;
};

// The failures a file can meet; the rest are said by their number. Some are
// not defined on every system.
constexpr Known kKnown[] = {
    {EPERM, Key::SystemNotPermitted},  {ENOENT, Key::SystemNoSuchFile},
    {EIO, Key::SystemInputOutput},     {ENXIO, Key::SystemNoSuchDevice},
    {ENODEV, Key::SystemNoSuchDevice}, {EBADF, Key::SystemBadDescriptor},
    {EAGAIN, Key::SystemTryAgain},     {ENOMEM, Key::SystemNoMemory},
    {EACCES, Key::SystemAccessDenied}, {EBUSY, Key::SystemBusy},
    {EEXIST, Key::SystemFileExists},   {ENOTDIR, Key::SystemNotADirectory},
    {EISDIR, Key::SystemIsADirectory}, {EINVAL, Key::SystemInvalidArgument},
    {EMFILE, Key::SystemTooManyFiles}, {ENFILE, Key::SystemTooManyFiles},
    {EFBIG, Key::SystemFileTooLarge},  {ENOSPC, Key::SystemNoSpace},
    {ESPIPE, Key::SystemIllegalSeek},  {EROFS, Key::SystemReadOnly},
    {EPIPE, Key::SystemBrokenPipe},    {ENAMETOOLONG, Key::SystemNameTooLong},
#ifdef ELOOP
    {ELOOP, Key::SystemLinkLoop},
#endif
#ifdef EDQUOT
    {EDQUOT, Key::SystemQuota},
#endif
#ifdef ETXTBSY
    {ETXTBSY, Key::SystemFileBusy},
#endif
};

}  // namespace

Message SystemError(int number) {
  for (const Known& known : kKnown) {
    if (known.number == number)
      return Message(known.key);
  }
  return Message(Key::SystemErrorNumber, number);
}

Message SystemErrorOf(std::string_view libraryText) {
  // The numbers the C library has texts for, past those of every system.
  constexpr int kLastNumber = 200;
  for (int number = 1; number <= kLastNumber; ++number) {
    if (libraryText == std::strerror(number))
      return SystemError(number);
  }
  return Message::Verbatim(std::string(libraryText));
}

}  // namespace poteri::text
