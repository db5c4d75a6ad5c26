// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/ac/ac_tab.h"

namespace poteri {

// Lays out the AC page as a flat list of elements with fixed coordinates, inputs first, then the
// results and the message memo. Captions are looked up from field pointers, so their wording is
// not repeated here.
std::vector<Element> AlternatingCurrentPage() {
  using F = TForm2;
  // Rows are 28 apart: the input boxes start at 13, 41, 69 and so on, and each caption sits 3
  // lower than its box, at 16, 44, 72. A new row has to shift everything below it by hand. The two
  // losses share one row: the first box ends at 200 + 89 = 289 and the second starts at 306, which
  // leaves 17 for the slash.
  return {
      CaptionLabel("Label1", 16, 55, CaptionOf({&F::MaterialAC})),
      At(&F::MaterialAC, {200, 13, 89, 22}, 3, 8),
      CaptionLabel("Label2", 44, 95, CaptionOf({&F::DlinaAC})),
      At(&F::DlinaAC, {200, 41, 89, 22}, 0),
      CaptionLabel("Label7", 72, 123, CaptionOf({&F::SechenieAC})),
      At(&F::SechenieAC, {200, 69, 89, 22}, 9, 18),
      At(&F::MoshnostTokAC, {304, 92, 183, 55}, 5),
      CaptionLabel("Label4", 100, 131, CaptionOf({&F::MoshnostAC})),
      At(&F::MoshnostAC, {200, 97, 89, 22}, 4),
      CaptionLabel("Label5", 128, 72, CaptionOf({&F::TokAC})),
      At(&F::TokAC, {200, 125, 89, 22}, 11),
      At(&F::FazaAC, {304, 151, 183, 80}, 1),
      CaptionLabel("Label9", 156, 88, CaptionOf({&F::NaprajenieAC})),
      At(&F::NaprajenieAC, {200, 153, 89, 22}, 6),
      CaptionLabel("Label6", 184, 183, CaptionOf({&F::KMoshnostAC})),
      At(&F::KMoshnostAC, {200, 181, 89, 22}, 2),
      CaptionLabel("Label3", 212, 140, TemperatureCaption(&F::TemperaturaAC)),
      At(&F::TemperaturaAC, {200, 209, 89, 22}, 10),
      ResultHeading("Label21"),
      CaptionLabel("Label16", 308, 158, CaptionOf({&F::PoteriAC, &F::PoteriPAC})),
      Slash("Label8", 308),
      At(&F::PoteriAC, {200, 305, 89, 22}, 12),
      At(&F::PoteriPAC, {306, 305, 89, 22}, 13),
      CaptionLabel("Label10", 336, 165, CaptionOf({&F::RActivAC})),
      At(&F::RActivAC, {200, 333, 89, 22}, 7),
      CaptionLabel("Label11", 364, 155, CaptionOf({&F::RMoshnostAC})),
      At(&F::RMoshnostAC, {200, 361, 89, 22}, 8),
      CaptionLabel("Label12", 392, 158, CaptionOf({&F::NaprajenieNAC})),
      At(&F::NaprajenieNAC, {200, 389, 89, 22}, 14),
      At(&F::OshibkaAC, {kMargin, 425, 478, 36}, 15),
  };
}

}  // namespace poteri
