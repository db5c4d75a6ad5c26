// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace poteri::win {

// Starts the window, poteri.exe in this program's folder, with this
// program's arguments, and returns at once with the exit status: 0 once it
// is started, 2 (said on standard error) when it cannot be.
int StartWindow();

}  // namespace poteri::win
