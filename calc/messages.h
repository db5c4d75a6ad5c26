// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace poteri::messages {

// The lines a tab's error memo shows, each written once for the handlers that
// show it and the checks that expect it.
inline constexpr std::string_view kPowerFactor = "Коэффициент мощности не может быть больше 1";
inline constexpr std::string_view kNoReactance =
    "Для данного сечения в программе нет данных по удельному реактивному сопротивлению";
inline constexpr std::string_view kAllowedLoss =
    "Допустимые потери напряжения не могут быть более 100%";
inline constexpr std::string_view kNoSection = "Необходимо сечение кабеля более 120 кв.мм";

// A power limit goes on with the limit in watts; the DC tab's wording has a
// comma the AC tab's lacks.
inline constexpr std::string_view kPowerLimitDC =
    "Максимальная мощность, в данном случае, с учётом сопротивления кабеля не может "
    "превышать ";
inline constexpr std::string_view kPowerLimitAC =
    "Максимальная мощность в данном случае, с учётом сопротивления кабеля не может превышать ";

}  // namespace poteri::messages
