// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/common/precision.h"

namespace poteri::win {

namespace {

// Bits 8 and 9 of the control word: 00 single, 10 double, 11 extended.
constexpr std::uint16_t kPrecisionMask = 0x0300;
constexpr std::uint16_t kExtended = 0x0300;

void LoadControlWord(std::uint16_t word) {
  asm volatile("fldcw %0" : : "m"(word));
}

}  // namespace

std::uint16_t X87ControlWord() {
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

bool EnsureExtendedPrecision() {
  const std::uint16_t word = X87ControlWord();
  // Only the two precision bits change, so rounding and exception masks stay as they were: 0x027F
  // becomes 0x037F.
  if ((word & kPrecisionMask) != kExtended)
    LoadControlWord(static_cast<std::uint16_t>((word & ~kPrecisionMask) | kExtended));
  // Read back from the unit, so the answer tells what it holds, not what was asked for.
  return (X87ControlWord() & kPrecisionMask) == kExtended;
}

}  // namespace poteri::win
