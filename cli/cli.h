// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace poteri {
class SheetPrinter;
}

namespace poteri::cli {

// True when the arguments ask for a command-line calculation rather than the
// window: a word, which names a subcommand, or one of the program's own
// options.
bool IsCommand(int argc, char** argv);

// Runs the command and returns the process exit status. Without a printer,
// a calculation sheet cannot be asked for.
int Main(int argc, char** argv, SheetPrinter* printer = nullptr);

}  // namespace poteri::cli
