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
  const Real U = StoreRead("U", NaprajenieAC);
  const Real Cos = StoreRead("Cos", KMoshnostAC);
  if (Cos > 1) {
    ShowMessage(&TForm2::Prervat, OshibkaAC, messages::kPowerFactor);
    return;
  }
  OshibkaAC.SetVisible(false);
  const Real Sin = Store("Sin", Sqrt(1 - Cos * Cos), Origin::Computed(working::kSine, ""));

  const Real I = StoreRead("I", TokAC);
  const Real L = StoreRead("L", DlinaAC);
  const Real S = StoreRead("S", SechenieAC);
  const Real T = StoreRead("T", TemperaturaAC);
  const Real P = StoreRead("P", MoshnostAC);
  const Conductor& metal = ConductorAt(MaterialAC.ItemIndex());
  const Real R0 =
      Store("R0", Ext(metal.R0), Origin::OfItem(working::kMaterial, metal.name, "Ом·мм²/м"));
  const Real tks =
      Store("tks", Ext(metal.tks), Origin::OfItem(working::kMaterial, metal.name, "1/°С"));
  if (S * L == 0) {
    Prervat();
    return;
  }

  const Real R = Store("R", R0 * L / S * TemperatureFactor(T, tks),
                       Origin::Computed(working::kResistance, working::kResistanceUnit));
  // The reactance cell is read like a typed input: a double before it is used.
  const int row = SechenieAC.ItemIndex();
  const StandardSection& section = UdelReact[row];
  const Real x = Store("x", Read(section.reactance),
                       Origin::FromRow(working::kSectionTable, row, section.section, "Ом/м"));
  const Real X = Store("X", x * L, Origin::Computed(working::kReactance, "Ом"));
  if (X == 0) {
    ShowMessage(&TForm2::Prervat, OshibkaAC, messages::kNoReactance);
    return;
  }
  OshibkaAC.SetVisible(false);

  // A three-phase line counts one conductor at the line voltage; one and two
  // phases count both conductors.
  const bool threePhase = FazaAC.ItemIndex() == kThreePhases;
  const Real k = threePhase ? Store("k", Ext(1), Origin::Noted(working::kThreePhase))
                            : Store("k", Ext(2), Origin::Noted(working::kTwoWires));
  const Real Q =
      threePhase
          ? Store("Q", Sqrt(3) * Sin * U * I,
                  Origin::Computed(working::kReactivePowerThreePhase, working::kReactivePowerUnit))
          : Store("Q", Sin * U * I,
                  Origin::Computed(working::kReactivePower, working::kReactivePowerUnit));
  if (U * R == 0) {
    Prervat();
    return;
  }
  const Real Delta =
      Store("Delta", (R * P + X * Q) * k / U, Origin::Computed(working::kLossAC, "В"));
  // The largest power whose loss does not exceed the supply voltage.
  const Real POgr =
      Store("POgr", (U * U / k - X * Q) / R, Origin::Computed("(U · U / k − X · Q) / R", "Вт"));
  if (!(P <= POgr)) {
    ShowPowerLimit(&TForm2::Prervat, OshibkaAC, messages::kPowerLimitAC, POgr);
    return;
  }

  OshibkaAC.SetVisible(false);
  const Real PDelta =
      Store("PDelta", Ext(100) * Delta / U, Origin::Computed(working::kLossPercent, "%"));
  const Real UN = Store("UN", U - Delta, Origin::Computed(working::kLoadVoltage, "В"));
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
