// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include "text/catalogue.h"
#include "text/language.h"

namespace poteri::win {

// What Windows says of an error, in the language asked, without its closing
// full stop; by its number where the system has no text in that language.
text::Message SystemMessage(DWORD error, text::Language language);

}  // namespace poteri::win
