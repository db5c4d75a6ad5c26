// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/decimals.h"
#include "calc/line/line_tables.h"
#include "calc/modes.h"
#include "calc/quantities.h"
#include "calc/tform2.h"

namespace poteri {

// Both tabs start with a 1000 W load given by its power, one phase at its
// preset voltage, cos φ 0,92.
void TForm2::InitLoad(const LoadFields& tab) {
  tab.mode.InitItems(kLoadModeItems, kByPower);
  tab.power.InitText("1000");
  tab.current.InitEnabled(false);
  tab.phases.InitItems(kPhaseItems, 0);
  tab.voltage.InitText(PhaseVoltage(0));
  tab.powerFactor.InitText("0,92");
}

// Fills the derived one of power and current, then runs the tab's
// calculation; a missing input empties the derived field and the results.
void TForm2::DeriveLoad(const LoadFields& tab, Object* Sender) {
  const bool byPower = tab.mode.ItemIndex() == kByPower;
  Field& derived = byPower ? tab.current : tab.power;
  if (tab.voltage.Text().empty() || tab.powerFactor.Text().empty()) {
    (this->*tab.clear)();
    derived.SetText("");
    return;
  }
  const Real U = StoreRead("U", tab.voltage);
  const Real Cos = StoreRead("Cos", tab.powerFactor);
  const bool threePhase = tab.phases.ItemIndex() == kThreePhases;

  if (byPower) {
    if (tab.power.Text().empty()) {
      (this->*tab.clear)();
      derived.SetText("");
      return;
    }
    const Real P = StoreRead("P", tab.power);
    if (U * Cos == 0) {
      (this->*tab.clear)();
      derived.SetText("");
      return;
    }
    const Real I = threePhase ? Store(quantity::kLoadCurrent, P / U / Cos / Sqrt(3),
                                      Origin::Computed("P / U / Cos / √3", "А"))
                              : Store(quantity::kLoadCurrent, P / U / Cos,
                                      Origin::Computed("P / U / Cos", "А"));
    Write(tab.current, I, kDerivedDecimals);
  } else {
    // By current there is no zero test: a zero voltage or power factor gives
    // the power 0, and the calculation decides.
    if (tab.current.Text().empty()) {
      (this->*tab.clear)();
      derived.SetText("");
      return;
    }
    const Real I = StoreRead(quantity::kLoadCurrent, tab.current);
    const Real P =
        threePhase ? Store("P", I * U * Cos * Sqrt(3), Origin::Computed("I · U · Cos · √3", "Вт"))
                   : Store("P", I * U * Cos, Origin::Computed("I · U · Cos", "Вт"));
    Write(tab.power, P, kResultDecimals);
  }
  (this->*tab.calculate)(Sender);
}

// The field that becomes the input keeps the value last derived into it.
void TForm2::SwitchLoadMode(const LoadFields& tab) {
  const bool byPower = tab.mode.ItemIndex() == kByPower;
  tab.power.SetEnabled(byPower);
  tab.current.SetEnabled(!byPower);
}

}  // namespace poteri
