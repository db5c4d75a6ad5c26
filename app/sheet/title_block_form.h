// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "calculation/sheet.h"

class QWidget;

namespace poteri::app {

// Asks what a sheet about to be saved is for and who made and checked it,
// proposing the answers given last time, which are remembered between runs.
// Nothing when the user cancels. The date is today's.
std::optional<TitleBlock> AskTitleBlock(QWidget& parent);

// The answers last given, today's date with them.
TitleBlock RememberedTitleBlock();

}  // namespace poteri::app
