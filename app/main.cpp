// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "cli/cli.h"
#include "pdf/pdf_printer.h"

int main(int argc, char** argv) {
  // A calculation asked for on the command line needs no window system.
  if (poteri::cli::IsCommand(argc, argv)) {
    poteri::pdf::PdfPrinter printer;
    return poteri::cli::Main(argc, argv, &printer);
  }
  return poteri::app::Run(argc, argv);
}
