// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace poteri {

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
