// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/line/line_tables.h"
#include "calc/tform2.h"

namespace poteri {

// Steps of the alternating-current calculation that the AC tab and the cable
// selection take alike.

const std::array<SectionReading, UdelReact.size()>& SectionReadings() {
  static const std::array<SectionReading, UdelReact.size()> readings = [] {
    std::array<SectionReading, UdelReact.size()> read;
    for (std::size_t i = 0; i < UdelReact.size(); ++i)
      read[i] = {Read(UdelReact[i].section), Read(UdelReact[i].reactance)};
    return read;
  }();
  return readings;
}

TForm2::Resistivity TForm2::StoreConductor(const Field& material) const {
  const Conductor& metal = ConductorAt(material.ItemIndex());
  return {Store("R0", Ext(metal.R0), Origin::OfItem(working::kMaterial, metal.name, "Ом·мм²/м")),
          Store("tks", Ext(metal.tks), Origin::OfItem(working::kMaterial, metal.name, "1/°С"))};
}

// A three-phase line counts one conductor at the line voltage; one and two
// phases count both conductors.
TForm2::LineFactors TForm2::StoreLineFactors(bool threePhase, Real Sin, Real U, Real I) const {
  if (threePhase) {
    return {
        Store("k", Ext(1), Origin::Noted(working::kThreePhase)),
        Store("Q", Sqrt(3) * Sin * U * I,
              Origin::Computed(working::kReactivePowerThreePhase, working::kReactivePowerUnit))};
  }
  return {Store("k", Ext(2), Origin::Noted(working::kTwoWires)),
          Store("Q", Sin * U * I,
                Origin::Computed(working::kReactivePower, working::kReactivePowerUnit))};
}

}  // namespace poteri
