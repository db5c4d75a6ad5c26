// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/description.h"
#include "text/catalogue.h"

namespace poteri::cli {

// What the word after an option is, for the shell's completion.
enum class Operand {
  None,    // the option takes no value
  Text,    // typed as it would be into a field
  Item,    // one of a list's items
  File,    // a file name, or "-" for standard input
  Folder,  // a folder name
};

// An option that is not a field of a tab: the window's own, or one every
// subcommand shares.
struct Flag {
  std::string_view name;
  std::string_view alias;  // a short form, or empty
  std::optional<text::Key> metavar;
  text::Message help;
  Operand operand;
  // Offered by the Linux window program alone: the sheet, the journal, the
  // screenshots.
  bool linuxWindowOnly = false;
};

// The Windows window is the calculator's tabs alone: it draws no sheet,
// keeps no journal and takes no arguments, so its help offers none of them.
#ifdef _WIN32
inline constexpr bool kWindowAlone = true;
#else
inline constexpr bool kWindowAlone = false;
#endif

const std::vector<Flag>& ProgramFlags();
// The subcommands as a sentence offers them, the last after "or".
text::Message SubcommandsInWords();
const std::vector<Flag>& SubcommandFlags();

// The help texts are in the language the command line speaks.
std::string ProgramHelp();
std::string TabHelp(const Tab& tab);

// The version, the copyright and the licence.
std::string VersionText();

// Every help text at once, arranged for help2man: the program's help first,
// a section for each subcommand, then what they share.
std::string ManualText();

}  // namespace poteri::cli
