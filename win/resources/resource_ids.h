// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The resources every Poteri program carries, by the ids both the resource
// script and the code name them with (the resource compiler reads only the
// defines).
#define POTERI_ICON 1
