// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace poteri::win {

// The x87 control word of the calling thread. Every long double is computed
// by the x87 unit, whose precision control decides how many bits of the
// significand an operation keeps: the figures are those of the Linux build
// only with 64 bits, which Windows gives the main thread at start and not a
// thread made later by CreateThread (53 bits there).
std::uint16_t X87ControlWord();

// Whether the calling thread computes with the 64-bit significand, setting it
// so when it does not; false when the precision cannot be had, and the
// program must not compute.
bool EnsureExtendedPrecision();

}  // namespace poteri::win
