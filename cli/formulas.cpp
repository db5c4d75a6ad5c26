// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/formulas.h"

#include <array>

namespace poteri::cli {

namespace {

using enum Source;

// Holds, as fixed data, the formula or origin, unit and title shown for what the calculation
// handlers record. Nothing is calculated from these texts: the explaining code looks up a row by
// handler, case and recorded name, then puts figures in place of the names inside the formula.
// Spelling in a formula must therefore match the recorded names exactly, including case, or the
// name stays unreplaced. Both lookups scan from the top and take the first match, so the order of
// rows is part of the data.
constexpr std::string_view kTwoWires = "два провода линии";
// Explains k for case "3" only. Its rows stand before the two-wire rows, whose empty case fits any
// run: with three phases the search stops here, while case "1" passes over it and reaches the
// two-wire text. Swapping them would describe three-phase lines as two-wire ones.
constexpr std::string_view kThreePhase = "три фазы: один провод при линейном напряжении";
// Shared by the three voltage loss handlers, which all record the length as L. The load handler
// for DC records it as l and counts both wires at once, so it has its own text with a leading 2.
// At T = 20 the bracket equals 1: R0 of 0.02, L of 100 and S of 2.5 give 0.8. A handler using this
// text must record R0, L, S, T and tks before R.
constexpr std::string_view kResistance = "R0 · L / S · ((T − 20) · tks + 1)";

// How each handler obtains each quantity it stores: handler, case, name,
// source, formula or where it is read from, unit. Within a handler the more
// particular case comes first.
constexpr std::array kFormulas = std::to_array<Formula>({
    {"SechenieDCChange", "section", "S", Field, "SechenieDC", "мм²"},
    {"SechenieDCChange", "section", "D", Computed, "√(S / π) · 2", "мм"},
    {"SechenieDCChange", "diameter", "D", Field, "DiametrDC", "мм"},
    {"SechenieDCChange", "diameter", "S", Computed, "D · D · π / 4", "мм²"},

    {"MoshnostDCChange", "", "U", Field, "NaprajenieDC", "В"},
    {"MoshnostDCChange", "", "l", Field, "DlinaDC", "м"},
    {"MoshnostDCChange", "", "S", Field, "SechenieDC", "мм²"},
    {"MoshnostDCChange", "", "T", Field, "TemperaturaDC", "°С"},
    {"MoshnostDCChange", "", "R0", Table, "UdelSopr", "Ом·мм²/м"},
    {"MoshnostDCChange", "", "tks", Table, "UdelSopr", "1/°С"},
    {"MoshnostDCChange", "", "Rp", Computed, "2 · R0 · l / S · ((T − 20) · tks + 1)", "Ом"},
    {"MoshnostDCChange", "power", "P", Field, "MoshnostDC", "Вт"},
    {"MoshnostDCChange", "power", "I", Computed, "P / U", "А"},
    {"MoshnostDCChange", "power", "R", Computed, "U · U / P − Rp", "Ом"},
    {"MoshnostDCChange", "current", "I", Field, "TokDC", "А"},
    {"MoshnostDCChange", "current", "P", Computed, "I · U", "Вт"},
    {"MoshnostDCChange", "current", "R", Computed, "U / I − Rp", "Ом"},
    {"MoshnostDCChange", "resistance", "R", Field, "Soprotivlenie", "Ом"},
    {"MoshnostDCChange", "resistance", "I", Computed, "U / (R + Rp)", "А"},
    {"MoshnostDCChange", "resistance", "P", Computed, "U · U / (R + Rp)", "Вт"},

    {"RaschetDC", "", "U", Field, "NaprajenieDC", "В"},
    {"RaschetDC", "", "L", Field, "DlinaDC", "м"},
    {"RaschetDC", "", "S", Field, "SechenieDC", "мм²"},
    {"RaschetDC", "", "T", Field, "TemperaturaDC", "°С"},
    {"RaschetDC", "", "P", Field, "MoshnostDC", "Вт"},
    {"RaschetDC", "", "R0", Table, "UdelSopr", "Ом·мм²/м"},
    {"RaschetDC", "", "tks", Table, "UdelSopr", "1/°С"},
    {"RaschetDC", "", "R", Computed, kResistance, "Ом"},
    {"RaschetDC", "", "k", Note, kTwoWires, ""},
    {"RaschetDC", "", "Delta", Computed, "k · R · P / U", "В"},
    {"RaschetDC", "", "POgr", Computed, "U · U / k / R", "Вт"},
    {"RaschetDC", "", "PDelta", Computed, "100 · Delta / U", "%"},
    {"RaschetDC", "", "UN", Computed, "U − Delta", "В"},

    {"MoshnostACChange", "", "U", Field, "NaprajenieAC", "В"},
    {"MoshnostACChange", "", "Cos", Field, "KMoshnostAC", ""},
    {"MoshnostACChange", "power3", "I", Computed, "P / U / Cos / √3", "А"},
    {"MoshnostACChange", "power", "P", Field, "MoshnostAC", "Вт"},
    {"MoshnostACChange", "power", "I", Computed, "P / U / Cos", "А"},
    {"MoshnostACChange", "current3", "P", Computed, "I · U · Cos · √3", "Вт"},
    {"MoshnostACChange", "current", "I", Field, "TokAC", "А"},
    {"MoshnostACChange", "current", "P", Computed, "I · U · Cos", "Вт"},

    {"RaschetAC", "", "U", Field, "NaprajenieAC", "В"},
    {"RaschetAC", "", "Cos", Field, "KMoshnostAC", ""},
    {"RaschetAC", "", "Sin", Computed, "√(1 − Cos · Cos)", ""},
    {"RaschetAC", "", "I", Field, "TokAC", "А"},
    {"RaschetAC", "", "L", Field, "DlinaAC", "м"},
    {"RaschetAC", "", "S", Field, "SechenieAC", "мм²"},
    {"RaschetAC", "", "T", Field, "TemperaturaAC", "°С"},
    {"RaschetAC", "", "P", Field, "MoshnostAC", "Вт"},
    {"RaschetAC", "", "R0", Material, "MaterialAC", "Ом·мм²/м"},
    {"RaschetAC", "", "tks", Material, "MaterialAC", "1/°С"},
    {"RaschetAC", "", "R", Computed, kResistance, "Ом"},
    {"RaschetAC", "", "X", Computed, "x · L", "Ом"},
    {"RaschetAC", "3", "k", Note, kThreePhase, ""},
    {"RaschetAC", "3", "Q", Computed, "√3 · Sin · U · I", "ВАр"},
    {"RaschetAC", "", "k", Note, kTwoWires, ""},
    {"RaschetAC", "", "Q", Computed, "Sin · U · I", "ВАр"},
    {"RaschetAC", "", "Delta", Computed, "(R · P + X · Q) · k / U", "В"},
    {"RaschetAC", "", "POgr", Computed, "(U · U / k − X · Q) / R", "Вт"},
    {"RaschetAC", "", "PDelta", Computed, "100 · Delta / U", "%"},
    {"RaschetAC", "", "UN", Computed, "U − Delta", "В"},

    {"MoshnostSChange", "", "U", Field, "NaprajenieS", "В"},
    {"MoshnostSChange", "", "Cos", Field, "KMoshnostS", ""},
    {"MoshnostSChange", "power3", "I", Computed, "P / U / Cos / √3", "А"},
    {"MoshnostSChange", "power", "P", Field, "MoshnostS", "Вт"},
    {"MoshnostSChange", "power", "I", Computed, "P / U / Cos", "А"},
    {"MoshnostSChange", "current3", "P", Computed, "I · U · Cos · √3", "Вт"},
    {"MoshnostSChange", "current", "I", Field, "TokS", "А"},
    {"MoshnostSChange", "current", "P", Computed, "I · U · Cos", "Вт"},

    {"RaschetS", "", "U", Field, "NaprajenieS", "В"},
    {"RaschetS", "", "Cos", Field, "KMoshnostS", ""},
    {"RaschetS", "", "Sin", Computed, "√(1 − Cos · Cos)", ""},
    {"RaschetS", "", "I", Field, "TokS", "А"},
    {"RaschetS", "", "L", Field, "DlinaS", "м"},
    {"RaschetS", "", "T", Field, "TemperaturaS", "°С"},
    {"RaschetS", "", "P", Field, "MoshnostS", "Вт"},
    {"RaschetS", "", "DP", Field, "DopPoteriS", "%"},
    {"RaschetS", "", "KPonij", Table, "kLayingMethods", ""},
    {"RaschetS", "", "R0", Material, "MaterialS", "Ом·мм²/м"},
    {"RaschetS", "", "tks", Material, "MaterialS", "1/°С"},
    {"RaschetS", "", "S", Table, "UdelReact", "мм²"},
    {"RaschetS", "", "R", Computed, kResistance, "Ом"},
    {"RaschetS", "", "X", Computed, "x · L", "Ом"},
    {"RaschetS", "3", "k", Note, kThreePhase, ""},
    {"RaschetS", "3", "Q", Computed, "√3 · Sin · U · I", "ВАр"},
    {"RaschetS", "", "k", Note, kTwoWires, ""},
    {"RaschetS", "", "Q", Computed, "Sin · U · I", "ВАр"},
    {"RaschetS", "", "Delta", Computed, "(R · P + X · Q) · k / U", "В"},
    {"RaschetS", "", "PDelta", Computed, "100 · Delta / U", "%"},
    {"RaschetS", "", "permitted", Computed, "PUE · KPonij", "А", "Iдоп"},
    {"RaschetS", "", "UN", Computed, "U − Delta", "В"},
});

// Handler and the title of its step of the working.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kTitles = {{
    {"SechenieDCChange", "Сечение и диаметр"},
    {"MoshnostDCChange", "Нагрузка"},
    {"RaschetDC", "Потери напряжения"},
    {"MoshnostACChange", "Нагрузка"},
    {"RaschetAC", "Потери напряжения"},
    {"MoshnostSChange", "Нагрузка"},
    {"RaschetS", "Подбор сечения"},
}};

}  // namespace

// Returns a pointer into the constant table, valid for the whole run of the program, or null when
// no row fits. The name is the one the handler recorded, not the display name: the permitted
// current is found as "permitted", although it is shown as "Iдоп".
const Formula* FindFormula(std::string_view handler, std::string_view runCase,
                           std::string_view name) {
  for (const Formula& formula : kFormulas) {
    // The row's case needs only to be a prefix of the run's case, and an empty one fits every run.
    // For I, "power3" meets the row dividing by √3 first, while "power1" skips it and takes the
    // "power" row. For P, "power3" has no row of its own and falls through to "power". A general
    // row placed above a particular one would hide it.
    if (formula.handler == handler && formula.name == name &&
        runCase.starts_with(formula.variant)) {
      return &formula;
    }
  }
  // The caller treats this as a quantity to show without explanation, so a newly recorded name
  // does no harm before it has a row.
  return nullptr;
}

// Titles may repeat between handlers, as the load title does for three of them, so a title cannot
// identify a handler.
std::string_view HandlerTitle(std::string_view handler) {
  for (const auto& [name, title] : kTitles) {
    if (name == handler)
      return title;
  }
  // A handler without a title is shown by its own name. The result is then a view of the caller's
  // text, not of the table, and lives only as long as that text.
  return handler;
}

}  // namespace poteri::cli
