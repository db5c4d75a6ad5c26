// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/items.h"
#include "calc/line/line_tables.h"
#include "calc/selection/laying.h"
#include "calc/tform2.h"

namespace poteri {

void TForm2::BuildSelectionTab() {
  MaterialS.InitItems(ItemsOf(kConductors, &Conductor::name), 1);
  DlinaS.InitText("100,00");
  InitLoad(SelectionLoad());
  DopPoteriS.InitText("5");
  TemperaturaS.InitText("35");
  SposobS.InitItems(ItemsOf(kLayingMethods, &LayingMethod::name), 0);
  OshibkaS.InitLines({"OshibkaS"});
}

}  // namespace poteri
