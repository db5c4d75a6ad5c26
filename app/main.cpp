// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/handover.h"
#include "cli/cli.h"

// The command line runs here, in a program that links no Qt, so a calculation
// starts in a few milliseconds; the window and the calculation sheet, which
// draw with Qt, are the window program's, started in this one's place.
int main(int argc, char** argv) {
  if (!poteri::cli::IsCommand(argc, argv)) {
    // A mistyped option of the window is answered before anything is loaded.
    if (!poteri::cli::ReadWindowOptions(argc, argv))
      return 2;
    return poteri::app::HandOverToWindowProgram(argv);
  }
  if (poteri::cli::AsksForSheet(argc, argv))
    return poteri::app::HandOverToWindowProgram(argv);
  return poteri::cli::Main(argc, argv);
}
