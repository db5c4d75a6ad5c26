// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "cli/cli.h"
#include "pdf/pdf_printer.h"

// The window program: poteri hands it the window and the calculation sheet;
// started by itself, it runs every command as poteri does.
int main(int argc, char** argv) {
  // A calculation asked for on the command line needs no window system.
  if (poteri::cli::IsCommand(argc, argv)) {
    poteri::pdf::PdfPrinter printer;
    return poteri::cli::Main(argc, argv, &printer);
  }
  // The window's options are read before Qt starts, so a mistyped one is
  // answered without a display.
  const auto options = poteri::cli::ReadWindowOptions(argc, argv);
  if (!options)
    return 2;
  return poteri::app::Run(argv, options->screenshots, options->schedule);
}
