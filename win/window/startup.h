// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

namespace poteri::win {

// Starts the window and runs it until it is closed; returns the exit status.
int Run(int show);

}  // namespace poteri::win
