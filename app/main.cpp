// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli.h"
#include "startup.h"

int main(int argc, char** argv) {
  // A calculation asked for on the command line needs no window system.
  if (poteri::cli::IsCommand(argc, argv))
    return poteri::cli::Main(argc, argv);
  return poteri::app::Run(argc, argv);
}
