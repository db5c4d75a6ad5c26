// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/ac/ac_tab.h"
#include "calc/common_options.h"

namespace poteri {

using enum ValueKind;
using enum Action;

// Describes the AC tab as one table of data, so that its command-line options, captions, named
// outputs, labels and handlers are stated in a single place. Fields are named by pointers to
// members of TForm2, so the description holds no form and has to be applied to one. The function
// pointers tie it to the code that does the work: BuildACTab fills the fields, and
// MoshnostACChange derives the load through ACLoad, which names RaschetAC as the calculation.
// RaschetAC shows the two fixed texts in messages and, with the computed limit, the one in
// limitMessage.
Tab AlternatingCurrentTab() {
  // Designated initializers must follow the order in which Tab declares its members, so an entry
  // can't be moved freely. Power and current share pair 1 because they are two ways to state one
  // load; the other options keep 0. For takes its Option by value, so setting the field here
  // leaves the shared constants untouched. The current option has two steps: MoshnostTokAC is set
  // to kByCurrent before TokAC is entered, so for --current 16 the mode comes before the number.
  // Result fields stand in fields, results, outputs and labels alike, so a new one has to be added
  // to each list.
  return {
      .command = "ac",
      .title = "Переменный ток",
      .page = "AC",
      .screenshot = "ac.png",
      .summary = "Voltage loss on a one-, two- or three-phase AC line",
      .options =
          {
              For(kMaterial, &TForm2::MaterialAC),
              For(kLength, &TForm2::DlinaAC),
              {"section", Section, &TForm2::SechenieAC, "standard cross-section, mm²", 0},
              For(kPower, &TForm2::MoshnostAC, 1),
              For(kCurrent, &TForm2::TokAC, 1),
              For(kPhases, &TForm2::FazaAC),
              For(kVoltage, &TForm2::NaprajenieAC),
              For(kPowerFactor, &TForm2::KMoshnostAC),
              For(kTemperature, &TForm2::TemperaturaAC),
          },
      .steps =
          {
              {Choose, &TForm2::MaterialAC, "material"},
              {Enter, &TForm2::DlinaAC, "length"},
              {Choose, &TForm2::SechenieAC, "section"},
              {Enter, &TForm2::MoshnostAC, "power"},
              {Choose, &TForm2::MoshnostTokAC, "current", kByCurrent},
              {Enter, &TForm2::TokAC, "current"},
              {Enter, &TForm2::NaprajenieAC, "voltage"},
              {Choose, &TForm2::FazaAC, "phases"},
              {Enter, &TForm2::KMoshnostAC, "cos"},
              {Enter, &TForm2::TemperaturaAC, "temperature"},
          },
      .fields = {&TForm2::MaterialAC, &TForm2::DlinaAC, &TForm2::SechenieAC, &TForm2::MoshnostAC,
                 &TForm2::MoshnostTokAC, &TForm2::TokAC, &TForm2::NaprajenieAC, &TForm2::FazaAC,
                 &TForm2::KMoshnostAC, &TForm2::TemperaturaAC, &TForm2::PoteriAC,
                 &TForm2::PoteriPAC, &TForm2::RActivAC, &TForm2::RMoshnostAC,
                 &TForm2::NaprajenieNAC},
      .memo = &TForm2::OshibkaAC,
      .derived =
          {
              {kPowerCaption, {&TForm2::MoshnostAC}},
              {kCurrentCaption, {&TForm2::TokAC}},
          },
      .results =
          {
              {kLossCaption, {&TForm2::PoteriAC, &TForm2::PoteriPAC}},
              {kWireCaption, {&TForm2::RActivAC}},
              {"Реактивная мощность, ВАр", {&TForm2::RMoshnostAC}},
              {kLoadVoltageCaption, {&TForm2::NaprajenieNAC}},
          },
      .outputs = {{"lossVolts", &TForm2::PoteriAC},
                  {"lossPercent", &TForm2::PoteriPAC},
                  {"wireResistance", &TForm2::RActivAC},
                  {"reactivePower", &TForm2::RMoshnostAC},
                  {"loadVoltage", &TForm2::NaprajenieNAC},
                  {"loadCurrent", &TForm2::TokAC},
                  {"loadPower", &TForm2::MoshnostAC}},
      .scheduleSummary = {{kLossCaption, {&TForm2::PoteriAC, &TForm2::PoteriPAC}},
                          {kLoadVoltageCaption, {&TForm2::NaprajenieNAC}},
                          {kCurrentCaption, {&TForm2::TokAC}}},
      .handlers = {{"MoshnostACChange", "Нагрузка"}, {"RaschetAC", "Потери напряжения"}},
      .messages = {messages::kPowerFactor, messages::kNoReactance},
      .limitMessage = messages::kPowerLimitAC,
      .labels =
          {
              {&TForm2::MaterialAC, "Материал", ""},
              {&TForm2::DlinaAC, "Длина кабеля", "м"},
              {&TForm2::SechenieAC, "Сечение кабеля", "мм²"},
              {&TForm2::MoshnostTokAC, "Нагрузка задана", ""},
              {&TForm2::MoshnostAC, "Мощность нагрузки", "Вт"},
              {&TForm2::TokAC, "Сила тока", "А"},
              {&TForm2::NaprajenieAC, "Напряжение", "В"},
              {&TForm2::FazaAC, "Число фаз", ""},
              {&TForm2::KMoshnostAC, "Коэффициент мощности (cosφ)", ""},
              {&TForm2::TemperaturaAC, "Температура", "°С"},
              {&TForm2::PoteriAC, "Потери напряжения", "В"},
              {&TForm2::PoteriPAC, "Потери напряжения", "%"},
              {&TForm2::RActivAC, "Сопротивление провода", "Ом"},
              {&TForm2::RMoshnostAC, "Реактивная мощность", "ВАр"},
              {&TForm2::NaprajenieNAC, "Напряжение на нагрузке", "В"},
          },
      .build = &TForm2::BuildACTab,
      .recalculate = &TForm2::MoshnostACChange,
      .layout = AlternatingCurrentPage,
      .examples =
          {
              {"The loss on a three-phase line of 2.5 mm² cable carrying 16 A, as JSON.",
               "--section 2,50 --current 16 --phases 3 --json"},
          },
  };
}

}  // namespace poteri
