// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/common_options.h"
#include "calc/quantities.h"
#include "calc/selection/selection_tab.h"

namespace poteri {

using enum ValueKind;
using enum Action;

// Describes the cable-selection tab as one value, which ProgramTabs puts third in the registry.
// Fields and methods are named by member pointers, so the description exists without a form and is
// applied to whichever form is at hand. The form's constructor runs its build method, the window's
// first activation runs its recalculation, and RaschetS fills the result fields and the memo it
// lists. CheckDescription and CheckWhole test it when Tabs() is first read. The handler names must
// match the strings that MoshnostSChange and RaschetS give their TracedRun, because StaleResults
// finds the tab by them.
Tab CableSelectionTab() {
  // A field added here needs an entry in fields and a label. OshibkaS stands only under memo,
  // since CheckWhole counts both places and allows one owner. Each step must name an existing
  // option, so MoshnostTokS, which has none of its own, shares "current" with TokS. TokS and
  // MoshnostS are inputs, yet also outputs, because a derived caption may show only outputs. The
  // permitted current is written to no field, so its summary column names the traced quantity
  // instead. In the first example, laying 8 is the zero-based place in kLayingMethods: 7-9 cables,
  // factor 0.75.
  return {
      .command = "select",
      .title = "Подбор кабеля",
      .page = "Spravka",
      .screenshot = "selection.png",
      .summary = "The smallest cross-section within the allowed loss and the permissible current",
      .options =
          {
              For(kMaterial, &TForm2::MaterialS),
              For(kLength, &TForm2::DlinaS),
              For(kPower, &TForm2::MoshnostS, 1),
              For(kCurrent, &TForm2::TokS, 1),
              For(kPowerFactor, &TForm2::KMoshnostS),
              For(kPhases, &TForm2::FazaS),
              For(kVoltage, &TForm2::NaprajenieS),
              {"loss", Text, &TForm2::DopPoteriS, "allowed voltage loss, %", 0},
              For(kTemperature, &TForm2::TemperaturaS),
              {"laying", Item, &TForm2::SposobS, "cable laying", 0},
          },
      .steps =
          {
              {Choose, &TForm2::MaterialS, "material"},
              {Enter, &TForm2::DlinaS, "length"},
              {Enter, &TForm2::MoshnostS, "power"},
              {Choose, &TForm2::MoshnostTokS, "current", kByCurrent},
              {Enter, &TForm2::TokS, "current"},
              {Enter, &TForm2::KMoshnostS, "cos"},
              {Choose, &TForm2::FazaS, "phases"},
              {Enter, &TForm2::NaprajenieS, "voltage"},
              {Enter, &TForm2::DopPoteriS, "loss"},
              {Enter, &TForm2::TemperaturaS, "temperature"},
              {Choose, &TForm2::SposobS, "laying"},
          },
      .fields = {&TForm2::MaterialS, &TForm2::DlinaS, &TForm2::MoshnostS, &TForm2::MoshnostTokS,
                 &TForm2::TokS, &TForm2::KMoshnostS, &TForm2::FazaS, &TForm2::NaprajenieS,
                 &TForm2::DopPoteriS, &TForm2::TemperaturaS, &TForm2::SposobS, &TForm2::SechenieS,
                 &TForm2::RActivS, &TForm2::NaprajenieNS, &TForm2::PoteriS, &TForm2::PoteriPS},
      .memo = &TForm2::OshibkaS,
      .derived =
          {
              {kPowerCaption, {&TForm2::MoshnostS}},
              {kCurrentCaption, {&TForm2::TokS}},
          },
      .results =
          {
              {kSectionCaption, {&TForm2::SechenieS}},
              {kWireCaption, {&TForm2::RActivS}},
              {kLoadVoltageCaption, {&TForm2::NaprajenieNS}},
              {kLossCaption, {&TForm2::PoteriS, &TForm2::PoteriPS}},
          },
      .outputs = {{"section", &TForm2::SechenieS},
                  {"lossVolts", &TForm2::PoteriS},
                  {"lossPercent", &TForm2::PoteriPS},
                  {"wireResistance", &TForm2::RActivS},
                  {"loadVoltage", &TForm2::NaprajenieNS},
                  {"loadCurrent", &TForm2::TokS},
                  {"loadPower", &TForm2::MoshnostS}},
      .scheduleSummary = {{kSectionCaption, {&TForm2::SechenieS}},
                          {kLossCaption, {&TForm2::PoteriS, &TForm2::PoteriPS}},
                          {kCurrentCaption, {&TForm2::TokS}},
                          {kPermittedCaption, {}, quantity::kPermittedCurrent}},
      .handlers = {{"MoshnostSChange", "Нагрузка"}, {"RaschetS", "Подбор сечения"}},
      .messages = {messages::kPowerFactor, messages::kAllowedLoss, messages::kNoSection},
      .limitMessage = {},
      .labels =
          {
              {&TForm2::MaterialS, "Материал", ""},
              {&TForm2::DlinaS, "Длина кабеля", "м"},
              {&TForm2::MoshnostTokS, "Нагрузка задана", ""},
              {&TForm2::MoshnostS, "Мощность нагрузки", "Вт"},
              {&TForm2::TokS, "Сила тока", "А"},
              {&TForm2::KMoshnostS, "Коэффициент мощности (cosφ)", ""},
              {&TForm2::FazaS, "Число фаз", ""},
              {&TForm2::NaprajenieS, "Напряжение", "В"},
              {&TForm2::DopPoteriS, "Допустимые потери напряжения", "%"},
              {&TForm2::TemperaturaS, "Температура", "°С"},
              {&TForm2::SposobS, "Способ прокладки кабеля", ""},
              {&TForm2::SechenieS, "Сечение кабеля", "мм²"},
              {&TForm2::RActivS, "Сопротивление провода", "Ом"},
              {&TForm2::NaprajenieNS, "Напряжение на нагрузке", "В"},
              {&TForm2::PoteriS, "Потери напряжения", "В"},
              {&TForm2::PoteriPS, "Потери напряжения", "%"},
          },
      .build = &TForm2::BuildSelectionTab,
      .recalculate = &TForm2::MoshnostSChange,
      .layout = CableSelectionPage,
      .examples =
          {
              {"The copper cable for 10 kW on three phases, laid in a duct in a group of 7-9 "
               "cables, with each section tried.",
               "--power 10000 --phases 3 --laying 8 --explain"},
              {"A whole schedule of circuits, the results into another CSV file.",
               "--csv lines.csv > results.csv"},
          },
  };
}

}  // namespace poteri
