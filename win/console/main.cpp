// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>

#include "cli/cli.h"
#include "win/common/arguments.h"
#include "win/common/precision.h"
#include "win/console/standard_streams.h"
#include "win/console/window_start.h"

// poteri.com: the command line on Windows. A subcommand is run here, on this
// thread, whose precision the figures need; anything else is the window's.
int main() {
  poteri::win::StandardStreams streams;
  if (!poteri::win::EnsureExtendedPrecision()) {
    std::cerr << "poteri: the processor cannot be set to compute with a 64-bit significand, "
                 "and the figures would not be exact; nothing is computed\n";
    return 2;
  }
  poteri::win::Arguments arguments;
  if (!poteri::cli::IsCommand(arguments.Count(), arguments.Values()))
    return poteri::win::StartWindow();
  return poteri::cli::Main(arguments.Count(), arguments.Values());
}
