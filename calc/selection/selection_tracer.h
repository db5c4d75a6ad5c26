// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace poteri {

// What the cable selection made of a section it tried.
enum class Verdict {
  Chosen,
  FailsLoss,     // its loss is not below the allowed loss
  FailsCurrent,  // its derated permissible current is not above the load current
  // The run ended before a verdict; the selection never gives it, a reader of
  // the sections tried finds it.
  Stopped,
};

// Hears the cable selection go through its sections: the one it takes up
// next, and its verdict on it. A section the selection leaves without a
// verdict was where its run stopped.
class SelectionTracer {
 public:
  virtual ~SelectionTracer() = default;
  virtual void Candidate(std::string_view section) = 0;
  virtual void Decided(Verdict verdict) = 0;
};

}  // namespace poteri
