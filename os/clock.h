// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>

namespace poteri::os {

// The moment's calendar date and time in the computer's time zone.
std::tm LocalTime(std::time_t moment);

}  // namespace poteri::os
