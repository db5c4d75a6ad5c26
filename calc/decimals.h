// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace poteri {

// Decimals the writing rule gives a figure: results and power limits are
// shown to 3, a load current or resistance derived from the other inputs to 5.
inline constexpr int kResultDecimals = 3;
inline constexpr int kDerivedDecimals = 5;

}  // namespace poteri
