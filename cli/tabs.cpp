// SPDX-License-Identifier: GPL-3.0-or-later
#include "tabs.h"

namespace poteri::cli {

namespace {

using enum ValueKind;
using enum Action;

// Load and conductor captions as the window labels its fields.
constexpr std::string_view kLossCaption = "Потери напряжения, В / %";
// These captions are shared by the three tabs, so a quantity has the same label in each tab's
// table and schedule summary. They view string literals, which last for the whole run.
constexpr std::string_view kWireCaption = "Сопротивление провода, Ом";
constexpr std::string_view kLoadVoltageCaption = "Напряжение на нагрузке, В";
constexpr std::string_view kPowerCaption = "Мощность нагрузки, Вт";
constexpr std::string_view kCurrentCaption = "Сила тока, А";

// Options with the same non-zero pair number stand in for one another: section or diameter is pair
// 1, and power, current or resistance pair 2; 0 means no alternative. The steps put a switch ahead
// of the value it selects, so a diameter of 2 means choosing item 1 of SD and then entering 2 in
// DiametrDC, and a resistance means choosing item 2 of MoshnostTokDC first. The fields of both
// pairs appear again under derived, where WriteTable prints those that are disabled. The order of
// fields is also the order in which WriteTable lists the inputs.
Tab DirectCurrent() {
  return {
      .command = "dc",
      .title = "Постоянный ток",
      .summary = "Voltage loss on a two-wire DC line",
      // name, value, field, help, pair
      .options =
          {
              {"material", Item, "MaterialDC", "conductor material", 0},
              {"length", Text, "DlinaDC", "cable length, m", 0},
              {"section", Text, "SechenieDC", "cross-section of one conductor, mm²", 1},
              {"diameter", Text, "DiametrDC", "conductor diameter, mm, instead of the section", 1},
              {"power", Text, "MoshnostDC", "load power, W", 2},
              {"current", Text, "TokDC", "load current, A, instead of the power", 2},
              {"resistance", Text, "Soprotivlenie", "load resistance, Ω, instead of the power", 2},
              {"voltage", Text, "NaprajenieDC", "supply voltage, V", 0},
              {"temperature", Text, "TemperaturaDC", "conductor temperature, °C", 0},
          },
      .steps =
          {
              {Choose, "MaterialDC", "material"},
              {Enter, "DlinaDC", "length"},
              {Enter, "SechenieDC", "section"},
              {Choose, "SD", "diameter", 1},
              {Enter, "DiametrDC", "diameter"},
              {Enter, "MoshnostDC", "power"},
              {Choose, "MoshnostTokDC", "current", 1},
              {Choose, "MoshnostTokDC", "resistance", 2},
              {Enter, "TokDC", "current"},
              {Enter, "Soprotivlenie", "resistance"},
              {Enter, "NaprajenieDC", "voltage"},
              {Enter, "TemperaturaDC", "temperature"},
          },
      .fields = {"MaterialDC", "DlinaDC", "SechenieDC", "SD", "DiametrDC", "MoshnostDC",
                 "MoshnostTokDC", "TokDC", "Soprotivlenie", "NaprajenieDC", "TemperaturaDC",
                 "PoteriDC", "PoteriPDC", "RActivDC", "NaprajenieNDC"},
      .memo = "OshibkaDC",
      .derived =
          {
              {"Сечение кабеля, мм²", {"SechenieDC"}},
              {"Диаметр, мм", {"DiametrDC"}},
              {kPowerCaption, {"MoshnostDC"}},
              {kCurrentCaption, {"TokDC"}},
              {"Сопротивление нагрузки, Ом", {"Soprotivlenie"}},
          },
      .results =
          {
              {kLossCaption, {"PoteriDC", "PoteriPDC"}},
              {kWireCaption, {"RActivDC"}},
              {kLoadVoltageCaption, {"NaprajenieNDC"}},
          },
      .scheduleColumns = {"PoteriDC", "PoteriPDC", "RActivDC", "NaprajenieNDC", "SechenieDC",
                          "DiametrDC", "TokDC", "MoshnostDC", "Soprotivlenie"},
      .scheduleSummary = {{kLossCaption, {"PoteriDC", "PoteriPDC"}},
                          {kLoadVoltageCaption, {"NaprajenieNDC"}},
                          {kCurrentCaption, {"TokDC"}}},
      .handlers = {"SechenieDCChange", "MoshnostDCChange", "RaschetDC"},
  };
}

// Pair numbers count within one tab only: power and current are pair 1 here but pair 2 for direct
// current. The section is an Item, applied with Choose, and has no diameter to stand in for it,
// which leaves power and current as the only derived captions. A given current takes two steps,
// item 1 of MoshnostTokAC and then the value in TokAC. Results with two fields, such as PoteriAC
// and PoteriPAC, share one caption and come out of WriteTable joined by a slash, in the order
// listed here.
Tab AlternatingCurrent() {
  return {
      .command = "ac",
      .title = "Переменный ток",
      .summary = "Voltage loss on a one-, two- or three-phase AC line",
      .options =
          {
              {"material", Item, "MaterialAC", "conductor material", 0},
              {"length", Text, "DlinaAC", "cable length, m", 0},
              {"section", Item, "SechenieAC",
               "standard cross-section, mm², as listed (2,50) or its index", 0},
              {"power", Text, "MoshnostAC", "load power, W", 1},
              {"current", Text, "TokAC", "load current, A, instead of the power", 1},
              {"phases", Phases, "FazaAC", "number of phases; presets the voltage to 220 or 380 V",
               0},
              {"voltage", Text, "NaprajenieAC", "supply voltage, V", 0},
              {"cos", Text, "KMoshnostAC", "power factor cos φ", 0},
              {"temperature", Text, "TemperaturaAC", "conductor temperature, °C", 0},
          },
      .steps =
          {
              {Choose, "MaterialAC", "material"},
              {Enter, "DlinaAC", "length"},
              {Choose, "SechenieAC", "section"},
              {Enter, "MoshnostAC", "power"},
              {Choose, "MoshnostTokAC", "current", 1},
              {Enter, "TokAC", "current"},
              {Enter, "NaprajenieAC", "voltage"},
              {Choose, "FazaAC", "phases"},
              {Enter, "KMoshnostAC", "cos"},
              {Enter, "TemperaturaAC", "temperature"},
          },
      .fields = {"MaterialAC", "DlinaAC", "SechenieAC", "MoshnostAC", "MoshnostTokAC", "TokAC",
                 "NaprajenieAC", "FazaAC", "KMoshnostAC", "TemperaturaAC", "PoteriAC", "PoteriPAC",
                 "RActivAC", "RMoshnostAC", "NaprajenieNAC"},
      .memo = "OshibkaAC",
      .derived =
          {
              {kPowerCaption, {"MoshnostAC"}},
              {kCurrentCaption, {"TokAC"}},
          },
      .results =
          {
              {kLossCaption, {"PoteriAC", "PoteriPAC"}},
              {kWireCaption, {"RActivAC"}},
              {"Реактивная мощность, ВАр", {"RMoshnostAC"}},
              {kLoadVoltageCaption, {"NaprajenieNAC"}},
          },
      .scheduleColumns = {"PoteriAC", "PoteriPAC", "RActivAC", "RMoshnostAC", "NaprajenieNAC",
                          "TokAC", "MoshnostAC"},
      .scheduleSummary = {{kLossCaption, {"PoteriAC", "PoteriPAC"}},
                          {kLoadVoltageCaption, {"NaprajenieNAC"}},
                          {kCurrentCaption, {"TokAC"}}},
      .handlers = {"MoshnostACChange", "RaschetAC"},
  };
}

// Here the section is a result instead of an option: SechenieS stands under results and leads both
// the schedule columns and the summary, while the allowed loss and the laying are extra inputs.
// The phases step comes before the voltage step because choosing phases presets the voltage; a
// voltage given as well is entered afterwards and so replaces the preset. A current given in place
// of the power first switches MoshnostTokS to item 1. The summary has no load voltage, which is
// still among the columns as NaprajenieNS.
Tab Selection() {
  return {
      .command = "select",
      .title = "Подбор кабеля",
      .summary = "The smallest cross-section within the allowed loss and the permissible current",
      .options =
          {
              {"material", Item, "MaterialS", "conductor material", 0},
              {"length", Text, "DlinaS", "cable length, m", 0},
              {"power", Text, "MoshnostS", "load power, W", 1},
              {"current", Text, "TokS", "load current, A, instead of the power", 1},
              {"cos", Text, "KMoshnostS", "power factor cos φ", 0},
              {"phases", Phases, "FazaS", "number of phases; presets the voltage to 220 or 380 V",
               0},
              {"voltage", Text, "NaprajenieS", "supply voltage, V", 0},
              {"loss", Text, "DopPoteriS", "allowed voltage loss, %", 0},
              {"temperature", Text, "TemperaturaS", "conductor temperature, °C", 0},
              {"laying", Item, "SposobS", "cable laying", 0},
          },
      .steps =
          {
              {Choose, "MaterialS", "material"},
              {Enter, "DlinaS", "length"},
              {Enter, "MoshnostS", "power"},
              {Choose, "MoshnostTokS", "current", 1},
              {Enter, "TokS", "current"},
              {Enter, "KMoshnostS", "cos"},
              {Choose, "FazaS", "phases"},
              {Enter, "NaprajenieS", "voltage"},
              {Enter, "DopPoteriS", "loss"},
              {Enter, "TemperaturaS", "temperature"},
              {Choose, "SposobS", "laying"},
          },
      .fields = {"MaterialS", "DlinaS", "MoshnostS", "MoshnostTokS", "TokS", "KMoshnostS", "FazaS",
                 "NaprajenieS", "DopPoteriS", "TemperaturaS", "SposobS", "SechenieS", "RActivS",
                 "NaprajenieNS", "PoteriS", "PoteriPS"},
      .memo = "OshibkaS",
      .derived =
          {
              {kPowerCaption, {"MoshnostS"}},
              {kCurrentCaption, {"TokS"}},
          },
      .results =
          {
              {"Сечение кабеля, мм²", {"SechenieS"}},
              {kWireCaption, {"RActivS"}},
              {kLoadVoltageCaption, {"NaprajenieNS"}},
              {kLossCaption, {"PoteriS", "PoteriPS"}},
          },
      .scheduleColumns = {"SechenieS", "PoteriS", "PoteriPS", "RActivS", "NaprajenieNS", "TokS",
                          "MoshnostS"},
      .scheduleSummary = {{"Сечение кабеля, мм²", {"SechenieS"}},
                          {kLossCaption, {"PoteriS", "PoteriPS"}},
                          {kCurrentCaption, {"TokS"}}},
      .handlers = {"MoshnostSChange", "RaschetS"},
  };
}

}  // namespace

// The list is built on the first call and then kept, unchanged, until the program ends, so
// pointers from FindTab and FindOption into it stay valid. C++ guarantees that it is built once
// even if several threads call together.
const std::vector<Tab>& Tabs() {
  // The braces copy each Tab into the vector, so Tab has to stay copyable.
  static const std::vector<Tab> tabs = {DirectCurrent(), AlternatingCurrent(), Selection()};
  return tabs;
}

// The match is exact, case included: "dc" finds the first tab, "DC" gives null. The first match
// wins, so of two tabs with one command the later would be hidden.
const Tab* FindTab(std::string_view command) {
  for (const Tab& tab : Tabs()) {
    if (tab.command == command)
      return &tab;
  }
  return nullptr;
}

// Names are looked up within one tab because the tabs reuse them: "section" is free text for
// SechenieDC under dc but a list item for SechenieAC under ac, and under select there is none, so
// the result is null. The pointer refers into the tab and lasts no longer than it does.
const Option* FindOption(const Tab& tab, std::string_view name) {
  for (const Option& option : tab.options) {
    if (option.name == name)
      return &option;
  }
  return nullptr;
}

}  // namespace poteri::cli
