// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/dc/dc_tab.h"

namespace poteri {

// Builds the direct-current page as a list of elements, pairing captions with field widgets placed
// by pixel position. Caption texts come from the labels in the tab descriptions, so a field
// without a label there makes LabelOf throw while the page is built. Inputs stand above the
// heading and results below it.
std::vector<Element> DirectCurrentPage() {
  using F = TForm2;
  // Rows step by 28 pixels, and a caption sits 3 below the top of its field, as 16 against 13. Tab
  // numbers run 0 to 15 without repeats and do not follow the list order: DlinaDC is 0, MaterialDC
  // 1.
  return {
      CaptionLabel("Label13", 16, 55, CaptionOf({&F::MaterialDC})),
      At(&F::MaterialDC, {200, 13, 145, 22}, 1, 37),
      CaptionLabel("Label17", 44, 95, CaptionOf({&F::DlinaDC})),
      At(&F::DlinaDC, {200, 41, 89, 22}, 0),
      At(&F::SD, {304, 64, 183, 55}, 14),
      CaptionLabel("Label22", 72, 123, CaptionOf({&F::SechenieDC})),
      At(&F::SechenieDC, {200, 69, 89, 22}, 12, 29),
      CaptionLabel("Label15", 100, 73, CaptionOf({&F::DiametrDC})),
      At(&F::DiametrDC, {200, 97, 89, 22}, 13),
      At(&F::MoshnostTokDC, {304, 123, 183, 80}, 3),
      CaptionLabel("Label19", 128, 131, CaptionOf({&F::MoshnostDC})),
      At(&F::MoshnostDC, {200, 125, 89, 22}, 2),
      CaptionLabel("Label20", 156, 72, CaptionOf({&F::TokDC})),
      At(&F::TokDC, {200, 153, 89, 22}, 7),
      CaptionLabel("Label28", 184, 167, CaptionOf({&F::Soprotivlenie})),
      At(&F::Soprotivlenie, {200, 181, 89, 22}, 15),
      CaptionLabel("Label23", 212, 88, CaptionOf({&F::NaprajenieDC})),
      At(&F::NaprajenieDC, {200, 209, 89, 22}, 4),
      CaptionLabel("Label18", 240, 140, TemperatureCaption(&F::TemperaturaDC)),
      At(&F::TemperaturaDC, {200, 237, 89, 22}, 6),
      ResultHeading("Label27"),
      CaptionLabel("Label24", 308, 158, CaptionOf({&F::PoteriDC, &F::PoteriPDC})),
      Slash("Label25", 308),
      At(&F::PoteriDC, {200, 305, 89, 22}, 8),
      At(&F::PoteriPDC, {306, 305, 89, 22}, 9),
      CaptionLabel("Label14", 336, 165, CaptionOf({&F::RActivDC})),
      At(&F::RActivDC, {200, 333, 89, 22}, 5),
      CaptionLabel("Label26", 364, 158, CaptionOf({&F::NaprajenieNDC})),
      At(&F::NaprajenieNDC, {200, 361, 89, 22}, 10),
      At(&F::OshibkaDC, {kMargin, 425, 478, 33}, 11),
  };
}

}  // namespace poteri
