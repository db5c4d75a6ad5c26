// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>

#include "cli/cli.h"
#include "text/catalogue.h"
#include "win/common/arguments.h"
#include "win/common/precision.h"
#include "win/console/standard_streams.h"
#include "win/console/window_start.h"

// poteri.com: the command line on Windows. A subcommand is run here, on this
// thread, whose precision the figures need; anything else is the window's.
// The calculation sheet is not drawn on Windows, and the window takes no
// arguments.
int main() {
  poteri::win::StandardStreams streams;
  if (!poteri::win::EnsureExtendedPrecision()) {
    std::cerr << "poteri: " << poteri::text::Say(poteri::text::Key::PrecisionUnavailable) << '\n';
    return 2;
  }
  poteri::win::Arguments arguments;
  const int count = arguments.Count();
  char** values = arguments.Values();
  if (!poteri::cli::IsCommand(count, values)) {
    // The window here takes no file and no option; started with them, it
    // would open as if they had not been given.
    if (count > 1) {
      std::cerr << "poteri: " << poteri::text::Say(poteri::text::Key::WindowTakesNoArguments)
                << '\n';
      return 2;
    }
    return poteri::win::StartWindow();
  }
  if (poteri::cli::AsksForSheet(count, values)) {
    std::cerr << "poteri " << values[1] << ": "
              << poteri::text::Say(poteri::text::Key::NoSheetOnWindows) << '\n';
    return 2;
  }
  return poteri::cli::Main(count, values);
}
