// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <vector>

#include "calculation/circuit.h"
#include "calculation/working.h"

namespace poteri::cli {

// The table a person reads: the tab's title, every input as the tab used it
// (given or its initial value, a list's item by name), then its derived
// inputs and its results under the window's captions, then the memo's message
// if shown. After an error every derived input and result is a dash, and no
// message is shown: the handlers it ended may not have written them.
void WriteTable(std::ostream& out, const CircuitResult& result);

// The working as text: each handler's steps, each formula with its figures,
// and one line for each section the selection tried.
void WriteWorking(std::ostream& out, const std::vector<HandlerWorking>& working);

}  // namespace poteri::cli
