// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/ac/ac_tables.h"
#include "calc/decimals.h"
#include "calc/messages.h"
#include "calc/resistance.h"
#include "calc/selection/pue.h"
#include "calc/tform2.h"

namespace poteri {

void TForm2::RaschetS(Object*) {
  const TracedRun run(GetTracer(), "RaschetS");
  for (const Field* input :
       {&NaprajenieS, &KMoshnostS, &TokS, &DlinaS, &TemperaturaS, &MoshnostS, &DopPoteriS}) {
    if (input->Text().empty()) {
      PrervatS();
      return;
    }
  }
  const Real U = Store("U", Read(NaprajenieS));
  const Real Cos = Store("Cos", Read(KMoshnostS));
  if (Cos > 1) {
    ShowMessage(&TForm2::PrervatS, OshibkaS, messages::kPowerFactor);
    return;
  }
  OshibkaS.SetVisible(false);
  const Real Sin = Store("Sin", Sqrt(1 - Cos * Cos));

  const Real I = Store("I", Read(TokS));
  const Real L = Store("L", Read(DlinaS));
  const Real T = Store("T", Read(TemperaturaS));
  const Real P = Store("P", Read(MoshnostS));
  const Real DP = Store("DP", Read(DopPoteriS));
  const LayingMethod& laying = kLayingMethods[SposobS.ItemIndex()];
  TraceRow("kLayingMethods", SposobS.ItemIndex());
  if (DP > 100) {
    ShowMessage(&TForm2::PrervatS, OshibkaS, messages::kAllowedLoss);
    return;
  }
  OshibkaS.SetVisible(false);
  if (L == 0) {
    PrervatS();
    return;
  }

  const int material = MaterialS.ItemIndex();
  const Conductor& metal = ConductorAt(material);
  const Real R0 = Store("R0", Ext(metal.R0));
  const Real tks = Store("tks", Ext(metal.tks));
  const bool threePhase = FazaS.ItemIndex() == kThreePhases;
  bool rez = false;

  // The smallest section whose loss stays strictly below the allowed one and
  // whose derated permissible current is strictly above the load current.
  for (int num = 0; num < kCandidateSections; ++num) {
    const StandardSection& row = UdelReact[num];
    TraceRow("UdelReact", num);
    const Real S = Store("S", Read(row.section));
    const Real R = Store("R", R0 * L / S * TemperatureFactor(T, tks));
    const Real x = Read(row.reactance);
    const Real X = Store("X", x * L);
    const Real k = Store("k", threePhase ? Ext(1) : Ext(2));
    const Real Q = Store("Q", threePhase ? Sqrt(3) * Sin * U * I : Sin * U * I);
    if (U * R == 0) {
      PrervatS();
      return;
    }
    const Real Delta = Store("Delta", (R * P + X * Q) * k / U);
    const Real PDelta = Store("PDelta", Ext(100) * Delta / U);
    if (PDelta >= DP)
      continue;
    const Ext permitted = Ext(PUE[material][laying.nomer][num]) * laying.KPonij;
    Trace("permitted", permitted);
    if (!(permitted > I))
      continue;

    const Real UN = Store("UN", U - Delta);
    SechenieS.SetText(row.section);
    Write(PoteriS, Delta, kResultDecimals);
    Write(PoteriPS, PDelta, kResultDecimals);
    Write(RActivS, R, kResultDecimals);
    Write(NaprajenieNS, UN, kResultDecimals);
    rez = true;
    break;
  }

  if (rez) {
    OshibkaS.SetVisible(false);
  } else {
    ShowMessage(&TForm2::PrervatS, OshibkaS, messages::kNoSection);
  }
}

void TForm2::MoshnostSChange(Object* Sender) {
  const TracedRun run(GetTracer(), "MoshnostSChange");
  DeriveLoad(SelectionLoad(), Sender);
}

void TForm2::MoshnostTokSClick(Object* Sender) {
  SwitchLoadMode(SelectionLoad());
  MoshnostSChange(Sender);
}

void TForm2::FazaSClick(Object* Sender) {
  NaprajenieS.SetText(PhaseVoltage(FazaS.ItemIndex()));
  MoshnostSChange(Sender);
}

}  // namespace poteri
