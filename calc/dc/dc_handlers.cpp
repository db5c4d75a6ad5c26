#include "tform2.h"
#include "udel_sopr.h"

namespace poteri {

namespace {

// How the load is given on the DC tab.
enum LoadMode { kByPower = 0, kByCurrent = 1, kByResistance = 2 };
// How the conductor is given.
enum ConductorMode { kBySection = 0, kByDiameter = 1 };

constexpr std::string_view kPowerLimitMessage =
    "Максимальная мощность, в данном случае, с учётом сопротивления кабеля не может "
    "превышать ";

}  // namespace

void TForm2::RaschetDC(Object*) {
  const TracedRun run(GetTracer(), "RaschetDC");
  for (const Field* input :
       {&NaprajenieDC, &TokDC, &DlinaDC, &SechenieDC, &TemperaturaDC, &MoshnostDC}) {
    if (input->Text().empty()) {
      PrervatDC();
      return;
    }
  }
  const Real U = Read(NaprajenieDC);
  Trace("U", U);
  const Real L = Read(DlinaDC);
  Trace("L", L);
  const Real S = Read(SechenieDC);
  Trace("S", S);
  const Real T = Read(TemperaturaDC);
  Trace("T", T);
  const Real P = Read(MoshnostDC);
  Trace("P", P);
  const ConductorMaterial& material = UdelSopr[MaterialDC.ItemIndex()];
  TraceRow("UdelSopr", MaterialDC.ItemIndex());
  const Real R0 = Read(material.resistivity);
  Trace("R0", R0);
  const Real tks = Read(material.coefficient);
  Trace("tks", tks);
  if (S == 0) {
    PrervatDC();
    return;
  }

  // One conductor at the working temperature; the line has two.
  const Real R = R0 * L / S * ((T - 20) * tks + 1);
  Trace("R", R);
  const Real k = Ext(2);
  Trace("k", k);
  if (U * R == 0) {
    PrervatDC();
    return;
  }
  const Real Delta = k * R * P / U;
  Trace("Delta", Delta);
  // The power at which the whole supply voltage would be lost on the line.
  const Real POgr = U * U / k / R;
  Trace("POgr", POgr);

  if (POgr >= P) {
    OshibkaDC.SetVisible(false);
    const Real PDelta = Ext(100) * Delta / U;
    Trace("PDelta", PDelta);
    const Real UN = U - Delta;
    Trace("UN", UN);
    Write(PoteriDC, Delta, 3);
    Write(PoteriPDC, PDelta, 3);
    Write(RActivDC, R, 3);
    Write(NaprajenieNDC, UN, 3);
  } else {
    ShowPowerLimit(&TForm2::PrervatDC, OshibkaDC, kPowerLimitMessage, POgr);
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

  const Real U = Read(NaprajenieDC);
  Trace("U", U);
  const Real l = Read(DlinaDC);
  Trace("l", l);
  const Real S = Read(SechenieDC);
  Trace("S", S);
  const Real T = Read(TemperaturaDC);
  Trace("T", T);
  const ConductorMaterial& material = UdelSopr[MaterialDC.ItemIndex()];
  TraceRow("UdelSopr", MaterialDC.ItemIndex());
  const Real R0 = Read(material.resistivity);
  Trace("R0", R0);
  const Real tks = Read(material.coefficient);
  Trace("tks", tks);
  if (S == 0) {
    PrervatDC();
    return;
  }
  // Both conductors of the line together.
  const Real Rp = Ext(2) * R0 * l / S * ((T - 20) * tks + 1);
  Trace("Rp", Rp);

  if (mode == kByPower) {
    if (MoshnostDC.Text().empty() || ReadNumber(MoshnostDC.Text()) == 0 || U == 0) {
      PrervatDC();
      TokDC.SetText("");
      Soprotivlenie.SetText("");
      return;
    }
    const Real P = Read(MoshnostDC);
    Trace("P", P);
    const Real I = P / U;
    Trace("I", I);
    const Real R = U * U / P - Rp;
    Trace("R", R);
    Write(TokDC, I, 5);
    // A negative load resistance means the power is beyond what the line can
    // pass; the calculation then shows the limit.
    if (R >= 0) {
      Write(Soprotivlenie, R, 5);
    } else {
      Soprotivlenie.SetText("");
    }
  } else if (mode == kByCurrent) {
    if (TokDC.Text().empty() || ReadNumber(TokDC.Text()) == 0 || U == 0) {
      PrervatDC();
      MoshnostDC.SetText("");
      Soprotivlenie.SetText("");
      return;
    }
    const Real I = Read(TokDC);
    Trace("I", I);
    const Real P = I * U;
    Trace("P", P);
    const Real R = U / I - Rp;
    Trace("R", R);
    Write(MoshnostDC, P, 3);
    if (R >= 0) {
      Write(Soprotivlenie, R, 5);
    } else {
      Soprotivlenie.SetText("");
    }
  } else {
    if (Soprotivlenie.Text().empty() || ReadNumber(Soprotivlenie.Text()) == 0 || U == 0) {
      PrervatDC();
      MoshnostDC.SetText("");
      TokDC.SetText("");
      return;
    }
    const Real R = Read(Soprotivlenie);
    Trace("R", R);
    const Real I = U / (R + Rp);
    Trace("I", I);
    const Real P = U * U / (R + Rp);
    Trace("P", P);
    Write(MoshnostDC, P, 3);
    Write(TokDC, I, 5);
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
    const Real S = Read(SechenieDC);
    Trace("S", S);
    const Real D = Sqrt(S / kPi) * 2;
    Trace("D", D);
    Write(DiametrDC, D, 3);
  } else {
    if (DiametrDC.Text().empty()) {
      PrervatDC();
      SechenieDC.SetText("");
      return;
    }
    const Real D = Read(DiametrDC);
    Trace("D", D);
    // The calculation goes on with this section as written, 3 decimals at most.
    const Real S = D * D * kPi / 4;
    Trace("S", S);
    Write(SechenieDC, S, 3);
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
