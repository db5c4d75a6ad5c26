// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/ac/ac_tables.h"
#include "calc/tform2.h"

namespace poteri {

std::vector<std::string> ConductorNames() {
  std::vector<std::string> names;
  for (const Conductor& conductor : kConductors) names.emplace_back(conductor.name);
  return names;
}

std::vector<std::string> SectionNames() {
  std::vector<std::string> names;
  for (const StandardSection& row : UdelReact) names.emplace_back(row.section);
  return names;
}

void TForm2::BuildACTab() {
  MaterialAC.InitItems(ConductorNames(), 1);
  DlinaAC.InitText("100,00");
  SechenieAC.InitItems(SectionNames(), 0);
  MoshnostAC.InitText("1000");
  MoshnostTokAC.InitItems(kLoadModeItems, 0);
  TokAC.InitEnabled(false);
  NaprajenieAC.InitText("220");
  FazaAC.InitItems(kPhaseItems, 0);
  KMoshnostAC.InitText("0,92");
  TemperaturaAC.InitText("35");
  OshibkaAC.InitLines({"OshibkaАC"});  // the letter before the final C is a Cyrillic А
}

}  // namespace poteri
