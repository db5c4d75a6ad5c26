// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace poteri::cli {

// What the shell may offer after the words typed so far, one a line. With no
// words: the subcommands, then the program's options. After a subcommand:
// its options, each followed by the kind of value it takes (text, item, file
// or folder) when it takes one. After a subcommand and one of its options:
// the values to choose from, when it names one of a list.
std::string Completions(const std::vector<std::string>& words);

}  // namespace poteri::cli
