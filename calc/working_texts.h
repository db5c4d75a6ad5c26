// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "text/catalogue.h"

namespace poteri {

// Texts of the working that more than one tab's handlers give.
namespace working {

// One conductor's resistance at the working temperature.
inline constexpr std::string_view kResistance = "R0 · L / S · ((T − 20) · tks + 1)";
inline constexpr std::string_view kResistanceUnit = "Ом";
inline constexpr std::string_view kLossPercent = "100 · Delta / U";
inline constexpr std::string_view kLoadVoltage = "U − Delta";
inline const std::string_view kTwoWires = text::Written(text::Key::FromTwoWires);
inline const std::string_view kThreePhase = text::Written(text::Key::FromThreePhases);
// The alternating-current quantities of the AC tab and the selection.
inline constexpr std::string_view kSine = "√(1 − Cos · Cos)";
inline constexpr std::string_view kReactance = "x · L";
inline constexpr std::string_view kReactivePower = "Sin · U · I";
inline constexpr std::string_view kReactivePowerThreePhase = "√3 · Sin · U · I";
inline constexpr std::string_view kReactivePowerUnit = "ВАр";
inline constexpr std::string_view kLossAC = "(R · P + X · Q) · k / U";
inline const std::string_view kMaterial = text::Written(text::Key::FromMaterial);
inline const std::string_view kSectionTable = text::Written(text::Key::FromSectionTable);

}  // namespace working

}  // namespace poteri
