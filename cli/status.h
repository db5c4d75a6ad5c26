// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "calculation/circuit.h"

namespace poteri::cli {

// The program's exit statuses.
enum Status : int {
  kFigures = 0,    // the figures were computed
  kReported = 1,   // the calculator reported an error
  kUsage = 2,      // the command cannot run as given, or its output cannot be written
  kNoFigures = 3,  // the tab shows a message or blank results instead of figures
};

// The worse of two statuses: a usage error before a reported error before no
// figures before figures.
Status Worse(Status a, Status b);

// The status as a JSON document names it: "ok", "error", "usage-error",
// "no-result".
std::string_view StatusName(Status status);

// What a circuit gave: values refused, an error, a message or blank results,
// or figures.
Status StatusOf(const CircuitResult& result);

}  // namespace poteri::cli
