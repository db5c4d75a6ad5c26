// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include "win/window/startup.h"

// Passes the system's show state to Run and returns its exit status.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  return poteri::win::Run(show);
}
