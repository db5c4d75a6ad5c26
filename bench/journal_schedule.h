// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace poteri {

// A schedule of circuits of both metals, one or three phases, every laying,
// 5 to 200 m and 0,5 to 30 kW, in a fixed order so that runs compare.
inline std::string BenchSchedule(int circuits) {
  std::string text = "id,material,length,power,phases,laying\n";
  for (int i = 0; i < circuits; ++i) {
    text += "ЩР-" + std::to_string(i) + (i % 3 ? ",Медь," : ",Алюминий,") +
            std::to_string(5 + i * 37 % 196) + "," + std::to_string(500 + i * 997 % 29501) +
            (i % 2 ? ",3," : ",1,") + std::to_string(i % 12) + "\n";
  }
  return text;
}

}  // namespace poteri
