// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/cli.h"

namespace poteri::app {

// The program with its window: `poteri` alone opens it, and
// `poteri --screenshot DIR` opens it, lets the first calculation run, saves
// each tab of the window as a PNG into DIR and ends. The command line answers
// `--version` and `--help`, and refuses options the window does not know,
// before any window exists. Without a display, says so and returns 2.
int Run(char** argv, const cli::WindowOptions& options);

}  // namespace poteri::app
