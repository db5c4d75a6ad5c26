// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/common_options.h"
#include "calc/dc/dc_tab.h"

namespace poteri {

using enum ValueKind;
using enum Action;

// Describes the DC tab as one table of data: its command-line options, the steps that enter them,
// captions, named outputs, labels and handlers. Fields are named by pointers to members of TForm2,
// so nothing here belongs to a particular form. BuildDCTab is the function that sets up the tab,
// and recalculation enters at SechenieDCChange, the first of the listed handlers, rather than at
// the load handler as on the AC tab. The conductor and the load can each be stated in more than
// one way, so their fields serve both as inputs and as derived values.
Tab DirectCurrentTab() {
  // The pair numbers group alternatives: 1 joins section and diameter, 2 joins power, current and
  // resistance, and 0 marks an option that stands alone. An alternative that needs a mode has two
  // steps under its option's name, the mode first: for a diameter, SD is set to kByDiameter before
  // DiametrDC is entered, and for a resistance, MoshnostTokDC is set to kByResistance before
  // Soprotivlenie. Fields of both groups also stand in derived and outputs, since whichever was
  // not given is worked out from the one that was. The section is free text here, not a choice
  // from the standard list as on the AC tab.
  return {
      .command = "dc",
      .title = "Постоянный ток",
      .page = "DC",
      .screenshot = "dc.png",
      .summary = "Voltage loss on a two-wire DC line",
      // name, value, field, help, pair
      .options =
          {
              For(kMaterial, &TForm2::MaterialDC),
              For(kLength, &TForm2::DlinaDC),
              {"section", Text, &TForm2::SechenieDC, "cross-section of one conductor, mm²", 1},
              {"diameter", Text, &TForm2::DiametrDC,
               "conductor diameter, mm, instead of the section", 1},
              For(kPower, &TForm2::MoshnostDC, 2),
              For(kCurrent, &TForm2::TokDC, 2),
              {"resistance", Text, &TForm2::Soprotivlenie,
               "load resistance, Ω, instead of the power", 2},
              For(kVoltage, &TForm2::NaprajenieDC),
              For(kTemperature, &TForm2::TemperaturaDC),
          },
      .steps =
          {
              {Choose, &TForm2::MaterialDC, "material"},
              {Enter, &TForm2::DlinaDC, "length"},
              {Enter, &TForm2::SechenieDC, "section"},
              {Choose, &TForm2::SD, "diameter", kByDiameter},
              {Enter, &TForm2::DiametrDC, "diameter"},
              {Enter, &TForm2::MoshnostDC, "power"},
              {Choose, &TForm2::MoshnostTokDC, "current", kByCurrent},
              {Choose, &TForm2::MoshnostTokDC, "resistance", kByResistance},
              {Enter, &TForm2::TokDC, "current"},
              {Enter, &TForm2::Soprotivlenie, "resistance"},
              {Enter, &TForm2::NaprajenieDC, "voltage"},
              {Enter, &TForm2::TemperaturaDC, "temperature"},
          },
      .fields = {&TForm2::MaterialDC, &TForm2::DlinaDC, &TForm2::SechenieDC, &TForm2::SD,
                 &TForm2::DiametrDC, &TForm2::MoshnostDC, &TForm2::MoshnostTokDC, &TForm2::TokDC,
                 &TForm2::Soprotivlenie, &TForm2::NaprajenieDC, &TForm2::TemperaturaDC,
                 &TForm2::PoteriDC, &TForm2::PoteriPDC, &TForm2::RActivDC, &TForm2::NaprajenieNDC},
      .memo = &TForm2::OshibkaDC,
      .derived =
          {
              {kSectionCaption, {&TForm2::SechenieDC}},
              {"Диаметр, мм", {&TForm2::DiametrDC}},
              {kPowerCaption, {&TForm2::MoshnostDC}},
              {kCurrentCaption, {&TForm2::TokDC}},
              {"Сопротивление нагрузки, Ом", {&TForm2::Soprotivlenie}},
          },
      .results =
          {
              {kLossCaption, {&TForm2::PoteriDC, &TForm2::PoteriPDC}},
              {kWireCaption, {&TForm2::RActivDC}},
              {kLoadVoltageCaption, {&TForm2::NaprajenieNDC}},
          },
      .outputs = {{"lossVolts", &TForm2::PoteriDC},
                  {"lossPercent", &TForm2::PoteriPDC},
                  {"wireResistance", &TForm2::RActivDC},
                  {"loadVoltage", &TForm2::NaprajenieNDC},
                  {"conductorSection", &TForm2::SechenieDC},
                  {"conductorDiameter", &TForm2::DiametrDC},
                  {"loadCurrent", &TForm2::TokDC},
                  {"loadPower", &TForm2::MoshnostDC},
                  {"loadResistance", &TForm2::Soprotivlenie}},
      .scheduleSummary = {{kLossCaption, {&TForm2::PoteriDC, &TForm2::PoteriPDC}},
                          {kLoadVoltageCaption, {&TForm2::NaprajenieNDC}},
                          {kCurrentCaption, {&TForm2::TokDC}}},
      .handlers = {{"SechenieDCChange", "Сечение и диаметр"},
                   {"MoshnostDCChange", "Нагрузка"},
                   {"RaschetDC", "Потери напряжения"}},
      .messages = {},
      .limitMessage = messages::kPowerLimitDC,
      .labels =
          {
              {&TForm2::MaterialDC, "Материал", ""},
              {&TForm2::DlinaDC, "Длина кабеля", "м"},
              {&TForm2::SD, "Проводник задан", ""},
              {&TForm2::SechenieDC, "Сечение кабеля", "мм²"},
              {&TForm2::DiametrDC, "Диаметр", "мм"},
              {&TForm2::MoshnostTokDC, "Нагрузка задана", ""},
              {&TForm2::MoshnostDC, "Мощность нагрузки", "Вт"},
              {&TForm2::TokDC, "Сила тока", "А"},
              {&TForm2::Soprotivlenie, "Сопротивление нагрузки", "Ом"},
              {&TForm2::NaprajenieDC, "Напряжение", "В"},
              {&TForm2::TemperaturaDC, "Температура", "°С"},
              {&TForm2::PoteriDC, "Потери напряжения", "В"},
              {&TForm2::PoteriPDC, "Потери напряжения", "%"},
              {&TForm2::RActivDC, "Сопротивление провода", "Ом"},
              {&TForm2::NaprajenieNDC, "Напряжение на нагрузке", "В"},
          },
      .build = &TForm2::BuildDCTab,
      .recalculate = &TForm2::SechenieDCChange,
      .layout = DirectCurrentPage,
      .examples =
          {
              {"The loss on a 48 V DC line of 20 m, 2.5 mm² copper, feeding 500 W.",
               "--material Медь --length 20 --power 500 --voltage 48"},
          },
  };
}

}  // namespace poteri
