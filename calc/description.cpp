// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/description.h"

#include <algorithm>
#include <stdexcept>

namespace poteri {

namespace {

using enum ValueKind;
using enum Action;

// Load and conductor captions as the window labels its fields.
constexpr std::string_view kLossCaption = "Потери напряжения, В / %";
constexpr std::string_view kWireCaption = "Сопротивление провода, Ом";
constexpr std::string_view kLoadVoltageCaption = "Напряжение на нагрузке, В";
constexpr std::string_view kPowerCaption = "Мощность нагрузки, Вт";
constexpr std::string_view kCurrentCaption = "Сила тока, А";
constexpr std::string_view kSectionCaption = "Сечение кабеля, мм²";

// The options that more than one tab has, each given its tab's field.
constexpr Option kMaterial{"material", Item, nullptr, "conductor material", 0};
constexpr Option kLength{"length", Text, nullptr, "cable length, m", 0};
constexpr Option kPower{"power", Text, nullptr, "load power, W", 0};
constexpr Option kCurrent{"current", Text, nullptr, "load current, A, instead of the power", 0};
constexpr Option kVoltage{"voltage", Text, nullptr, "supply voltage, V", 0};
constexpr Option kTemperature{"temperature", Text, nullptr, "conductor temperature, °C", 0};
constexpr Option kPowerFactor{"cos", Text, nullptr, "power factor cos φ", 0};
constexpr Option kPhases{"phases", Phases, nullptr,
                         "number of phases; presets the voltage to 220 or 380 V", 0};

Option For(Option option, Member field, int pair = 0) {
  option.field = field;
  option.pair = pair;
  return option;
}

Tab DirectCurrent() {
  return {
      .command = "dc",
      .title = "Постоянный ток",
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
      .scheduleColumns = {&TForm2::PoteriDC, &TForm2::PoteriPDC, &TForm2::RActivDC,
                          &TForm2::NaprajenieNDC, &TForm2::SechenieDC, &TForm2::DiametrDC,
                          &TForm2::TokDC, &TForm2::MoshnostDC, &TForm2::Soprotivlenie},
      .scheduleSummary = {{kLossCaption, {&TForm2::PoteriDC, &TForm2::PoteriPDC}},
                          {kLoadVoltageCaption, {&TForm2::NaprajenieNDC}},
                          {kCurrentCaption, {&TForm2::TokDC}}},
      .handlers = {{"SechenieDCChange", "Сечение и диаметр"},
                   {"MoshnostDCChange", "Нагрузка"},
                   {"RaschetDC", "Потери напряжения"}},
      .messages = {},
      .limitMessage = messages::kPowerLimitDC,
      .firstCalculation = &TForm2::SechenieDCChange,
  };
}

Tab AlternatingCurrent() {
  return {
      .command = "ac",
      .title = "Переменный ток",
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
      .scheduleColumns = {&TForm2::PoteriAC, &TForm2::PoteriPAC, &TForm2::RActivAC,
                          &TForm2::RMoshnostAC, &TForm2::NaprajenieNAC, &TForm2::TokAC,
                          &TForm2::MoshnostAC},
      .scheduleSummary = {{kLossCaption, {&TForm2::PoteriAC, &TForm2::PoteriPAC}},
                          {kLoadVoltageCaption, {&TForm2::NaprajenieNAC}},
                          {kCurrentCaption, {&TForm2::TokAC}}},
      .handlers = {{"MoshnostACChange", "Нагрузка"}, {"RaschetAC", "Потери напряжения"}},
      .messages = {messages::kPowerFactor, messages::kNoReactance},
      .limitMessage = messages::kPowerLimitAC,
      .firstCalculation = &TForm2::MoshnostACChange,
  };
}

Tab CableSelection() {
  return {
      .command = "select",
      .title = "Подбор кабеля",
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
      .scheduleColumns = {&TForm2::SechenieS, &TForm2::PoteriS, &TForm2::PoteriPS, &TForm2::RActivS,
                          &TForm2::NaprajenieNS, &TForm2::TokS, &TForm2::MoshnostS},
      .scheduleSummary = {{kSectionCaption, {&TForm2::SechenieS}},
                          {kLossCaption, {&TForm2::PoteriS, &TForm2::PoteriPS}},
                          {kCurrentCaption, {&TForm2::TokS}}},
      .handlers = {{"MoshnostSChange", "Нагрузка"}, {"RaschetS", "Подбор сечения"}},
      .messages = {messages::kPowerFactor, messages::kAllowedLoss, messages::kNoSection},
      .limitMessage = {},
      .firstCalculation = &TForm2::MoshnostSChange,
  };
}

constexpr FieldLabel kLabels[] = {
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
};

// A form in its initial state, to read names and kinds from.
const TForm2& Fresh() {
  static const TForm2 form;
  return form;
}

void Require(bool holds, const Tab& tab, std::string_view what) {
  if (!holds)
    throw std::logic_error("the description of the tab " + std::string(tab.command) + ": " +
                           std::string(what));
}

bool Lists(const std::vector<Member>& fields, Member field) {
  return std::find(fields.begin(), fields.end(), field) != fields.end();
}

// Everything a tab's description names by a field is one of its fields, and
// every field shown has a caption.
void CheckTab(const Tab& tab) {
  for (const Option& option : tab.options)
    Require(Lists(tab.fields, option.field), tab, "option " + std::string(option.name));
  for (const Step& step : tab.steps) {
    Require(Lists(tab.fields, step.field), tab, "step of " + NameOf(step.field));
    Require(FindOption(tab, step.option) != nullptr, tab, "step " + std::string(step.option));
  }
  for (const std::vector<Caption>* captions : {&tab.derived, &tab.results, &tab.scheduleSummary}) {
    for (const Caption& caption : *captions) {
      for (Member field : caption.fields)
        Require(Lists(tab.fields, field), tab, "caption " + std::string(caption.text));
    }
  }
  for (Member field : tab.scheduleColumns)
    Require(Lists(tab.fields, field), tab, "schedule column " + NameOf(field));
  for (Member field : tab.fields) LabelOf(field);
}

// Every field of the form but the credit line belongs to exactly one tab.
void CheckWhole(const std::vector<Tab>& tabs) {
  for (const Field* field : Fresh().Fields()) {
    if (field->Kind() == FieldKind::Label)
      continue;
    int owners = 0;
    for (const Tab& tab : tabs) {
      for (Member member : tab.fields) owners += &(Fresh().*member) == field;
      owners += &(Fresh().*tab.memo) == field;
    }
    if (owners != 1)
      throw std::logic_error("the field " + field->Name() + " is described by " +
                             std::to_string(owners) + " tabs");
  }
}

std::vector<Tab> CheckedTabs() {
  std::vector<Tab> tabs = {DirectCurrent(), AlternatingCurrent(), CableSelection()};
  for (const Tab& tab : tabs) CheckTab(tab);
  CheckWhole(tabs);
  return tabs;
}

}  // namespace

const std::vector<Tab>& Tabs() {
  static const std::vector<Tab> tabs = CheckedTabs();
  return tabs;
}

const Tab* FindTab(std::string_view command) {
  for (const Tab& tab : Tabs()) {
    if (tab.command == command)
      return &tab;
  }
  return nullptr;
}

const Option* FindOption(const Tab& tab, std::string_view name) {
  for (const Option& option : tab.options) {
    if (option.name == name)
      return &option;
  }
  return nullptr;
}

Role RoleOf(const Tab& tab, Member field) {
  if (field == tab.memo)
    return Role::Memo;
  for (const Caption& caption : tab.derived) {
    if (caption.fields.front() == field)
      return Role::DerivedInput;
  }
  return (Fresh().*field).Kind() != FieldKind::Result ? Role::Input : Role::Result;
}

const FieldLabel& LabelOf(Member field) {
  for (const FieldLabel& label : kLabels) {
    if (label.field == field)
      return label;
  }
  throw std::logic_error("no caption for " + NameOf(field));
}

const std::string& NameOf(Member field) {
  return (Fresh().*field).Name();
}

FieldKind KindOf(Member field) {
  return (Fresh().*field).Kind();
}

Member FieldNamed(std::string_view name) {
  for (const Tab& tab : Tabs()) {
    if (NameOf(tab.memo) == name)
      return tab.memo;
    for (Member field : tab.fields) {
      if (NameOf(field) == name)
        return field;
    }
  }
  throw std::invalid_argument("no tab describes a field " + std::string(name));
}

}  // namespace poteri
