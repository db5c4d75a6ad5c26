// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/dc/udel_sopr.h"
#include "calc/decimals.h"
#include "calc/messages.h"
#include "calc/modes.h"
#include "calc/resistance.h"
#include "calc/tform2.h"

namespace poteri {

void TForm2::RaschetDC(Object*) {
  const TracedRun run(GetTracer(), "RaschetDC");
  for (const Field* input :
       {&NaprajenieDC, &TokDC, &DlinaDC, &SechenieDC, &TemperaturaDC, &MoshnostDC}) {
    if (input->Text().empty()) {
      PrervatDC();
      return;
    }
  }
  const Real U = Store("U", Read(NaprajenieDC));
  const Real L = Store("L", Read(DlinaDC));
  const Real S = Store("S", Read(SechenieDC));
  const Real T = Store("T", Read(TemperaturaDC));
  const Real P = Store("P", Read(MoshnostDC));
  const ConductorMaterial& material = UdelSopr[MaterialDC.ItemIndex()];
  TraceRow("UdelSopr", MaterialDC.ItemIndex());
  const Real R0 = Store("R0", Read(material.resistivity));
  const Real tks = Store("tks", Read(material.coefficient));
  if (S == 0) {
    PrervatDC();
    return;
  }

  // One conductor at the working temperature; the line has two.
  const Real R = Store("R", R0 * L / S * TemperatureFactor(T, tks));
  const Real k = Store("k", Ext(2));
  if (U * R == 0) {
    PrervatDC();
    return;
  }
  const Real Delta = Store("Delta", k * R * P / U);
  // The power at which the whole supply voltage would be lost on the line.
  const Real POgr = Store("POgr", U * U / k / R);

  if (POgr >= P) {
    OshibkaDC.SetVisible(false);
    const Real PDelta = Store("PDelta", Ext(100) * Delta / U);
    const Real UN = Store("UN", U - Delta);
    Write(PoteriDC, Delta, kResultDecimals);
    Write(PoteriPDC, PDelta, kResultDecimals);
    Write(RActivDC, R, kResultDecimals);
    Write(NaprajenieNDC, UN, kResultDecimals);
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

  const Real U = Store("U", Read(NaprajenieDC));
  const Real l = Store("l", Read(DlinaDC));
  const Real S = Store("S", Read(SechenieDC));
  const Real T = Store("T", Read(TemperaturaDC));
  const ConductorMaterial& material = UdelSopr[MaterialDC.ItemIndex()];
  TraceRow("UdelSopr", MaterialDC.ItemIndex());
  const Real R0 = Store("R0", Read(material.resistivity));
  const Real tks = Store("tks", Read(material.coefficient));
  if (S == 0) {
    PrervatDC();
    return;
  }
  // Both conductors of the line together.
  const Real Rp = Store("Rp", Ext(2) * R0 * l / S * TemperatureFactor(T, tks));

  // A refusal tests the stored double, so a text below the smallest double
  // is refused like "0" instead of reaching a division.
  if (mode == kByPower) {
    if (MoshnostDC.Text().empty() || Read(MoshnostDC) == 0 || U == 0) {
      PrervatDC();
      TokDC.SetText("");
      Soprotivlenie.SetText("");
      return;
    }
    const Real P = Store("P", Read(MoshnostDC));
    const Real I = Store("I", P / U);
    const Real R = Store("R", U * U / P - Rp);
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
    const Real I = Store("I", Read(TokDC));
    const Real P = Store("P", I * U);
    const Real R = Store("R", U / I - Rp);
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
    const Real R = Store("R", Read(Soprotivlenie));
    const Real I = Store("I", U / (R + Rp));
    const Real P = Store("P", U * U / (R + Rp));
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
    const Real S = Store("S", Read(SechenieDC));
    const Real D = Store("D", Sqrt(S / kPi) * 2);
    Write(DiametrDC, D, kResultDecimals);
  } else {
    if (DiametrDC.Text().empty()) {
      PrervatDC();
      SechenieDC.SetText("");
      return;
    }
    const Real D = Store("D", Read(DiametrDC));
    // The calculation goes on with this section as written, 3 decimals at most.
    const Real S = Store("S", D * D * kPi / 4);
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
