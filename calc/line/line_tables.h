// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace poteri {

struct StandardSection {
  std::string_view section;    // mm²
  std::string_view reactance;  // Ω/m
};

// UdelReact, "specific reactance".
// Standard cable cross-sections in mm² with the specific inductive reactance
// of the line in Ω/m, as texts with a decimal comma, smallest first. The AC
// section list shows the sections in this order; the cable selection tries
// the first 15 of them.
inline constexpr std::array<StandardSection, 18> UdelReact = {{
    {"0,50", "0,000133"},
    {"0,75", "0,000123"},
    {"1,00", "0,000114"},
    {"1,50", "0,000107"},
    {"2,50", "0,000099"},
    {"4,00", "0,000098"},
    {"6,00", "0,000093"},
    {"10,00", "0,000087"},
    {"16,00", "0,000082"},
    {"25,00", "0,000081"},
    {"35,00", "0,000078"},
    {"50,00", "0,000077"},
    {"70,00", "0,000075"},
    {"95,00", "0,000074"},
    {"120,00", "0,000072"},
    {"150,00", "0,000059"},
    {"185,00", "0,000059"},
    {"240,00", "0,000058"},
}};

struct Conductor {
  std::string_view name;
  double R0;   // resistivity at 20 °C, Ω·mm²/m
  double tks;  // temperature coefficient of resistance, 1/°C
};

// Conductor metals of the AC tab and the cable selection: resistivity at
// 20 °C in Ω·mm²/m and temperature coefficient in 1/°C. Item 0 of the
// material lists is aluminium; any other item takes copper.
inline constexpr std::array<Conductor, 2> kConductors = {{
    {"Алюминий", 0.028, 0.0038},
    {"Медь", 0.0172, 0.00428},
}};

inline const Conductor& ConductorAt(int materialIndex) {
  return kConductors[materialIndex == 0 ? 0 : 1];
}

// The two ways of giving the load, and the phase choices, of the AC and the
// selection tabs.
inline const std::vector<std::string> kLoadModeItems = {"Расчет по мощности",
                                                        "Расчет по силе тока"};
inline const std::vector<std::string> kPhaseItems = {"1 фаза", "2 фазы", "3 фазы"};
inline constexpr int kThreePhases = 2;

// The supply voltage preset for a phase choice.
inline std::string_view PhaseVoltage(int phaseIndex) {
  return phaseIndex == 0 ? "220" : "380";
}

}  // namespace poteri
