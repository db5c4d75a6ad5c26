// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"

// Runs the command line as the program does, without the window, so the
// command line's tests need no display and no Qt.
int main(int argc, char** argv) {
  return poteri::cli::Main(argc, argv);
}
