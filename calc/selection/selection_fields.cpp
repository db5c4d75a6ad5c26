// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/items.h"
#include "calc/line/line_tables.h"
#include "calc/selection/laying.h"
#include "calc/tform2.h"

namespace poteri {

// Gives the cable-selection inputs their starting values and routes their changes: material,
// length, allowed loss, temperature and laying straight to the selection, the load inputs through
// handlers that first have the load derived from the fields SelectionLoad() bundles.
void TForm2::BuildSelectionTab() {
  MaterialS.InitItems(ItemsOf(kConductors, &Conductor::name), 1);
  DlinaS.InitText("100,00");
  InitLoad(SelectionLoad());
  DopPoteriS.InitText("5");
  TemperaturaS.InitText("35");
  SposobS.InitItems(ItemsOf(kLayingMethods, &LayingMethod::name), 0);
  OshibkaS.InitLines({"OshibkaS"});

  Wire({
      {MaterialS, &TForm2::RaschetS},
      {DlinaS, &TForm2::RaschetS},
      {DopPoteriS, &TForm2::RaschetS},
      {TemperaturaS, &TForm2::RaschetS},
      {SposobS, &TForm2::RaschetS},
      {MoshnostS, &TForm2::MoshnostSChange},
      {TokS, &TForm2::MoshnostSChange},
      {KMoshnostS, &TForm2::MoshnostSChange},
      {NaprajenieS, &TForm2::MoshnostSChange},
      {MoshnostTokS, &TForm2::MoshnostTokSClick},
      {FazaS, &TForm2::FazaSClick},
  });
  FilterKeys({&DlinaS, &MoshnostS, &TokS, &KMoshnostS, &NaprajenieS, &DopPoteriS, &TemperaturaS});
}

// The selection's load, as the steps of the line (calc/line) derive it.
TForm2::LoadFields TForm2::SelectionLoad() {
  // Position alone ties these to LoadFields: the voltage comes before the power factor, and since
  // the first six are all Field references, swapping two would still compile.
  return {MoshnostTokS,      MoshnostS,        TokS, NaprajenieS, KMoshnostS, FazaS,
          &TForm2::PrervatS, &TForm2::RaschetS};
}

}  // namespace poteri
