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

  Wire({
      {MaterialAC, &TForm2::RaschetAC},
      {DlinaAC, &TForm2::RaschetAC},
      {SechenieAC, &TForm2::RaschetAC},
      {TemperaturaAC, &TForm2::RaschetAC},
      {MoshnostAC, &TForm2::MoshnostACChange},
      {TokAC, &TForm2::MoshnostACChange},
      {NaprajenieAC, &TForm2::MoshnostACChange},
      {KMoshnostAC, &TForm2::MoshnostACChange},
      {MoshnostTokAC, &TForm2::MoshnostTokACClick},
      {FazaAC, &TForm2::FazaACClick},
  });
  FilterKeys(
      {&DlinaAC, &SechenieAC, &MoshnostAC, &TokAC, &NaprajenieAC, &KMoshnostAC, &TemperaturaAC});
}

// The AC tab's load, as the steps of the line (calc/line) derive it.
TForm2::LoadFields TForm2::ACLoad() {
  return {MoshnostTokAC,    MoshnostAC,        TokAC, NaprajenieAC, KMoshnostAC, FazaAC,
          &TForm2::Prervat, &TForm2::RaschetAC};
}

}  // namespace poteri
