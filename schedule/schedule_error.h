// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

namespace poteri {

// A schedule that cannot be read as given: a header it cannot use, a file it
// cannot read, a record too long to hold. Its message is the one-line reason.
class ScheduleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace poteri
