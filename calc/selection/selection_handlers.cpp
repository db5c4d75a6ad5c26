// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/decimals.h"
#include "calc/line/line_tables.h"
#include "calc/messages.h"
#include "calc/quantities.h"
#include "calc/resistance.h"
#include "calc/selection/laying.h"
#include "calc/tform2.h"

namespace poteri {

// Picks the smallest standard cable section that carries a load within the allowed voltage loss. A
// change of load mode or of the number of phases goes through MoshnostSChange, which has
// DeriveLoad work on the load inputs. RaschetS reads the inputs, tries the sections in table order
// and writes the results of the first that passes both tests. When there is nothing to show,
// PrervatS empties the results, called directly or through ShowMessage, which must clear first
// because PrervatS also hides the memo.
void TForm2::PrervatS() {
  PoteriS.SetText("");
  PoteriPS.SetText("");
  RActivS.SetText("");
  NaprajenieNS.SetText("");
  SechenieS.SetText("");
  OshibkaS.SetVisible(false);
}

void TForm2::RaschetS(Object*) {
  const TracedRun run(GetTracer(), "RaschetS");
  if (AnyEmpty(
          {&NaprajenieS, &KMoshnostS, &TokS, &DlinaS, &TemperaturaS, &MoshnostS, &DopPoteriS})) {
    PrervatS();
    return;
  }
  const Real U = StoreRead("U", NaprajenieS);
  const Real Cos = StoreRead("Cos", KMoshnostS);
  // Tested before the sine is taken: a cosine of 1.2 would put 1 - 1.44 = -0.44 under the root.
  if (Cos > 1) {
    ShowMessage(&TForm2::PrervatS, OshibkaS, messages::kPowerFactor);
    return;
  }
  OshibkaS.SetVisible(false);
  const Real Sin = Store("Sin", Sqrt(1 - Cos * Cos), Origin::Computed(working::kSine, ""));

  const Real I = StoreRead(quantity::kLoadCurrent, TokS);
  const Real L = StoreRead("L", DlinaS);
  const Real T = StoreRead("T", TemperaturaS);
  const Real P = StoreRead("P", MoshnostS);
  const Real DP = StoreRead(quantity::kAllowedLoss, DopPoteriS);
  const LayingMethod& laying = kLayingMethods[SposobS.ItemIndex()];
  Trace(quantity::kLayingFactor, Ext(laying.KPonij),
        Origin::FromRow(kLayingTable, SposobS.ItemIndex(), laying.name, ""));
  if (DP > 100) {
    ShowMessage(&TForm2::PrervatS, OshibkaS, messages::kAllowedLoss);
    return;
  }
  OshibkaS.SetVisible(false);
  if (L == 0) {
    PrervatS();
    return;
  }

  const Conductor& metal = ConductorAt(MaterialS.ItemIndex());
  const auto [R0, tks] = StoreConductor(MaterialS);
  const bool threePhase = FazaS.ItemIndex() == kThreePhases;
  bool rez = false;

  // The smallest section whose loss stays strictly below the allowed one and
  // whose derated permissible current is strictly above the load current.
  for (int num = 0; num < kCandidateSections; ++num) {
    // One index serves the section, its parsed numbers and the metal's table of currents, so all
    // three must keep the same order.
    const StandardSection& row = UdelReact[num];
    const SectionReading& read = SectionReadings()[num];
    TraceCandidate(row.section);
    const Real S =
        Store("S", read.area, Origin::FromRow(working::kSectionTable, num, row.section, "мм²"));
    const Real R = Store("R", R0 * L / S * TemperatureFactor(T, tks),
                         Origin::Computed(working::kResistance, working::kResistanceUnit));
    const Real x = Store("x", read.reactance,
                         Origin::FromRow(working::kSectionTable, num, row.section, "Ом/м"));
    const Real X = Store("X", x * L, Origin::Computed(working::kReactance, "Ом"));
    const auto [k, Q] = StoreLineFactors(threePhase, Sin, U, I);
    // U is a divisor below. Returning here leaves the section without a verdict, which a reader of
    // the trace takes as the place where the run stopped.
    if (U * R == 0) {
      PrervatS();
      return;
    }
    const Real Delta =
        Store(quantity::kLoss, (R * P + X * Q) * k / U, Origin::Computed(working::kLossAC, "В"));
    const Real PDelta = StoreLossPercent(U, Delta);
    // The table's current is told before the loss test so that a section
    // refused for its loss shows the current it was not tested for.
    const double tableCurrent = metal.PUE[laying.nomer][num];
    Trace(quantity::kTableCurrent, Ext(tableCurrent),
          Origin::FromCell(metal.rulesTable, kRulesColumns[laying.nomer], row.section, "А"));
    // Equality fails: 11 V lost of 220 V is 5 %, refused when 5 % is allowed.
    if (PDelta >= DP) {
      TraceVerdict(Verdict::FailsLoss);
      continue;
    }
    const Ext permitted = Ext(tableCurrent) * laying.KPonij;
    Trace(quantity::kPermittedCurrent, permitted, Origin::Computed("Iтабл · KPonij", "А"));
    // With 100 A in the table and a factor of 0.75 the cable may carry 75 A, so a load of exactly
    // 75 A is refused.
    if (!(permitted > I)) {
      TraceVerdict(Verdict::FailsCurrent);
      continue;
    }

    const Real UN = StoreLoadVoltage(U, Delta);
    SechenieS.SetText(row.section);
    WriteResults({{PoteriS, Delta}, {PoteriPS, PDelta}, {RActivS, R}, {NaprajenieNS, UN}});
    TraceVerdict(Verdict::Chosen);
    rez = true;
    break;
  }

  if (rez) {
    OshibkaS.SetVisible(false);
  } else {
    // The loop writes results only for a chosen section, so figures of an earlier calculation are
    // still in the fields and are cleared here.
    ShowMessage(&TForm2::PrervatS, OshibkaS, messages::kNoSection);
  }
}

void TForm2::MoshnostSChange(Object* Sender) {
  // Opened before DeriveLoad, so that a handler run started inside it is nested and StaleResults
  // counts one recalculation.
  const TracedRun run(GetTracer(), "MoshnostSChange");
  DeriveLoad(SelectionLoad(), Sender);
}

void TForm2::MoshnostTokSClick(Object* Sender) {
  // The mode changes first, so that the load is derived in the new one.
  SwitchLoadMode(SelectionLoad());
  MoshnostSChange(Sender);
}

void TForm2::FazaSClick(Object* Sender) {
  // Replaces whatever voltage the field held, before the load is derived again.
  NaprajenieS.SetText(PhaseVoltage(FazaS.ItemIndex()));
  MoshnostSChange(Sender);
}

}  // namespace poteri
