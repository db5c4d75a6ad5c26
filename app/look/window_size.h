// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace poteri::app {

// The window's client area in device-independent pixels; the bare window the
// start-up benchmark compares with takes the same.
inline constexpr int kClientWidth = 529;
inline constexpr int kClientHeight = 521;

}  // namespace poteri::app
