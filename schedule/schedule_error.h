// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/refusal.h"

namespace poteri {

// A schedule that cannot be read as given: a header it cannot use, a file it
// cannot read, a record too long to hold. Its message is the one-line reason.
class ScheduleError : public text::Refusal {
 public:
  using text::Refusal::Refusal;
};

}  // namespace poteri
