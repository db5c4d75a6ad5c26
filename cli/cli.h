// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace poteri {
class SheetPrinter;
}

namespace poteri::cli {

// True when the arguments ask for a command-line calculation rather than the
// window: a word, which names a subcommand, or one of the program's own
// options. A schedule file, a word ending in ".csv" that names no
// subcommand, is opened in the window.
bool IsCommand(int argc, char** argv);

// True when the command asks for a calculation sheet, which a program that
// draws one must run; false for a command that cannot run as given, which
// Main answers without drawing anything.
bool AsksForSheet(int argc, char** argv);

// Runs the command and returns the process exit status. Without a printer,
// a calculation sheet cannot be asked for.
int Main(int argc, char** argv, SheetPrinter* printer = nullptr);

// What the window is asked for: to be shown, or to save a picture of each tab
// into a folder and end.
struct WindowOptions {
  std::optional<std::string> screenshots;  // the folder, made and writable
  std::optional<std::string> schedule;     // a schedule file for the journal of lines
};

// The window's options, read before any window system is started: the
// screenshots' folder, and one schedule file to open. Prints why they cannot
// be taken, and returns nothing, for an option the window does not know, a
// folder that cannot be written or a schedule that cannot be read.
std::optional<WindowOptions> ReadWindowOptions(int argc, char** argv);

}  // namespace poteri::cli
