// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/ac/ac_tables.h"
#include "calc/selection/pue.h"
#include "calc/tform2.h"

namespace poteri {

namespace {

std::vector<std::string> LayingNames() {
  std::vector<std::string> names;
  for (const LayingMethod& method : kLayingMethods) names.emplace_back(method.name);
  return names;
}

}  // namespace

void TForm2::BuildSelectionTab() {
  MaterialS.InitItems(ConductorNames(), 1);
  DlinaS.InitText("100,00");
  MoshnostS.InitText("1000");
  MoshnostTokS.InitItems(kLoadModeItems, 0);
  TokS.InitEnabled(false);
  KMoshnostS.InitText("0,92");
  FazaS.InitItems(kPhaseItems, 0);
  NaprajenieS.InitText("220");
  DopPoteriS.InitText("5");
  TemperaturaS.InitText("35");
  SposobS.InitItems(LayingNames(), 0);
  OshibkaS.InitLines({"OshibkaS"});
}

}  // namespace poteri
