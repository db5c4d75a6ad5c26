// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/dc/udel_sopr.h"
#include "calc/decimals.h"
#include "calc/messages.h"
#include "calc/modes.h"
#include "calc/quantities.h"
#include "calc/resistance.h"
#include "calc/tform2.h"

namespace poteri {

namespace {

// The resistivity cells read like typed texts, doubles before use, once for
// every calculation.
struct MaterialReading {
  Real resistivity;
  Real coefficient;
};

const std::array<MaterialReading, UdelSopr.size()>& MaterialReadings() {
  static const std::array<MaterialReading, UdelSopr.size()> readings = [] {
    std::array<MaterialReading, UdelSopr.size()> read;
    for (std::size_t i = 0; i < UdelSopr.size(); ++i)
      read[i] = {Read(UdelSopr[i].resistivity), Read(UdelSopr[i].coefficient)};
    return read;
  }();
  return readings;
}

}  // namespace

TForm2::Resistivity TForm2::StoreMaterialDC() const {
  const int row = MaterialDC.ItemIndex();
  const ConductorMaterial& material = UdelSopr[row];
  const MaterialReading& read = MaterialReadings()[row];
  return {Store("R0", read.resistivity,
                Origin::FromRow(kResistivityTable, row, material.name, "Ом·мм²/м")),
          Store("tks", read.coefficient,
                Origin::FromRow(kResistivityTable, row, material.name, "1/°С"))};
}

void TForm2::PrervatDC() {
  PoteriDC.SetText("");
  PoteriPDC.SetText("");
  RActivDC.SetText("");
  NaprajenieNDC.SetText("");
  OshibkaDC.SetVisible(false);
}

void TForm2::RaschetDC(Object*) {
  const TracedRun run(GetTracer(), "RaschetDC");
  if (AnyEmpty({&NaprajenieDC, &TokDC, &DlinaDC, &SechenieDC, &TemperaturaDC, &MoshnostDC})) {
    PrervatDC();
    return;
  }
  const Real U = StoreRead("U", NaprajenieDC);
  const Real L = StoreRead("L", DlinaDC);
  const Real S = StoreRead("S", SechenieDC);
  const Real T = StoreRead("T", TemperaturaDC);
  const Real P = StoreRead("P", MoshnostDC);
  const auto [R0, tks] = StoreMaterialDC();
  if (S == 0) {
    PrervatDC();
    return;
  }

  // One conductor at the working temperature; the line has two.
  const Real R = Store("R", R0 * L / S * TemperatureFactor(T, tks),
                       Origin::Computed(working::kResistance, working::kResistanceUnit));
  const Real k = Store("k", Ext(2), Origin::Noted(working::kTwoWires));
  if (U * R == 0) {
    PrervatDC();
    return;
  }
  const Real Delta = Store(quantity::kLoss, k * R * P / U, Origin::Computed("k · R · P / U", "В"));
  // The power at which the whole supply voltage would be lost on the line.
  const Real POgr = Store("POgr", U * U / k / R, Origin::Computed("U · U / k / R", "Вт"));

  if (POgr >= P) {
    OshibkaDC.SetVisible(false);
    const Real PDelta = StoreLossPercent(U, Delta);
    const Real UN = StoreLoadVoltage(U, Delta);
    WriteResults({{PoteriDC, Delta}, {PoteriPDC, PDelta}, {RActivDC, R}, {NaprajenieNDC, UN}});
  } else {
    ShowPowerLimit(&TForm2::PrervatDC, OshibkaDC, messages::kPowerLimitDC, POgr);
  }
}

void TForm2::MoshnostDCChange(Object* Sender) {
  const TracedRun run(GetTracer(), "MoshnostDCChange");
  const int mode = MoshnostTokDC.ItemIndex();

  if (NaprajenieDC.Text().empty()) {
    PrervatDC();
    if (mode == kByPower) {
      TokDC.SetText("");
      Soprotivlenie.SetText("");
    } else if (mode == kByCurrent) {
      MoshnostDC.SetText("");
      Soprotivlenie.SetText("");
    } else {
      TokDC.SetText("");
      MoshnostDC.SetText("");
    }
    return;
  }

  // The derived current or power of modes 0 and 1 does not depend on the line
  // and keeps its text; the load resistance does.
  if (DlinaDC.Text().empty() || TemperaturaDC.Text().empty() || SechenieDC.Text().empty()) {
    PrervatDC();
    if (mode == kByResistance) {
      TokDC.SetText("");
      MoshnostDC.SetText("");
    } else {
      Soprotivlenie.SetText("");
    }
    return;
  }

  const Real U = StoreRead("U", NaprajenieDC);
  const Real l = StoreRead("l", DlinaDC);
  const Real S = StoreRead("S", SechenieDC);
  const Real T = StoreRead("T", TemperaturaDC);
  const auto [R0, tks] = StoreMaterialDC();
  if (S == 0) {
    PrervatDC();
    return;
  }
  // Both conductors of the line together.
  const Real Rp = Store("Rp", Ext(2) * R0 * l / S * TemperatureFactor(T, tks),
                        Origin::Computed("2 · R0 · l / S · ((T − 20) · tks + 1)", "Ом"));

  // A refusal tests the stored double, so a text below the smallest double
  // is refused like "0" instead of reaching a division.
  if (mode == kByPower) {
    if (MoshnostDC.Text().empty() || Read(MoshnostDC) == 0 || U == 0) {
      PrervatDC();
      TokDC.SetText("");
      Soprotivlenie.SetText("");
      return;
    }
    const Real P = StoreRead("P", MoshnostDC);
    const Real I = Store(quantity::kLoadCurrent, P / U, Origin::Computed("P / U", "А"));
    const Real R = Store("R", U * U / P - Rp, Origin::Computed("U · U / P − Rp", "Ом"));
    Write(TokDC, I, kDerivedDecimals);
    // A negative load resistance means the power is beyond what the line can
    // pass; the calculation then shows the limit.
    if (R >= 0) {
      Write(Soprotivlenie, R, kDerivedDecimals);
    } else {
      Soprotivlenie.SetText("");
    }
  } else if (mode == kByCurrent) {
    if (TokDC.Text().empty() || Read(TokDC) == 0 || U == 0) {
      PrervatDC();
      MoshnostDC.SetText("");
      Soprotivlenie.SetText("");
      return;
    }
    const Real I = StoreRead(quantity::kLoadCurrent, TokDC);
    const Real P = Store("P", I * U, Origin::Computed("I · U", "Вт"));
    const Real R = Store("R", U / I - Rp, Origin::Computed("U / I − Rp", "Ом"));
    Write(MoshnostDC, P, kResultDecimals);
    if (R >= 0) {
      Write(Soprotivlenie, R, kDerivedDecimals);
    } else {
      Soprotivlenie.SetText("");
    }
  } else {
    if (Soprotivlenie.Text().empty() || Read(Soprotivlenie) == 0 || U == 0) {
      PrervatDC();
      MoshnostDC.SetText("");
      TokDC.SetText("");
      return;
    }
    const Real R = StoreRead("R", Soprotivlenie);
    const Real I =
        Store(quantity::kLoadCurrent, U / (R + Rp), Origin::Computed("U / (R + Rp)", "А"));
    const Real P = Store("P", U * U / (R + Rp), Origin::Computed("U · U / (R + Rp)", "Вт"));
    Write(MoshnostDC, P, kResultDecimals);
    Write(TokDC, I, kDerivedDecimals);
  }

  RaschetDC(Sender);
}

void TForm2::SechenieDCChange(Object* Sender) {
  const TracedRun run(GetTracer(), "SechenieDCChange");
  if (SD.ItemIndex() == kBySection) {
    if (SechenieDC.Text().empty()) {
      PrervatDC();
      DiametrDC.SetText("");
      return;
    }
    const Real S = StoreRead("S", SechenieDC);
    const Real D = Store("D", Sqrt(S / kPi) * 2, Origin::Computed("√(S / π) · 2", "мм"));
    Write(DiametrDC, D, kResultDecimals);
  } else {
    if (DiametrDC.Text().empty()) {
      PrervatDC();
      SechenieDC.SetText("");
      return;
    }
    const Real D = StoreRead("D", DiametrDC);
    // The calculation goes on with this section as written, 3 decimals at most.
    const Real S = Store("S", D * D * kPi / 4, Origin::Computed("D · D · π / 4", "мм²"));
    Write(SechenieDC, S, kResultDecimals);
  }
  MoshnostDCChange(Sender);
  RaschetDC(Sender);
}

void TForm2::SDClick(Object* Sender) {
  const bool bySection = SD.ItemIndex() == kBySection;
  SechenieDC.SetEnabled(bySection);
  DiametrDC.SetEnabled(!bySection);
  SechenieDCChange(Sender);
}

void TForm2::MoshnostTokDCClick(Object* Sender) {
  // The field that becomes the input starts from the value last derived into it.
  const int mode = MoshnostTokDC.ItemIndex();
  MoshnostDC.SetEnabled(mode == kByPower);
  TokDC.SetEnabled(mode == kByCurrent);
  Soprotivlenie.SetEnabled(mode == kByResistance);
  MoshnostDCChange(Sender);
}

}  // namespace poteri
