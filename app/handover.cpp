// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/handover.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace poteri::app {

namespace {

constexpr int kCannotRun = 2;

// The folder this program was started from, whatever name started it.
std::string ProgramFolder() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) == path.size())
    return ".";
  path.resize(static_cast<std::size_t>(length));
  return path.substr(0, path.rfind('/'));
}

}  // namespace

int HandOverToWindowProgram(char** argv) {
  const std::string folder = ProgramFolder();
  // POTERI_WINDOW_PROGRAM is the installed window program's path from the
  // folder of the installed poteri.
  const std::string installed = folder + '/' + POTERI_WINDOW_PROGRAM;
  execv(installed.c_str(), argv);
  int failure = errno;
  if (failure == ENOENT) {
    const std::string beside = folder + "/poteri-window";
    execv(beside.c_str(), argv);
    failure = errno == ENOENT ? failure : errno;
  }
  std::fprintf(stderr, "poteri: cannot start the window program %s: %s\n", installed.c_str(),
               std::strerror(failure));
  return kCannotRun;
}

}  // namespace poteri::app
