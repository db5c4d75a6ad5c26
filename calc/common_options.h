// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "calc/description.h"

namespace poteri {

// What the tabs' descriptions share, written once.

// Load and conductor captions as the window labels its fields.
inline constexpr std::string_view kLossCaption = "Потери напряжения, В / %";
inline constexpr std::string_view kWireCaption = "Сопротивление провода, Ом";
inline constexpr std::string_view kLoadVoltageCaption = "Напряжение на нагрузке, В";
inline constexpr std::string_view kPowerCaption = "Мощность нагрузки, Вт";
inline constexpr std::string_view kCurrentCaption = "Сила тока, А";
inline constexpr std::string_view kSectionCaption = "Сечение кабеля, мм²";
inline constexpr std::string_view kPermittedCaption = "Допустимый ток, А";

// The options that more than one tab has, each given its tab's field by For.
inline constexpr Option kMaterial{"material", ValueKind::Item, nullptr, "conductor material", 0};
inline constexpr Option kLength{"length", ValueKind::Text, nullptr, "cable length, m", 0};
inline constexpr Option kPower{"power", ValueKind::Text, nullptr, "load power, W", 0};
inline constexpr Option kCurrent{"current", ValueKind::Text, nullptr,
                                 "load current, A, instead of the power", 0};
inline constexpr Option kVoltage{"voltage", ValueKind::Text, nullptr, "supply voltage, V", 0};
inline constexpr Option kTemperature{
    "temperature", ValueKind::Text, nullptr, "conductor temperature, °C", 0, true};
inline constexpr Option kPowerFactor{"cos", ValueKind::Text, nullptr, "power factor cos φ", 0};
inline constexpr Option kPhases{"phases", ValueKind::Phases, nullptr,
                                "number of phases; presets the voltage to 220 or 380 V", 0};

inline Option For(Option option, Member field, int pair = 0) {
  option.field = field;
  option.pair = pair;
  return option;
}

}  // namespace poteri
