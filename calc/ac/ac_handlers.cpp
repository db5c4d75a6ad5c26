// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/ac/ac_tables.h"
#include "calc/decimals.h"
#include "calc/messages.h"
#include "calc/resistance.h"
#include "calc/tform2.h"

namespace poteri {

void TForm2::RaschetAC(Object*) {
  const TracedRun run(GetTracer(), "RaschetAC");
  for (const Field* input :
       {&NaprajenieAC, &KMoshnostAC, &TokAC, &DlinaAC, &SechenieAC, &TemperaturaAC, &MoshnostAC}) {
    if (input->Text().empty()) {
      Prervat();
      return;
    }
  }
  const Real U = Store("U", Read(NaprajenieAC));
  const Real Cos = Store("Cos", Read(KMoshnostAC));
  if (Cos > 1) {
    ShowMessage(&TForm2::Prervat, OshibkaAC, messages::kPowerFactor);
    return;
  }
  OshibkaAC.SetVisible(false);
  const Real Sin = Store("Sin", Sqrt(1 - Cos * Cos));

  const Real I = Store("I", Read(TokAC));
  const Real L = Store("L", Read(DlinaAC));
  const Real S = Store("S", Read(SechenieAC));
  const Real T = Store("T", Read(TemperaturaAC));
  const Real P = Store("P", Read(MoshnostAC));
  const Conductor& metal = ConductorAt(MaterialAC.ItemIndex());
  const Real R0 = Store("R0", Ext(metal.R0));
  const Real tks = Store("tks", Ext(metal.tks));
  if (S * L == 0) {
    Prervat();
    return;
  }

  const Real R = Store("R", R0 * L / S * TemperatureFactor(T, tks));
  TraceRow("UdelReact", SechenieAC.ItemIndex());
  // The reactance cell is read like a typed input: a double before it is used.
  const Real x = Read(UdelReact[SechenieAC.ItemIndex()].reactance);
  const Real X = Store("X", x * L);
  if (X == 0) {
    ShowMessage(&TForm2::Prervat, OshibkaAC, messages::kNoReactance);
    return;
  }
  OshibkaAC.SetVisible(false);

  // A three-phase line counts one conductor at the line voltage; one and two
  // phases count both conductors.
  const bool threePhase = FazaAC.ItemIndex() == kThreePhases;
  const Real k = Store("k", threePhase ? Ext(1) : Ext(2));
  const Real Q = Store("Q", threePhase ? Sqrt(3) * Sin * U * I : Sin * U * I);
  if (U * R == 0) {
    Prervat();
    return;
  }
  const Real Delta = Store("Delta", (R * P + X * Q) * k / U);
  // The largest power whose loss does not exceed the supply voltage.
  const Real POgr = Store("POgr", (U * U / k - X * Q) / R);
  if (!(P <= POgr)) {
    ShowPowerLimit(&TForm2::Prervat, OshibkaAC, messages::kPowerLimitAC, POgr);
    return;
  }

  OshibkaAC.SetVisible(false);
  const Real PDelta = Store("PDelta", Ext(100) * Delta / U);
  const Real UN = Store("UN", U - Delta);
  Write(PoteriAC, Delta, kResultDecimals);
  Write(PoteriPAC, PDelta, kResultDecimals);
  Write(RActivAC, R, kResultDecimals);
  Write(RMoshnostAC, Q, kResultDecimals);
  Write(NaprajenieNAC, UN, kResultDecimals);
}

void TForm2::MoshnostACChange(Object* Sender) {
  const TracedRun run(GetTracer(), "MoshnostACChange");
  DeriveLoad(ACLoad(), Sender);
}

void TForm2::MoshnostTokACClick(Object* Sender) {
  SwitchLoadMode(ACLoad());
  MoshnostACChange(Sender);
}

void TForm2::FazaACClick(Object* Sender) {
  NaprajenieAC.SetText(PhaseVoltage(FazaAC.ItemIndex()));
  MoshnostACChange(Sender);
}

}  // namespace poteri
