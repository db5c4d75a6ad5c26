// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/console/standard_streams.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>

namespace poteri::win {

// Switches the three standard streams to binary and sends std::cerr through errors_ until
// destruction, which flushes that buffer before putting the old one back.
StandardStreams::StandardStreams() : errors_(_fileno(stderr)) {
  for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
  kept_ = std::cerr.rdbuf(&errors_);
}

StandardStreams::~StandardStreams() {
  std::cerr.flush();
  std::cerr.rdbuf(kept_);
}

}  // namespace poteri::win
