#include "ac_tables.h"
#include "pue.h"
#include "tform2.h"

namespace poteri {

namespace {

constexpr int kByPower = 0;

constexpr std::string_view kPowerFactorMessage = "Коэффициент мощности не может быть больше 1";
constexpr std::string_view kAllowedLossMessage =
    "Допустимые потери напряжения не могут быть более 100%";
constexpr std::string_view kNoSectionMessage = "Необходимо сечение кабеля более 120 кв.мм";

}  // namespace

void TForm2::RaschetS(Object*) {
  const TracedRun run(GetTracer(), "RaschetS");
  for (const Field* input : {&NaprajenieS, &KMoshnostS, &TokS, &DlinaS, &TemperaturaS,
                             &MoshnostS, &DopPoteriS}) {
    if (input->Text().empty()) {
      PrervatS();
      return;
    }
  }
  const Real U = Read(NaprajenieS);
  Trace("U", U);
  const Real Cos = Read(KMoshnostS);
  Trace("Cos", Cos);
  if (Cos > 1) {
    ShowMessage(&TForm2::PrervatS, OshibkaS, kPowerFactorMessage);
    return;
  }
  OshibkaS.SetVisible(false);
  const Real Sin = Sqrt(1 - Cos * Cos);
  Trace("Sin", Sin);

  const Real I = Read(TokS);
  Trace("I", I);
  const Real L = Read(DlinaS);
  Trace("L", L);
  const Real T = Read(TemperaturaS);
  Trace("T", T);
  const Real P = Read(MoshnostS);
  Trace("P", P);
  const Real DP = Read(DopPoteriS);
  Trace("DP", DP);
  const LayingMethod& laying = kLayingMethods[SposobS.ItemIndex()];
  TraceRow("kLayingMethods", SposobS.ItemIndex());
  if (DP > 100) {
    ShowMessage(&TForm2::PrervatS, OshibkaS, kAllowedLossMessage);
    return;
  }
  OshibkaS.SetVisible(false);
  if (L == 0) {
    PrervatS();
    return;
  }

  const int material = MaterialS.ItemIndex();
  const Conductor& metal = ConductorAt(material);
  const Real R0 = Ext(metal.R0);
  Trace("R0", R0);
  const Real tks = Ext(metal.tks);
  Trace("tks", tks);
  const bool threePhase = FazaS.ItemIndex() == kThreePhases;
  bool rez = false;

  // The smallest section whose loss stays strictly below the allowed one and
  // whose derated permissible current is strictly above the load current.
  for (int num = 0; num < kCandidateSections; ++num) {
    const StandardSection& row = UdelReact[num];
    TraceRow("UdelReact", num);
    const Real S = Read(row.section);
    Trace("S", S);
    const Real R = R0 * L / S * ((T - 20) * tks + 1);
    Trace("R", R);
    const Real X = ReadNumber(row.reactance) * L;
    Trace("X", X);
    const Real k = threePhase ? Ext(1) : Ext(2);
    Trace("k", k);
    const Real Q = threePhase ? Sqrt(3) * Sin * U * I : Sin * U * I;
    Trace("Q", Q);
    if (U * R == 0) {
      PrervatS();
      return;
    }
    const Real Delta = (R * P + X * Q) * k / U;
    Trace("Delta", Delta);
    const Real PDelta = Ext(100) * Delta / U;
    Trace("PDelta", PDelta);
    if (PDelta >= DP) continue;
    const Ext permitted = Ext(PUE[material][laying.nomer][num]) * laying.KPonij;
    Trace("permitted", permitted);
    if (!(permitted > I)) continue;

    const Real UN = U - Delta;
    Trace("UN", UN);
    SechenieS.SetText(row.section);
    Write(PoteriS, Delta, 3);
    Write(PoteriPS, PDelta, 3);
    Write(RActivS, R, 3);
    Write(NaprajenieNS, UN, 3);
    rez = true;
    break;
  }

  if (rez) {
    OshibkaS.SetVisible(false);
  } else {
    ShowMessage(&TForm2::PrervatS, OshibkaS, kNoSectionMessage);
  }
}

void TForm2::MoshnostSChange(Object* Sender) {
  const TracedRun run(GetTracer(), "MoshnostSChange");
  const bool byPower = MoshnostTokS.ItemIndex() == kByPower;
  if (NaprajenieS.Text().empty() || KMoshnostS.Text().empty()) {
    PrervatS();
    (byPower ? TokS : MoshnostS).SetText("");
    return;
  }
  const Real U = Read(NaprajenieS);
  Trace("U", U);
  const Real Cos = Read(KMoshnostS);
  Trace("Cos", Cos);
  const bool threePhase = FazaS.ItemIndex() == kThreePhases;

  if (byPower) {
    if (MoshnostS.Text().empty()) {
      PrervatS();
      TokS.SetText("");
      return;
    }
    const Real P = Read(MoshnostS);
    Trace("P", P);
    if (U * Cos == 0) {
      PrervatS();
      TokS.SetText("");
      return;
    }
    const Real I = threePhase ? P / U / Cos / Sqrt(3) : P / U / Cos;
    Trace("I", I);
    Write(TokS, I, 5);
  } else {
    if (TokS.Text().empty()) {
      PrervatS();
      MoshnostS.SetText("");
      return;
    }
    const Real I = Read(TokS);
    Trace("I", I);
    const Real P = threePhase ? I * U * Cos * Sqrt(3) : I * U * Cos;
    Trace("P", P);
    Write(MoshnostS, P, 3);
  }
  RaschetS(Sender);
}

void TForm2::MoshnostTokSClick(Object* Sender) {
  const bool byPower = MoshnostTokS.ItemIndex() == kByPower;
  MoshnostS.SetEnabled(byPower);
  TokS.SetEnabled(!byPower);
  MoshnostSChange(Sender);
}

void TForm2::FazaSClick(Object* Sender) {
  NaprajenieS.SetText(PhaseVoltage(FazaS.ItemIndex()));
  MoshnostSChange(Sender);
}

}  // namespace poteri
