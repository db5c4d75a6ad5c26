// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/items.h"
#include "calc/line/line_tables.h"
#include "calc/tform2.h"

namespace poteri {

void TForm2::BuildACTab() {
  MaterialAC.InitItems(ItemsOf(kConductors, &Conductor::name), 1);
  DlinaAC.InitText("100,00");
  SechenieAC.InitItems(ItemsOf(UdelReact, &StandardSection::section), 0);
  InitLoad(ACLoad());
  TemperaturaAC.InitText("35");
  OshibkaAC.InitLines({"OshibkaАC"});  // the letter before the final C is a Cyrillic А
}

}  // namespace poteri
