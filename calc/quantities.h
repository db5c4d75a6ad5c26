// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace poteri::quantity {

// The names the handlers store quantities under that the working's readers
// look up: the selection's lines and table of the sections tried, its JSON,
// and a schedule's permitted current. A formula's text names them as they
// are spelt here.
inline constexpr std::string_view kLoadCurrent = "I";        // load current, A
inline constexpr std::string_view kLoss = "Delta";           // voltage lost on the line, V
inline constexpr std::string_view kLossPercent = "PDelta";   // the same in % of the supply
inline constexpr std::string_view kAllowedLoss = "DP";       // allowed loss, % of the supply
inline constexpr std::string_view kLayingFactor = "KPonij";  // derating for the laying
inline constexpr std::string_view kTableCurrent = "Iтабл";   // a section's current in the table, A
inline constexpr std::string_view kPermittedCurrent = "Iдоп";  // the same derated for the laying, A

}  // namespace poteri::quantity
