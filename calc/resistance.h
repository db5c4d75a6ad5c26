// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form/number.h"

namespace poteri {

// The temperature, °C, at which the tables give a conductor's resistivity.
inline constexpr int kReferenceTemperature = 20;

// How much a conductor's resistance grows from the reference temperature to
// T at the temperature coefficient tks, kept in the extended format for the
// expression it is part of.
inline auto TemperatureFactor(const Real& T, const Real& tks) {
  return (T - kReferenceTemperature) * tks + 1;
}

}  // namespace poteri
