// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "os/clock.h"
#include "os/files.h"

namespace poteri::os {

// Each function here hands its question to one or two POSIX calls and keeps no state, so errno
// stays as the failing call left it.
const char kNullDevice[] = "/dev/null";

std::tm LocalTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return local;
}

bool IsOpen(int descriptor) {
  // Only EBADF means closed; errno is read only after a -1, so an older value cannot mislead.
  return fcntl(descriptor, F_GETFD) != -1 || errno != EBADF;
}

int OpenForReading(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

bool IsSameFile(int descriptor, const std::string& path) {
  struct stat mine {};
  struct stat other {};
  // stat follows symbolic links, so a link matches its target.
  return fstat(descriptor, &mine) == 0 && stat(path.c_str(), &other) == 0 &&
         mine.st_dev == other.st_dev && mine.st_ino == other.st_ino;
}

std::ptrdiff_t Write(int descriptor, const char* text, std::size_t size) {
  return write(descriptor, text, size);
}

}  // namespace poteri::os
