// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/tform2.h"

namespace poteri {

TForm2::TForm2() {
  // Every field takes its initial state before any handler is attached, so
  // building the form runs nothing.
  BuildDCTab();
  BuildACTab();
  BuildSelectionTab();
  Label40.InitText(kMakerCredit);
  WireEvents();
}

void TForm2::WireEvents() {
  using Handler = void (TForm2::*)(Object*);
  const struct {
    Field& field;
    Handler handler;
  } wiring[] = {
      {Label40, &TForm2::BitBtn1Click},
      {MaterialDC, &TForm2::MoshnostDCChange},
      {DlinaDC, &TForm2::MoshnostDCChange},
      {MoshnostDC, &TForm2::MoshnostDCChange},
      {TokDC, &TForm2::MoshnostDCChange},
      {Soprotivlenie, &TForm2::MoshnostDCChange},
      {NaprajenieDC, &TForm2::MoshnostDCChange},
      {TemperaturaDC, &TForm2::MoshnostDCChange},
      {SechenieDC, &TForm2::SechenieDCChange},
      {DiametrDC, &TForm2::SechenieDCChange},
      {SD, &TForm2::SDClick},
      {MoshnostTokDC, &TForm2::MoshnostTokDCClick},
      {MaterialAC, &TForm2::RaschetAC},
      {DlinaAC, &TForm2::RaschetAC},
      {SechenieAC, &TForm2::RaschetAC},
      {TemperaturaAC, &TForm2::RaschetAC},
      {MoshnostAC, &TForm2::MoshnostACChange},
      {TokAC, &TForm2::MoshnostACChange},
      {NaprajenieAC, &TForm2::MoshnostACChange},
      {KMoshnostAC, &TForm2::MoshnostACChange},
      {MoshnostTokAC, &TForm2::MoshnostTokACClick},
      {FazaAC, &TForm2::FazaACClick},
      {MaterialS, &TForm2::RaschetS},
      {DlinaS, &TForm2::RaschetS},
      {DopPoteriS, &TForm2::RaschetS},
      {TemperaturaS, &TForm2::RaschetS},
      {SposobS, &TForm2::RaschetS},
      {MoshnostS, &TForm2::MoshnostSChange},
      {TokS, &TForm2::MoshnostSChange},
      {KMoshnostS, &TForm2::MoshnostSChange},
      {NaprajenieS, &TForm2::MoshnostSChange},
      {MoshnostTokS, &TForm2::MoshnostTokSClick},
      {FazaS, &TForm2::FazaSClick},
  };
  for (const auto& [field, handler] : wiring) {
    field.OnEvent([this, handler = handler](Object* sender) { (this->*handler)(sender); });
  }

  // The numeric fields that take typed characters through the key filter.
  for (Field* field :
       {&DlinaDC,      &SechenieDC,    &DiametrDC,     &MoshnostDC,  &TokDC,      &Soprotivlenie,
        &NaprajenieDC, &TemperaturaDC, &DlinaAC,       &SechenieAC,  &MoshnostAC, &TokAC,
        &NaprajenieAC, &KMoshnostAC,   &TemperaturaAC, &DlinaS,      &MoshnostS,  &TokS,
        &KMoshnostS,   &NaprajenieS,   &DopPoteriS,    &TemperaturaS}) {
    field->OnKeyPress([this](Object* sender, char32_t& key) { KeyPress(sender, key); });
  }

  OnActivate([this](Object* sender) { FormActivate(sender); });
}

// The first calculation of all three tabs, when the window first takes the
// focus.
void TForm2::FormActivate(Object*) {
  SechenieDCChange(this);
  MoshnostACChange(this);
  MoshnostSChange(this);
}

}  // namespace poteri
