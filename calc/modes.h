// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace poteri {

// The items of the radio groups that choose what is given and what derived.

// How the load is given: MoshnostTokDC (all three), MoshnostTokAC and
// MoshnostTokS (power or current).
enum LoadMode { kByPower = 0, kByCurrent = 1, kByResistance = 2 };
// How the DC conductor is given: SD.
enum ConductorMode { kBySection = 0, kByDiameter = 1 };

}  // namespace poteri
