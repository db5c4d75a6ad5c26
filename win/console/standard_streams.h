// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <streambuf>

#include "cli/output.h"

namespace poteri::win {

// Standard input, output and error as the command line needs them on
// Windows, while this lives: their bytes as they are, with no "\r" added
// before each "\n" and no end of text at a byte 0x1A, and standard error
// written as the output is, in characters to a console.
class StandardStreams {
 public:
  StandardStreams();
  ~StandardStreams();
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

 private:
  cli::DescriptorBuffer errors_;
  std::streambuf* kept_;
};

}  // namespace poteri::win
