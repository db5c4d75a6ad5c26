// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/selection/selection_tab.h"

namespace poteri {

// Lays out the cable-selection page as a list of elements, each input or result field placed with
// a caption obtained from the field itself, the inputs before the results heading and the error
// memo last.
std::vector<Element> CableSelectionPage() {
  using F = TForm2;
  // Within a group the rows step by 28, and a caption's first number is its field's second plus 3
  // (16 and 13, 44 and 41), so moving a row means changing both. The two losses share the row at
  // 389 and one caption: PoteriS ends at 200 + 89 = 289 and PoteriPS starts at 306, which leaves
  // the gap for the slash. The number after each rectangle runs from 0 to 16 over the page without
  // a repeat.
  return {
      CaptionLabel("Label29", 16, 55, CaptionOf({&F::MaterialS})),
      At(&F::MaterialS, {200, 13, 89, 22}, 0, 8),
      CaptionLabel("Label30", 44, 95, CaptionOf({&F::DlinaS})),
      At(&F::DlinaS, {200, 41, 89, 22}, 1),
      At(&F::MoshnostTokS, {304, 64, 183, 55}, 4),
      CaptionLabel("Label31", 72, 131, CaptionOf({&F::MoshnostS})),
      At(&F::MoshnostS, {200, 69, 89, 22}, 2),
      CaptionLabel("Label32", 100, 72, CaptionOf({&F::TokS})),
      At(&F::TokS, {200, 97, 89, 22}, 3),
      CaptionLabel("Label33", 128, 183, CaptionOf({&F::KMoshnostS})),
      At(&F::KMoshnostS, {200, 125, 89, 22}, 5),
      At(&F::FazaS, {304, 125, 183, 80}, 6),
      CaptionLabel("Label44", 156, 88, CaptionOf({&F::NaprajenieS})),
      At(&F::NaprajenieS, {200, 153, 89, 22}, 13),
      CaptionLabel("Label34", 184, 211, CaptionOf({&F::DopPoteriS})),
      At(&F::DopPoteriS, {228, 181, 61, 22}, 7),
      CaptionLabel("Label35", 212, 140, TemperatureCaption(&F::TemperaturaS)),
      At(&F::TemperaturaS, {200, 209, 89, 22}, 8),
      CaptionLabel("Label36", 240, 149, CaptionOf({&F::SposobS})),
      At(&F::SposobS, {200, 237, 257, 22}, 16, 8),
      ResultHeading("Label37"),
      CaptionLabel("Label38", 308, 123, CaptionOf({&F::SechenieS})),
      At(&F::SechenieS, {200, 305, 89, 22}, 14),
      CaptionLabel("Label42", 336, 165, CaptionOf({&F::RActivS})),
      At(&F::RActivS, {200, 333, 89, 22}, 11),
      CaptionLabel("Label43", 364, 158, CaptionOf({&F::NaprajenieNS})),
      At(&F::NaprajenieNS, {200, 361, 89, 22}, 12),
      CaptionLabel("Label39", 392, 158, CaptionOf({&F::PoteriS, &F::PoteriPS})),
      At(&F::PoteriS, {200, 389, 89, 22}, 9),
      At(&F::PoteriPS, {306, 389, 89, 22}, 10),
      Slash("Label41", 393),
      At(&F::OshibkaS, {kMargin, 425, 478, 36}, 15),
  };
}

}  // namespace poteri
