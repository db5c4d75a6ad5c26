// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "calc/dc/udel_sopr.h"
#include "calc/items.h"
#include "calc/tform2.h"

namespace poteri {

namespace {

// Common conductor sections in mm² offered by the section list; any other
// section may be typed.
const std::vector<std::string> kSectionItems = {
    "0,05",  "0,07",  "0,10",  "0,20",  "0,35",  "0,41",  "0,50",  "0,52",  "0,75",  "0,80",
    "1,00",  "1,50",  "1,65",  "2,00",  "2,26",  "2,50",  "4,00",  "4,17",  "6,00",  "6,63",
    "10,00", "10,54", "16,00", "25,00", "35,00", "50,00", "70,00", "95,00", "120,0", "300,0"};

}  // namespace

// Gives the DC fields their starting state, then attaches handlers and key filters. DiametrDC,
// TokDC and Soprotivlenie get no text, because SechenieDCChange and MoshnostDCChange derive theirs
// from the other inputs.
void TForm2::BuildDCTab() {
  MaterialDC.InitItems(ItemsOf(UdelSopr, &ConductorMaterial::name), 0);
  DlinaDC.InitText("100,00");
  // The starting section comes from the text, not from a chosen row; the handlers read the text
  // too, so a typed section works like a listed one.
  SechenieDC.InitItems(kSectionItems, -1).InitText("2,50");
  SD.InitItems({"Расчёт по сечению", "Расчёт по диаметру"}, 0);
  DiametrDC.InitEnabled(false);
  MoshnostDC.InitText("50");
  // The handlers compare the item index with the mode constants, so the order of these items must
  // not change.
  MoshnostTokDC.InitItems({"Расчёт по мощности", "Расчёт по силе тока", "Расчёт по сопротивлению"},
                          0);
  TokDC.InitEnabled(false);
  Soprotivlenie.InitEnabled(false);
  NaprajenieDC.InitText("12");
  TemperaturaDC.InitText("35");
  OshibkaDC.InitLines({"OshibkaDC"});

  // Section and diameter enter the chain one step earlier than the other inputs, because each is
  // derived from the other before the load is.
  Wire({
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
  });
  FilterKeys({&DlinaDC, &SechenieDC, &DiametrDC, &MoshnostDC, &TokDC, &Soprotivlenie, &NaprajenieDC,
              &TemperaturaDC});
}

}  // namespace poteri
