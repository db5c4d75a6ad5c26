// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "form/number.h"
#include "text/catalogue.h"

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

// Each standard section's texts as the reading rule reads them, doubles
// before use, read once for every calculation: the cable selection reads
// them for each section it tries.
struct SectionReading {
  Real area;       // mm²
  Real reactance;  // Ω/m
};
const std::array<SectionReading, UdelReact.size()>& SectionReadings();

// Laying rows of the permissible-current tables: 0 open wiring; 1, 2, 3 two,
// three, four single-core cables in one pipe; 4, 5 one two-core, one
// three-core cable in a pipe.
inline constexpr int kLayingRows = 6;
// The candidate sections are the first 15 standard sections, 0,5 to 120 mm².
inline constexpr int kCandidateSections = 15;

using CurrentRow = std::array<double, kCandidateSections>;
using CurrentTable = std::array<CurrentRow, kLayingRows>;

struct Conductor {
  std::string_view name;
  double R0;   // resistivity at 20 °C, Ω·mm²/m
  double tks;  // temperature coefficient of resistance, 1/°C
  // PUE, after the electrical installation rules (ПУЭ) that give the figures:
  // permissible continuous current in A by laying row and candidate section;
  // 0 means the section is not permitted.
  CurrentTable PUE;
  // The table of the rules PUE is taken from, as they title it; its rows are
  // the sections, its columns the laying rows (kRulesColumns).
  std::string_view rulesTable;
};

// Conductor metals of the AC tab and the cable selection, each with all its
// figures: resistivity at 20 °C in Ω·mm²/m, temperature coefficient in 1/°C
// and permissible currents in A. Item 0 of the material lists is aluminium;
// any other item takes copper.
inline constexpr std::array<Conductor, 2> kConductors = {{
    {"Алюминий",
     0.028,
     0.0038,
     {{
         // 0,5  0,75  1   1,5  2,5  4   6   10  16   25   35   50   70   95   120 mm²
         {0, 0, 0, 0, 24, 32, 39, 60, 75, 105, 130, 165, 210, 255, 295},
         {0, 0, 0, 0, 20, 28, 36, 50, 60, 85, 100, 140, 175, 215, 245},
         {0, 0, 0, 0, 19, 28, 32, 47, 60, 80, 95, 130, 165, 200, 220},
         {0, 0, 0, 0, 19, 23, 30, 39, 55, 70, 85, 120, 140, 175, 200},
         {0, 0, 0, 0, 19, 25, 31, 42, 60, 75, 95, 125, 150, 190, 230},
         {0, 0, 0, 0, 16, 21, 26, 38, 55, 65, 75, 105, 135, 165, 190},
     }},
     "ПУЭ, табл. 1.3.5 «Допустимый длительный ток для проводов с резиновой и "
     "поливинилхлоридной изоляцией с алюминиевыми жилами»"},
    {"Медь",
     0.0172,
     0.00428,
     {{
         {11, 15, 17, 23, 30, 41, 50, 80, 100, 140, 170, 215, 270, 330, 385},
         {0, 0, 16, 19, 27, 38, 46, 70, 85, 115, 135, 185, 225, 275, 315},
         {0, 0, 15, 17, 25, 35, 42, 60, 80, 100, 125, 170, 210, 255, 290},
         {0, 0, 14, 16, 25, 30, 40, 50, 75, 90, 115, 150, 185, 225, 260},
         {0, 0, 15, 18, 25, 32, 40, 55, 80, 100, 125, 160, 195, 245, 295},
         {0, 0, 14, 15, 21, 27, 34, 50, 70, 85, 100, 135, 175, 215, 250},
     }},
     "ПУЭ, табл. 1.3.4 «Допустимый длительный ток для проводов и шнуров с резиновой и "
     "поливинилхлоридной изоляцией с медными жилами»"},
}};

inline const Conductor& ConductorAt(int materialIndex) {
  return kConductors[materialIndex == 0 ? 0 : 1];
}

// What the working calls the table of permissible currents.
inline const std::string_view kCurrentTable = text::Written(text::Key::FromCurrentTable);

// The headings of the rules' columns that the laying rows of PUE are, under
// "Ток, А, для проводов, проложенных", as the rules spell them.
inline constexpr std::array<std::string_view, kLayingRows> kRulesColumns = {
    "открыто",
    "в одной трубе двух одножильных",
    "в одной трубе трех одножильных",
    "в одной трубе четырех одножильных",
    "в одной трубе одного двухжильного",
    "в одной трубе одного трехжильного",
};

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
