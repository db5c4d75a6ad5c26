// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace poteri {

// Laying rows of the permissible-current table: 0 open wiring; 1, 2, 3 two,
// three, four single-core cables in one pipe; 4, 5 one two-core, one
// three-core cable in a pipe.
inline constexpr int kLayingRows = 6;
// The candidate sections are the first 15 standard sections, 0,5 to 120 mm².
inline constexpr int kCandidateSections = 15;

using CurrentRow = std::array<double, kCandidateSections>;
using CurrentTable = std::array<CurrentRow, kLayingRows>;

// PUE, after the electrical installation rules (ПУЭ) that give the figures.
// Permissible continuous current in A by material (0 aluminium, 1 copper),
// laying row and candidate section; 0 means the section is not permitted.
inline constexpr std::array<CurrentTable, 2> PUE = {{
    {{
        // 0,5  0,75  1   1,5  2,5  4   6   10  16   25   35   50   70   95   120 mm²
        {0, 0, 0, 0, 24, 32, 39, 60, 75, 105, 130, 165, 210, 255, 295},
        {0, 0, 0, 0, 20, 28, 36, 50, 60, 85, 100, 140, 175, 215, 245},
        {0, 0, 0, 0, 19, 28, 32, 47, 60, 80, 95, 130, 165, 200, 220},
        {0, 0, 0, 0, 19, 23, 30, 39, 55, 70, 85, 120, 140, 175, 200},
        {0, 0, 0, 0, 19, 25, 31, 42, 60, 75, 95, 125, 150, 190, 230},
        {0, 0, 0, 0, 16, 21, 26, 38, 55, 65, 75, 105, 135, 165, 190},
    }},
    {{
        {11, 15, 17, 23, 30, 41, 50, 80, 100, 140, 170, 215, 270, 330, 385},
        {0, 0, 16, 19, 27, 38, 46, 70, 85, 115, 135, 185, 225, 275, 315},
        {0, 0, 15, 17, 25, 35, 42, 60, 80, 100, 125, 170, 210, 255, 290},
        {0, 0, 14, 16, 25, 30, 40, 50, 75, 90, 115, 150, 185, 225, 260},
        {0, 0, 15, 18, 25, 32, 40, 55, 80, 100, 125, 160, 195, 245, 295},
        {0, 0, 14, 15, 21, 27, 34, 50, 70, 85, 100, 135, 175, 215, 250},
    }},
}};

// What the working calls the table.
inline constexpr std::string_view kCurrentTable = "таблица допустимых токов ПУЭ";

// KPUE, "factors of PUE".
// Derating factors for cables laid in a group in ducts: 1-4, 5-6, 7-9,
// 10-11, 12-14 and 15-18 cables.
inline constexpr std::array<double, 6> KPUE = {1.0, 0.85, 0.75, 0.7, 0.65, 0.6};

struct LayingMethod {
  std::string_view name;
  int nomer;      // "number": laying row of PUE
  double KPonij;  // "reduction factor": derating factor
};

// Ways of laying the cable, in the order of the laying list: the row of PUE
// each one uses and the factor its permissible current is multiplied by.
// Grouped laying in ducts takes the open-wiring row with a group factor.
inline constexpr std::array<LayingMethod, 12> kLayingMethods = {{
    {"Открытая проводка", 0, 1},
    {"Два одножильных в трубе", 1, 1},
    {"Три одножильных в трубе", 2, 1},
    {"Четыре одножильных в трубе", 3, 1},
    {"Один двухжильный в трубе", 4, 1},
    {"Один трёхжильный в трубе", 5, 1},
    {"Гр. прокладка в коробах, 1-4 кабеля", 0, KPUE[0]},
    {"Гр. прокладка в коробах, 5-6 кабелей", 0, KPUE[1]},
    {"Гр. прокладка в коробах, 7-9 кабелей", 0, KPUE[2]},
    {"Гр. прокладка в коробах, 10-11 кабелей", 0, KPUE[3]},
    {"Гр. прокладка в коробах, 12-14 кабелей", 0, KPUE[4]},
    {"Гр. прокладка в коробах, 15-18 кабелей", 0, KPUE[5]},
}};

inline constexpr std::string_view kLayingTable = "таблица способов прокладки";

}  // namespace poteri
