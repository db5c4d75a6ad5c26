// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>

#include "cli/cli.h"
#include "win/common/arguments.h"
#include "win/common/precision.h"
#include "win/console/standard_streams.h"
#include "win/console/window_start.h"

// poteri.com: the command line on Windows. A subcommand is run here, on this
// thread, whose precision the figures need; anything else is the window's.
// The calculation sheet is not drawn on Windows.
int main() {
  poteri::win::StandardStreams streams;
  if (!poteri::win::EnsureExtendedPrecision()) {
    std::cerr << "poteri: the processor cannot be set to compute with a 64-bit significand, "
                 "and the figures would not be exact; nothing is computed\n";
    return 2;
  }
  poteri::win::Arguments arguments;
  const int count = arguments.Count();
  char** values = arguments.Values();
  if (!poteri::cli::IsCommand(count, values))
    return poteri::win::StartWindow();
  if (poteri::cli::AsksForSheet(count, values)) {
    std::cerr << "poteri " << values[1]
              << ": the calculation sheet (--report) is not made on Windows; --explain gives "
                 "the working, --json the figures\n";
    return 2;
  }
  return poteri::cli::Main(count, values);
}
