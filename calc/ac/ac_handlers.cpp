// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/decimals.h"
#include "calc/line/line_tables.h"
#include "calc/messages.h"
#include "calc/quantities.h"
#include "calc/resistance.h"
#include "calc/tform2.h"

namespace poteri {

// Calculates the voltage loss of an AC line and shows it in the tab's result fields. Changes of
// load, load mode or phase count go through MoshnostACChange, whose ACLoad names RaschetAC as the
// calculation; length, section, material and temperature are wired straight to RaschetAC. Each
// early exit of RaschetAC calls Prervat or hands it to the message helper. Prervat also hides the
// memo, so a message has to be made visible after it.
void TForm2::Prervat() {
  PoteriAC.SetText("");
  PoteriPAC.SetText("");
  RActivAC.SetText("");
  RMoshnostAC.SetText("");
  NaprajenieNAC.SetText("");
  OshibkaAC.SetVisible(false);
}

void TForm2::RaschetAC(Object*) {
  const TracedRun run(GetTracer(), "RaschetAC");
  if (AnyEmpty({&NaprajenieAC, &KMoshnostAC, &TokAC, &DlinaAC, &SechenieAC, &TemperaturaAC,
                &MoshnostAC})) {
    Prervat();
    return;
  }
  const Real U = StoreRead("U", NaprajenieAC);
  const Real Cos = StoreRead("Cos", KMoshnostAC);
  // Above 1 the root below would be taken of a negative number. A cos of 0,92 gives Sin = √(1 −
  // 0.8464) ≈ 0.392.
  if (Cos > 1) {
    ShowMessage(&TForm2::Prervat, OshibkaAC, messages::kPowerFactor);
    return;
  }
  OshibkaAC.SetVisible(false);
  const Real Sin = Store("Sin", Sqrt(1 - Cos * Cos), Origin::Computed(working::kSine, ""));

  const Real I = StoreRead(quantity::kLoadCurrent, TokAC);
  const Real L = StoreRead("L", DlinaAC);
  const Real S = StoreRead("S", SechenieAC);
  const Real T = StoreRead("T", TemperaturaAC);
  const Real P = StoreRead("P", MoshnostAC);
  const auto [R0, tks] = StoreConductor(MaterialAC);
  // S is a divisor in R, and a zero length leaves no line to calculate.
  if (S * L == 0) {
    Prervat();
    return;
  }

  const Real R = Store("R", R0 * L / S * TemperatureFactor(T, tks),
                       Origin::Computed(working::kResistance, working::kResistanceUnit));
  // The reactance cell is read like a typed input: a double before it is used.
  const int row = SechenieAC.ItemIndex();
  // The list's items are built from UdelReact, so the chosen index is also the table row.
  const StandardSection& section = UdelReact[row];
  const Real x = Store("x", SectionReadings()[row].reactance,
                       Origin::FromRow(working::kSectionTable, row, section.section, "Ом/м"));
  const Real X = Store("X", x * L, Origin::Computed(working::kReactance, "Ом"));
  if (X == 0) {
    ShowMessage(&TForm2::Prervat, OshibkaAC, messages::kNoReactance);
    return;
  }
  OshibkaAC.SetVisible(false);

  const auto [k, Q] = StoreLineFactors(FazaAC.ItemIndex() == kThreePhases, Sin, U, I);
  // U divides in Delta and R divides in POgr.
  if (U * R == 0) {
    Prervat();
    return;
  }
  const Real Delta =
      Store(quantity::kLoss, (R * P + X * Q) * k / U, Origin::Computed(working::kLossAC, "В"));
  // The largest power whose loss does not exceed the supply voltage.
  const Real POgr =
      Store("POgr", (U * U / k - X * Q) / R, Origin::Computed("(U · U / k − X · Q) / R", "Вт"));
  if (!(P <= POgr)) {
    ShowPowerLimit(&TForm2::Prervat, OshibkaAC, messages::kPowerLimitAC, POgr);
    return;
  }

  OshibkaAC.SetVisible(false);
  const Real PDelta = StoreLossPercent(U, Delta);
  const Real UN = StoreLoadVoltage(U, Delta);
  WriteResults({{PoteriAC, Delta},
                {PoteriPAC, PDelta},
                {RActivAC, R},
                {RMoshnostAC, Q},
                {NaprajenieNAC, UN}});
}

void TForm2::MoshnostACChange(Object* Sender) {
  const TracedRun run(GetTracer(), "MoshnostACChange");
  DeriveLoad(ACLoad(), Sender);
}

void TForm2::MoshnostTokACClick(Object* Sender) {
  SwitchLoadMode(ACLoad());
  MoshnostACChange(Sender);
}

// Replaces a voltage typed earlier with the preset, before the load is derived from it.
void TForm2::FazaACClick(Object* Sender) {
  NaprajenieAC.SetText(PhaseVoltage(FazaAC.ItemIndex()));
  MoshnostACChange(Sender);
}

}  // namespace poteri
