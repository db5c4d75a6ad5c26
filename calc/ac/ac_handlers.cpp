#include "ac_tables.h"
#include "tform2.h"

namespace poteri {

namespace {

constexpr int kByPower = 0;

constexpr std::string_view kPowerFactorMessage = "Коэффициент мощности не может быть больше 1";
constexpr std::string_view kNoReactanceMessage =
    "Для данного сечения в программе нет данных по удельному реактивному сопротивлению";
constexpr std::string_view kPowerLimitMessage =
    "Максимальная мощность в данном случае, с учётом сопротивления кабеля не может превышать ";

}  // namespace

void TForm2::RaschetAC(Object*) {
  const TracedRun run(GetTracer(), "RaschetAC");
  for (const Field* input : {&NaprajenieAC, &KMoshnostAC, &TokAC, &DlinaAC, &SechenieAC,
                             &TemperaturaAC, &MoshnostAC}) {
    if (input->Text().empty()) {
      Prervat();
      return;
    }
  }
  const Real U = Read(NaprajenieAC);
  Trace("U", U);
  const Real Cos = Read(KMoshnostAC);
  Trace("Cos", Cos);
  if (Cos > 1) {
    ShowMessage(&TForm2::Prervat, OshibkaAC, kPowerFactorMessage);
    return;
  }
  OshibkaAC.SetVisible(false);
  const Real Sin = Sqrt(1 - Cos * Cos);
  Trace("Sin", Sin);

  const Real I = Read(TokAC);
  Trace("I", I);
  const Real L = Read(DlinaAC);
  Trace("L", L);
  const Real S = Read(SechenieAC);
  Trace("S", S);
  const Real T = Read(TemperaturaAC);
  Trace("T", T);
  const Real P = Read(MoshnostAC);
  Trace("P", P);
  const Conductor& metal = ConductorAt(MaterialAC.ItemIndex());
  const Real R0 = Ext(metal.R0);
  Trace("R0", R0);
  const Real tks = Ext(metal.tks);
  Trace("tks", tks);
  if (S * L == 0) {
    Prervat();
    return;
  }

  const Real R = R0 * L / S * ((T - 20) * tks + 1);
  Trace("R", R);
  TraceRow("UdelReact", SechenieAC.ItemIndex());
  const Real X = ReadNumber(UdelReact[SechenieAC.ItemIndex()].reactance) * L;
  Trace("X", X);
  if (X == 0) {
    ShowMessage(&TForm2::Prervat, OshibkaAC, kNoReactanceMessage);
    return;
  }
  OshibkaAC.SetVisible(false);

  // A three-phase line counts one conductor at the line voltage; one and two
  // phases count both conductors.
  const bool threePhase = FazaAC.ItemIndex() == kThreePhases;
  const Real k = threePhase ? Ext(1) : Ext(2);
  Trace("k", k);
  const Real Q = threePhase ? Sqrt(3) * Sin * U * I : Sin * U * I;
  Trace("Q", Q);
  if (U * R == 0) {
    Prervat();
    return;
  }
  const Real Delta = (R * P + X * Q) * k / U;
  Trace("Delta", Delta);
  // The largest power whose loss does not exceed the supply voltage.
  const Real POgr = (U * U / k - X * Q) / R;
  Trace("POgr", POgr);
  if (!(P <= POgr)) {
    ShowPowerLimit(&TForm2::Prervat, OshibkaAC, kPowerLimitMessage, POgr);
    return;
  }

  OshibkaAC.SetVisible(false);
  const Real PDelta = Ext(100) * Delta / U;
  Trace("PDelta", PDelta);
  const Real UN = U - Delta;
  Trace("UN", UN);
  Write(PoteriAC, Delta, 3);
  Write(PoteriPAC, PDelta, 3);
  Write(RActivAC, R, 3);
  Write(RMoshnostAC, Q, 3);
  Write(NaprajenieNAC, UN, 3);
}

void TForm2::MoshnostACChange(Object* Sender) {
  const TracedRun run(GetTracer(), "MoshnostACChange");
  const bool byPower = MoshnostTokAC.ItemIndex() == kByPower;
  if (NaprajenieAC.Text().empty() || KMoshnostAC.Text().empty()) {
    Prervat();
    (byPower ? TokAC : MoshnostAC).SetText("");
    return;
  }
  const Real U = Read(NaprajenieAC);
  Trace("U", U);
  const Real Cos = Read(KMoshnostAC);
  Trace("Cos", Cos);
  const bool threePhase = FazaAC.ItemIndex() == kThreePhases;

  if (byPower) {
    if (MoshnostAC.Text().empty()) {
      Prervat();
      TokAC.SetText("");
      return;
    }
    const Real P = Read(MoshnostAC);
    Trace("P", P);
    if (U * Cos == 0) {
      Prervat();
      TokAC.SetText("");
      return;
    }
    const Real I = threePhase ? P / U / Cos / Sqrt(3) : P / U / Cos;
    Trace("I", I);
    Write(TokAC, I, 5);
  } else {
    if (TokAC.Text().empty()) {
      Prervat();
      MoshnostAC.SetText("");
      return;
    }
    const Real I = Read(TokAC);
    Trace("I", I);
    const Real P = threePhase ? I * U * Cos * Sqrt(3) : I * U * Cos;
    Trace("P", P);
    Write(MoshnostAC, P, 3);
  }
  RaschetAC(Sender);
}

void TForm2::MoshnostTokACClick(Object* Sender) {
  const bool byPower = MoshnostTokAC.ItemIndex() == kByPower;
  MoshnostAC.SetEnabled(byPower);
  TokAC.SetEnabled(!byPower);
  MoshnostACChange(Sender);
}

void TForm2::FazaACClick(Object* Sender) {
  NaprajenieAC.SetText(PhaseVoltage(FazaAC.ItemIndex()));
  MoshnostACChange(Sender);
}

}  // namespace poteri
