// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "calc/description.h"
#include "calc/page.h"

namespace poteri {

// The cable-selection tab as the registry lists it, and its page of the window.
Tab CableSelectionTab();
std::vector<Element> CableSelectionPage();

}  // namespace poteri
