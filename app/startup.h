// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace poteri::app {

// The program with its window: `poteri` alone opens it, and
// `poteri --screenshot DIR` opens it, lets the first calculation run, saves
// each tab of the window as a PNG into DIR and ends. The command line answers
// `--version` and `--help` before any window exists.
int Run(int argc, char** argv);

}  // namespace poteri::app
