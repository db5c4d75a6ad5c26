// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/cli/run_command.h"

namespace poteri::cli {
namespace {

// A command and the texts its fields must show afterwards, as the window
// shows them after the same entries.
struct FiguresCase {
  std::string name;
  std::vector<std::string> args;
  std::map<std::string, std::string> fields;
  std::optional<std::string> message = std::nullopt;
};

class Figures : public testing::TestWithParam<FiguresCase> {};

TEST_P(Figures, MatchTheWindow) {
  std::vector<std::string> args = GetParam().args;
  args.push_back("--json");
  const Ran ran = RunCommand(args);
  // A message in place of figures is no figures.
  EXPECT_EQ(ran.status, GetParam().message ? 3 : 0) << ran.err;
  EXPECT_EQ(ran.err, "");
  EXPECT_NE(ran.out.find("\"errors\":[]"), std::string::npos) << ran.out;
  for (const auto& [field, text] : GetParam().fields) {
    EXPECT_NE(ran.out.find("\"" + field + "\":\"" + text + "\""), std::string::npos)
        << field << " should show '" << text << "' in " << ran.out;
  }
  const std::string message =
      GetParam().message ? "\"message\":\"" + *GetParam().message + "\"" : "\"message\":null";
  EXPECT_NE(ran.out.find(message), std::string::npos) << ran.out;
}

const FiguresCase kFigures[] = {
    {"DcStartUp",
     {"dc"},
     {{"DiametrDC", "1,784"},
      {"TokDC", "4,16667"},
      {"Soprotivlenie", "0,51232"},
      {"RActivDC", "1,184"},
      {"PoteriDC", "9,865"},
      {"PoteriPDC", "82,211"},
      {"NaprajenieNDC", "2,135"}}},
    {"DcByCurrent",
     {"dc", "--current", "5"},
     {{"MoshnostDC", "60"},
      {"Soprotivlenie", "0,03232"},
      {"RActivDC", "1,184"},
      {"PoteriDC", "11,838"},
      {"PoteriPDC", "98,653"},
      {"NaprajenieNDC", "0,162"}}},
    {"DcByResistance",
     {"dc", "--resistance", "1"},
     {{"MoshnostDC", "42,759"},
      {"TokDC", "3,56328"},
      {"PoteriDC", "8,437"},
      {"PoteriPDC", "70,305"},
      {"NaprajenieNDC", "3,563"}}},
    {"DcByDiameter",
     {"dc", "--diameter", "1", "--power", "5"},
     {{"SD", "Расчёт по диаметру"}, {"SechenieDC", "0,785"}}},
    {"DcPointTakenForComma",
     {"dc", "--section", "0.5", "--power", "5"},
     {{"SechenieDC", "0,5"}, {"DiametrDC", "0,798"}}},
    {"DcMaterialByName",
     {"dc", "--material", "Медь"},
     {{"RActivDC", "0,732"},
      {"PoteriDC", "6,101"},
      {"PoteriPDC", "50,845"},
      {"NaprajenieNDC", "5,899"}}},
    {"DcPowerOverLimit",
     {"dc", "--power", "100"},
     {{"TokDC", "8,33333"}, {"Soprotivlenie", ""}, {"PoteriDC", ""}, {"NaprajenieNDC", ""}},
     "Максимальная мощность, в данном случае, с учётом сопротивления кабеля не может превышать "
     "60,819 Вт"},
    {"AcStartUp",
     {"ac"},
     {{"TokAC", "4,94071"},
      {"PoteriAC", "33,332"},
      {"PoteriPAC", "15,151"},
      {"RActivAC", "3,661"},
      {"RMoshnostAC", "425,998"},
      {"NaprajenieNAC", "186,668"}}},
    {"AcTwoPhases",
     {"ac", "--phases", "2"},
     {{"NaprajenieAC", "380"},
      {"TokAC", "2,86041"},
      {"PoteriAC", "19,297"},
      {"PoteriPAC", "5,078"},
      {"NaprajenieNAC", "360,703"}}},
    {"AcThreePhases",
     {"ac", "--phases", "3"},
     {{"TokAC", "1,65146"},
      {"PoteriAC", "9,649"},
      {"PoteriPAC", "2,539"},
      {"NaprajenieNAC", "370,351"}}},
    {"AcThreePhasesByCurrent",
     {"ac", "--phases", "3", "--current", "10"},
     {{"MoshnostTokAC", "Расчет по силе тока"}, {"MoshnostAC", "6055,25"}}},
    {"AcVoltageTypedAfterPhasesStands",
     {"ac", "--voltage", "220", "--phases", "2"},
     {{"FazaAC", "2 фазы"}, {"NaprajenieAC", "220"}, {"TokAC", "4,94071"}, {"PoteriAC", "33,332"}}},
    {"AcSectionWithPoint",
     {"ac", "--section", "2.50"},
     {{"SechenieAC", "2,50"}, {"PoteriAC", "6,694"}}},
    // A cross-section is its value however written, an index only after "#".
    {"AcSectionByValue", {"ac", "--section", "16"}, {{"SechenieAC", "16,00"}}},
    {"AcSectionByValueWithComma", {"ac", "--section", "16,00"}, {{"SechenieAC", "16,00"}}},
    {"AcSectionByValueWithPoint", {"ac", "--section", "16.0"}, {{"SechenieAC", "16,00"}}},
    {"AcSectionByShortValue", {"ac", "--section", "2.5"}, {{"SechenieAC", "2,50"}}},
    {"AcSectionFourIsFourNotTheFifthItem", {"ac", "--section", "4"}, {{"SechenieAC", "4,00"}}},
    {"AcSectionByMarkedIndex", {"ac", "--section", "#4"}, {{"SechenieAC", "2,50"}}},
    {"MaterialByIndexAsBefore", {"dc", "--material", "14"}, {{"MaterialDC", "Медь"}}},
    {"MaterialByMarkedIndex",
     {"dc", "--material", "#23", "--power", "10"},
     {{"MaterialDC", "Никель"}}},
    {"MaterialInAnyCase",
     {"dc", "--material", "нИКЕЛЬ", "--power", "10"},
     {{"MaterialDC", "Никель"}}},
    {"MaterialByTheStartOfOneName", {"dc", "--material", "мед"}, {{"MaterialDC", "Медь"}}},
    {"LayingByTheStartOfOneName",
     {"select", "--laying", "гр. прокладка в коробах, 7"},
     {{"SposobS", "Гр. прокладка в коробах, 7-9 кабелей"}}},
    {"AcPowerOverLimit",
     {"ac", "--power", "7000"},
     {{"TokAC", "34,58498"}, {"PoteriAC", ""}},
     "Максимальная мощность в данном случае, с учётом сопротивления кабеля не может превышать "
     "6599,657 Вт"},
    {"SelectStartUp",
     {"select"},
     {{"TokS", "4,94071"},
      {"SechenieS", "2,50"},
      {"PoteriS", "6,694"},
      {"PoteriPS", "3,043"},
      {"RActivS", "0,732"},
      {"NaprajenieNS", "213,306"}}},
    {"SelectTwoPhases", {"select", "--phases", "2"}, {{"NaprajenieS", "380"}, {"TokS", "2,86041"}}},
    {"SelectThreePhasesGroupedByName",
     {"select", "--material", "0", "--power", "10000", "--phases", "3", "--laying",
      "Гр. прокладка в коробах, 7-9 кабелей"},
     {{"NaprajenieS", "380"},
      {"TokS", "16,5146"},
      {"SechenieS", "6,00"},
      {"PoteriS", "13,085"},
      {"PoteriPS", "3,443"},
      {"RActivS", "0,493"},
      {"NaprajenieNS", "366,915"}}},
    {"SelectByCurrentSkipsSectionAtItsLimit",
     {"select", "--current", "30", "--length", "10"},
     {{"MoshnostS", "6072"},
      {"SechenieS", "4,00"},
      {"PoteriS", "2,549"},
      {"PoteriPS", "1,159"},
      {"RActivS", "0,046"},
      {"NaprajenieNS", "217,451"}}},
    {"SelectNeedsMoreThanTheTable",
     {"select", "--material", "Алюминий", "--length", "1000", "--power", "2000", "--loss", "1"},
     {{"SechenieS", ""}, {"PoteriS", ""}},
     "Необходимо сечение кабеля более 120 кв.мм"},
};

INSTANTIATE_TEST_SUITE_P(Command, Figures, testing::ValuesIn(kFigures),
                         [](const auto& info) { return info.param.name; });

// A command that must stop with the given status, its reason on standard
// error and, when it cannot run at all, nothing on standard output.
struct ExitCase {
  std::string name;
  std::vector<std::string> args;
  int status;
  std::string err;
  std::string out = "";  // a text standard output must hold; empty: nothing at all
};

class Exits : public testing::TestWithParam<ExitCase> {};

TEST_P(Exits, WithStatusAndReason) {
  const Ran ran = RunCommand(GetParam().args);
  EXPECT_EQ(ran.status, GetParam().status);
  EXPECT_NE(ran.err.find(GetParam().err), std::string::npos) << ran.err;
  EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
  if (GetParam().out.empty()) {
    EXPECT_EQ(ran.out, "");
  } else {
    EXPECT_NE(ran.out.find(GetParam().out), std::string::npos) << ran.out;
  }
}

const ExitCase kExits[] = {
    {"NotANumberReported",
     {"ac", "--length", "abc"},
     1,
     "'abc' is not a valid floating point value.\n"},
    {"NotANumberInJson",
     {"select", "--cos", "0,9\"", "--json"},
     1,
     "'0,9\"' is not a valid floating point value.",
     "\"errors\":[\"'0,9\\\"' is not a valid floating point value.\"]"},
    {"BrokenUtf8StaysValidJson",
     {"ac", "--length", "1\xFF", "--json"},
     1,
     "'1\xFF' is not a valid floating point value.",
     "\"DlinaAC\":\"1\uFFFD\""},
    {"UnknownOption", {"dc", "--bogus", "1"}, 2, "unknown option --bogus"},
    {"MissingValue", {"dc", "--length"}, 2, "--length needs a value"},
    {"BothOfAPair",
     {"dc", "--section", "1", "--diameter", "2"},
     2,
     "--section and --diameter exclude each other"},
    {"PowerAndCurrent",
     {"select", "--power", "1", "--current=2"},
     2,
     "--power and --current exclude each other"},
    {"UnknownItem",
     {"select", "--laying", "12"},
     2,
     "no index '12' in the list of --laying: Открытая проводка; Два одножильных в трубе;"},
    {"PhasesOutOfRange", {"ac", "--phases", "4"}, 2, "the number of phases is 1, 2 or 3, not '4'"},
    {"SectionThatIsNoItemListsThem",
     {"ac", "--section", "3"},
     2,
     "no cross-section '3' in the list of --section: 0,50; 0,75; 1,00; 1,50; 2,50; 4,00; 6,00; "
     "10,00; 16,00; 25,00; 35,00; 50,00; 70,00; 95,00; 120,00; 150,00; 185,00; 240,00; or "
     "#0-#17 by index"},
    {"SectionIndexPastTheList", {"ac", "--section", "#18"}, 2, "no index '#18' in the list"},
    {"SectionNotANumber", {"ac", "--section", "2,5мм"}, 2, "no cross-section '2,5мм'"},
    {"NamePrefixOfSeveralItems",
     {"dc", "--material", "нейз"},
     2,
     "'нейз' begins more than one item of --material: Нейзильбер МНЦ14-25; Нейзильбер МНЦ18-24; "
     "Нейзильбер МНЦ30-26 (see poteri dc --help)\n"},
    {"NoItemOfThatName", {"select", "--material", "Сталь"}, 2, "no item 'Сталь' in the list"},
    {"UnknownSubcommand", {"cable"}, 2, "unknown subcommand 'cable'"},
    {"UnreadableSchedule",
     {"select", "--csv", "/nonexistent/lines.csv"},
     2,
     "cannot read /nonexistent/lines.csv"},
    {"ScheduleWithOtherInputs",
     {"select", "--csv", "-", "--power", "5"},
     2,
     "--csv takes every input"},
};

INSTANTIATE_TEST_SUITE_P(Command, Exits, testing::ValuesIn(kExits),
                         [](const auto& info) { return info.param.name; });

// A command that succeeds and must print these lines.
struct PrintCase {
  std::string name;
  std::vector<std::string> args;
  std::vector<std::string> lines;
  int status = 0;
};

class Prints : public testing::TestWithParam<PrintCase> {};

TEST_P(Prints, TheLines) {
  const Ran ran = RunCommand(GetParam().args);
  EXPECT_EQ(ran.status, GetParam().status) << ran.err;
  for (const std::string& line : GetParam().lines) {
    EXPECT_NE(ran.out.find(line + "\n"), std::string::npos) << line << "\nin\n" << ran.out;
  }
}

const PrintCase kPrints[] = {
    {"TableUnderWindowCaptions",
     {"dc"},
     {"Постоянный ток", "Диаметр, мм                 1,784",
      "Потери напряжения, В / %    9,865 / 82,211", "Напряжение на нагрузке, В   2,135"}},
    {"TableWithMessage",
     {"dc", "--power", "100"},
     {"Потери напряжения, В / %    —",
      "Максимальная мощность, в данном случае, с учётом сопротивления кабеля не может превышать "
      "60,819 Вт"},
     3},
    // Every input as the tab used it, given or initial, a list's item by name.
    {"TableShowsEveryInputUsed",
     {"ac", "--section", "16", "--phases", "3", "--material", "0"},
     {"Переменный ток", "Материал                     Алюминий",
      "Длина кабеля, м              100,00", "Сечение кабеля, мм²          16,00",
      "Мощность нагрузки, Вт        1000", "Нагрузка задана              Расчет по мощности",
      "Напряжение, В                380", "Число фаз                    3 фазы",
      "Коэффициент мощности (cosφ)  0,92", "Температура, °С              35",
      "\nСила тока, А                 1,65146"}},
    {"TableShowsTheModeAndItsInputOnly",
     {"dc", "--diameter", "2", "--current", "1", "--voltage", "48"},
     {"Проводник задан             Расчёт по диаметру", "Диаметр, мм                 2",
      "Нагрузка задана             Расчёт по силе тока", "Сила тока, А                1",
      "\nСечение кабеля, мм²         3,142", "Мощность нагрузки, Вт       48"}},
    {"ProgramHelp",
     {"--help"},
     {"  poteri select     The smallest cross-section within the allowed loss and the"}},
    {"VersionWithLicence",
     {"--version"},
     {"License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>."}},
    {"ProgramHelpWithWindowOptions",
     {"--help"},
     {"  or:  poteri dc|ac|select [options]", "  --screenshot FOLDER",
      "                    and selection.png, and end"}},
    {"SubcommandHelpListsItems",
     {"select", "--help"},
     {"Items of --laying:", "  8                 Гр. прокладка в коробах, 7-9 кабелей"}},
    {"CompletionOfOptionsNamesWhatTheyTake",
     {"--complete", "select"},
     {"--laying item", "--loss text", "--csv file", "--json"}},
    {"CompletionOfProgramWords", {"--complete"}, {"select", "--screenshot folder", "--version"}},
    {"CompletionOfItemsByText",
     {"--complete", "select", "--laying"},
     {"Открытая проводка", "Гр. прокладка в коробах, 7-9 кабелей"}},
    {"SubcommandHelpWithUnits",
     {"select", "--help"},
     {"  --loss T          allowed voltage loss, % (default 5)",
      "  --laying M        cable laying; items 0-11 (default 0: Открытая проводка)"}},
    {"ExplainResistanceWithItsFigures",
     {"dc", "--explain"},
     {"  ρ (удельное сопротивление материала жилы при 20 °C) = 0,028 Ом·мм²/м — таблица удельных "
      "сопротивлений, строка 1 «Алюминий»",
      "  R (активное сопротивление жилы на длине линии) = ρ · L / S · ((t − 20) · α + 1) = 0,028 · "
      "100 / 2,5 · ((35 − 20) · 0,0038 + 1) = 1,18384 Ом"}},
    {"ExplainSelectionRejectsOnLoss",
     {"select", "--explain"},
     {"  1,50 мм²: потери 5,061 % ≥ 5 % — не проходит по потерям напряжения (допустимый ток 23 · 1 "
      "А не проверялся)",
      "  2,50 мм²: потери 3,043 % < 5 %, допустимый ток 30 · 1 = 30 А > 4,94071 А — выбрано"}},
    {"ExplainSelectionRejectsOnCurrent",
     {"select", "--current", "30", "--length", "10", "--explain"},
     {"  2,50 мм²: потери 1,848 % < 5 %, допустимый ток 30 · 1 = 30 А ≤ 30 А — не проходит по "
      "допустимому току",
      "  4,00 мм²: потери 1,159 % < 5 %, допустимый ток 41 · 1 = 41 А > 30 А — выбрано"}},
    {"ExplainGroupedLayingDerates",
     {"select", "--material", "0", "--power", "10000", "--phases", "3", "--laying", "8",
      "--explain"},
     {"  4,00 мм²: потери 5,153 % ≥ 5 % — не проходит по потерям напряжения (допустимый ток 32 · "
      "0,75 А не проверялся)",
      "  6,00 мм²: потери 3,443 % < 5 %, допустимый ток 39 · 0,75 = 29,25 А > 16,5146 А — выбрано",
      "    k (коэффициент схемы сети) = 1 — три фазы: один провод при линейном напряжении"}},
    // Every quantity of every handler of a tab at start-up, under its symbol,
    // defined where first used, with its formula or where it was read from.
    {"ExplainDcEveryQuantity",
     {"dc", "--explain"},
     {"Сечение и диаметр",
      "  S (сечение жилы) = 2,5 мм² — поле «Сечение кабеля»",
      "  d (диаметр жилы) = √(S / π) · 2 = √(2,5 / π) · 2 = 1,784124 мм",
      "Нагрузка",
      "  U (напряжение сети) = 12 В — поле «Напряжение»",
      "  L (длина линии) = 100 м — поле «Длина кабеля»",
      "  S = 2,5 мм² — поле «Сечение кабеля»",
      "  t (температура жилы, °C) = 35 °С — поле «Температура»",
      "  ρ (удельное сопротивление материала жилы при 20 °C) = 0,028 Ом·мм²/м — таблица удельных "
      "сопротивлений, строка 1 «Алюминий»",
      "  α (температурный коэффициент сопротивления материала) = 0,0038 1/°С — таблица удельных "
      "сопротивлений, строка 1 «Алюминий»",
      "  Rл (сопротивление обоих проводов линии) = 2 · ρ · L / S · ((t − 20) · α + 1) = 2 · 0,028 "
      "· 100 / 2,5 · ((35 − 20) · 0,0038 + 1) = 2,36768 Ом",
      "  P (активная мощность нагрузки) = 50 Вт — поле «Мощность нагрузки»",
      "  I (ток нагрузки) = P / U = 50 / 12 = 4,166667 А",
      "  Rн (сопротивление нагрузки) = U · U / P − Rл = 12 · 12 / 50 − 2,36768 = 0,51232 Ом",
      "Потери напряжения",
      "  U = 12 В — поле «Напряжение»",
      "  L = 100 м — поле «Длина кабеля»",
      "  S = 2,5 мм² — поле «Сечение кабеля»",
      "  t = 35 °С — поле «Температура»",
      "  P = 50 Вт — поле «Мощность нагрузки»",
      "  ρ = 0,028 Ом·мм²/м — таблица удельных сопротивлений, строка 1 «Алюминий»",
      "  α = 0,0038 1/°С — таблица удельных сопротивлений, строка 1 «Алюминий»",
      "  R (активное сопротивление жилы на длине линии) = ρ · L / S · ((t − 20) · α + 1) = 0,028 · "
      "100 / 2,5 · ((35 − 20) · 0,0038 + 1) = 1,18384 Ом",
      "  k (коэффициент схемы сети) = 2 — два провода линии",
      "  ΔU (потеря напряжения в линии) = k · R · P / U = 2 · 1,18384 · 50 / 12 = 9,865333 В",
      "  Pпред (мощность, при которой теряется всё напряжение сети) = U · U / k / R = 12 · 12 / 2 "
      "/ 1,18384 = 60,81903 Вт",
      "  ΔU% (потеря напряжения в процентах от U) = 100 · ΔU / U = 100 · 9,865333 / 12 = 82,21111 "
      "%",
      "  Uн (напряжение у нагрузки) = U − ΔU = 12 − 9,865333 = 2,134667 В"}},
    {"ExplainAcEveryQuantity",
     {"ac", "--explain"},
     {"Нагрузка",
      "  U (напряжение сети) = 220 В — поле «Напряжение»",
      "  cos φ (коэффициент мощности нагрузки) = 0,92 — поле «Коэффициент мощности (cosφ)»",
      "  P (активная мощность нагрузки) = 1000 Вт — поле «Мощность нагрузки»",
      "  I (ток нагрузки) = P / U / cos φ = 1000 / 220 / 0,92 = 4,940711 А",
      "Потери напряжения",
      "  U = 220 В — поле «Напряжение»",
      "  cos φ = 0,92 — поле «Коэффициент мощности (cosφ)»",
      "  sin φ (синус угла сдвига фаз) = √(1 − cos φ · cos φ) = √(1 − 0,92 · 0,92) = 0,3919184",
      "  I = 4,94071 А — поле «Сила тока»",
      "  L (длина линии) = 100 м — поле «Длина кабеля»",
      "  S (сечение жилы) = 0,5 мм² — поле «Сечение кабеля»",
      "  t (температура жилы, °C) = 35 °С — поле «Температура»",
      "  P = 1000 Вт — поле «Мощность нагрузки»",
      "  ρ (удельное сопротивление материала жилы при 20 °C) = 0,0172 Ом·мм²/м — материал «Медь»",
      "  α (температурный коэффициент сопротивления материала) = 0,00428 1/°С — материал «Медь»",
      "  R (активное сопротивление жилы на длине линии) = ρ · L / S · ((t − 20) · α + 1) = 0,0172 "
      "· 100 / 0,5 · ((35 − 20) · 0,00428 + 1) = 3,660848 Ом",
      "  x₀ (удельное индуктивное сопротивление линии) = 0,000133 Ом/м — таблица сечений и "
      "индуктивных сопротивлений, строка 1 «0,50»",
      "  X (индуктивное сопротивление линии) = x₀ · L = 0,000133 · 100 = 0,0133 Ом",
      "  k (коэффициент схемы сети) = 2 — два провода линии",
      "  Q (реактивная мощность нагрузки) = sin φ · U · I = 0,3919184 · 220 · 4,94071 = 425,9981 "
      "ВАр",
      "  ΔU (потеря напряжения в линии) = (R · P + X · Q) · k / U = (3,660848 · 1000 + 0,0133 · "
      "425,9981) · 2 / 220 = 33,33194 В",
      "  Pпред (мощность, при которой теряется всё напряжение сети) = (U · U / k − X · Q) / R = "
      "(220 · 220 / 2 − 0,0133 · 425,9981) / 3,660848 = 6608,943 Вт",
      "  ΔU% (потеря напряжения в процентах от U) = 100 · ΔU / U = 100 · 33,33194 / 220 = 15,15088 "
      "%",
      "  Uн (напряжение у нагрузки) = U − ΔU = 220 − 33,33194 = 186,6681 В"}},
    {"ExplainSelectionEveryQuantity",
     {"select", "--explain"},
     {"Нагрузка",
      "  U (напряжение сети) = 220 В — поле «Напряжение»",
      "  cos φ (коэффициент мощности нагрузки) = 0,92 — поле «Коэффициент мощности (cosφ)»",
      "  P (активная мощность нагрузки) = 1000 Вт — поле «Мощность нагрузки»",
      "  I (ток нагрузки) = P / U / cos φ = 1000 / 220 / 0,92 = 4,940711 А",
      "Подбор сечения",
      "  U = 220 В — поле «Напряжение»",
      "  cos φ = 0,92 — поле «Коэффициент мощности (cosφ)»",
      "  sin φ (синус угла сдвига фаз) = √(1 − cos φ · cos φ) = √(1 − 0,92 · 0,92) = 0,3919184",
      "  I = 4,94071 А — поле «Сила тока»",
      "  L (длина линии) = 100 м — поле «Длина кабеля»",
      "  t (температура жилы, °C) = 35 °С — поле «Температура»",
      "  P = 1000 Вт — поле «Мощность нагрузки»",
      "  ΔUдоп% (допустимая потеря напряжения, % от U) = 5 % — поле «Допустимые потери напряжения»",
      "  Kп (поправочный коэффициент на способ прокладки) = 1 — таблица способов прокладки, строка "
      "1 «Открытая проводка»",
      "  ρ (удельное сопротивление материала жилы при 20 °C) = 0,0172 Ом·мм²/м — материал «Медь»",
      "  α (температурный коэффициент сопротивления материала) = 0,00428 1/°С — материал «Медь»",
      "  0,50 мм²: потери 15,151 % ≥ 5 % — не проходит по потерям напряжения (допустимый ток 11 · "
      "1 А не проверялся)",
      "  0,75 мм²: потери 10,107 % ≥ 5 % — не проходит по потерям напряжения (допустимый ток 15 · "
      "1 А не проверялся)",
      "  1,00 мм²: потери 7,584 % ≥ 5 % — не проходит по потерям напряжения (допустимый ток 17 · 1 "
      "А не проверялся)",
      "  1,50 мм²: потери 5,061 % ≥ 5 % — не проходит по потерям напряжения (допустимый ток 23 · 1 "
      "А не проверялся)",
      "  2,50 мм²: потери 3,043 % < 5 %, допустимый ток 30 · 1 = 30 А > 4,94071 А — выбрано",
      "    S (сечение жилы) = 2,5 мм² — таблица сечений и индуктивных сопротивлений, строка 5 "
      "«2,50»",
      "    R (активное сопротивление жилы на длине линии) = ρ · L / S · ((t − 20) · α + 1) = "
      "0,0172 · 100 / 2,5 · ((35 − 20) · 0,00428 + 1) = 0,7321696 Ом",
      "    x₀ (удельное индуктивное сопротивление линии) = 0,000099 Ом/м — таблица сечений и "
      "индуктивных сопротивлений, строка 5 «2,50»",
      "    X (индуктивное сопротивление линии) = x₀ · L = 0,000099 · 100 = 0,0099 Ом",
      "    k (коэффициент схемы сети) = 2 — два провода линии",
      "    Q (реактивная мощность нагрузки) = sin φ · U · I = 0,3919184 · 220 · 4,94071 = 425,9981 "
      "ВАр",
      "    ΔU (потеря напряжения в линии) = (R · P + X · Q) · k / U = (0,7321696 · 1000 + 0,0099 · "
      "425,9981) · 2 / 220 = 6,694427 В",
      "    ΔU% (потеря напряжения в процентах от U) = 100 · ΔU / U = 100 · 6,694427 / 220 = "
      "3,042921 %",
      "    Iтабл (длительно допустимый ток по таблице) = 30 А — таблица допустимых токов ПУЭ, "
      "строка 5 «2,50»",
      "    Iдоп (допустимый ток с поправкой на прокладку) = Iтабл · Kп = 30 · 1 = 30 А",
      "    Uн (напряжение у нагрузки) = U − ΔU = 220 − 6,694427 = 213,3056 В"}},
};

INSTANTIATE_TEST_SUITE_P(Command, Prints, testing::ValuesIn(kPrints),
                         [](const auto& info) { return info.param.name; });

// Values the shell cannot take from a list get no words, so it offers none.
TEST(Completion, PhasesAsNumbersAndNothingForTexts) {
  EXPECT_EQ(RunCommand({"--complete", "ac", "--phases"}).out, "1\n2\n3\n");
  EXPECT_EQ(RunCommand({"--complete", "ac", "--length"}).out, "");
  EXPECT_EQ(RunCommand({"--complete", "ac", "--nonsense"}).out, "");
  EXPECT_EQ(RunCommand({"--complete", "cable"}).out, "");
}

TEST(Explain, JsonNamesEachCandidatesVerdict) {
  const Ran ran = RunCommand({"select", "--explain", "--json"});
  EXPECT_EQ(ran.status, 0);
  EXPECT_NE(ran.out.find("{\"section\":\"1,50\",\"verdict\":\"loss\",\"loss\":5.06"),
            std::string::npos)
      << ran.out;
  EXPECT_NE(ran.out.find("{\"section\":\"2,50\",\"verdict\":\"chosen\",\"loss\":3.04"),
            std::string::npos);
  EXPECT_EQ(ran.out.find("\"section\":\"4,00\""), std::string::npos) << "tried past the choice";
}

// A power the form cannot read stops the load's derivation where it is read;
// the selection that last ran on the default power is not shown as this
// calculation's.
TEST(Explain, JsonAfterAnErrorShowsOnlyWhatRan) {
  const Ran ran = RunCommand({"select", "--power", "4k", "--explain", "--json"});
  EXPECT_EQ(ran.status, 1);
  EXPECT_NE(ran.out.find("{\"handler\":\"MoshnostSChange\",\"title\":\"Нагрузка\",\"ran\":true,"
                         "\"completed\":false,"),
            std::string::npos)
      << ran.out;
  EXPECT_NE(ran.out.find("{\"handler\":\"RaschetS\",\"title\":\"Подбор сечения\",\"ran\":false,"
                         "\"completed\":false,\"afterError\":true,\"steps\":[]}"),
            std::string::npos)
      << ran.out;
  EXPECT_EQ(ran.out.find("\"candidates\""), std::string::npos) << "stale sections shown";
}

// Each row fills its input columns with the values it used, the initial ones
// for empty cells, and a row that cannot be computed keeps them as given.
TEST(Schedule, EachRowOnAFreshFormBadRowsInTheirOwnLine) {
  const Ran ran = RunCommand({"select", "--csv", "-"},
                             "id,material,power,phases,laying\n"
                             "start,,,,\n"
                             "\"group, 7-9\",0,10000,3,\"Гр. прокладка в коробах, 7-9 кабелей\"\n"
                             "bad,1,\"1,5x\",1,0\n"
                             "short,1\n"
                             "after,1,1000,1,0\r\n"
                             "\"open,1\n");
  EXPECT_EQ(ran.status, 2);
  EXPECT_EQ(ran.err,
            "строка 4 «bad»: '1,5x' is not a valid floating point value.\n"
            "строка 5 «short»: 2 fields where the header has 5\n"
            "строка 7 «open,1 »: a quoted field is not closed\n"
            "итого строк: 6; рассчитано: 3; без результата: 0; с ошибкой: 3\n");
  EXPECT_EQ(
      ran.out,
      "id,material,power,phases,laying,SechenieS,PoteriS,PoteriPS,RActivS,NaprajenieNS,"
      "TokS,MoshnostS,message,error\n"
      "start,Медь,1000,1,Открытая проводка,\"2,50\",\"6,694\",\"3,043\",\"0,732\",\"213,306\","
      "\"4,94071\",1000,,\n"
      "\"group, 7-9\",Алюминий,10000,3,\"Гр. прокладка в коробах, 7-9 кабелей\",\"6,00\","
      "\"13,085\",\"3,443\",\"0,493\",\"366,915\",\"16,5146\",10000,,\n"
      "bad,1,\"1,5x\",1,0,,,,,,,,,\"'1,5x' is not a valid floating point value.\"\n"
      "short,1,,,,,,,,,,,,2 fields where the header has 5\n"
      "after,Медь,1000,1,Открытая проводка,\"2,50\",\"6,694\",\"3,043\",\"0,732\",\"213,306\","
      "\"4,94071\",1000,,\n"
      "\"open,1\n\",,,,,,,,,,,,,a quoted field is not closed\n");
}

TEST(Schedule, AcRowsKeepTheirMessageAndPairRule) {
  const Ran ran = RunCommand({"ac", "--csv", "-"},
                             "power,current\n"
                             "7000,\n"
                             "1,2\n");
  EXPECT_EQ(ran.status, 2);
  EXPECT_EQ(ran.out,
            "power,current,PoteriAC,PoteriPAC,RActivAC,RMoshnostAC,NaprajenieNAC,TokAC,MoshnostAC,"
            "message,error\n"
            "7000,,,,,,,\"34,58498\",7000,\"Максимальная мощность в данном случае, с учётом "
            "сопротивления кабеля не может превышать 6599,657 Вт\",\n"
            "1,2,,,,,,,,,the options --power and --current exclude each other\n");
}

TEST(Schedule, UnknownColumnWritesNothing) {
  const Ran ran = RunCommand({"select", "--csv", "-"}, "id,lenght\na,5\n");
  EXPECT_EQ(ran.status, 2);
  EXPECT_EQ(ran.out, "");
  EXPECT_NE(ran.err.find("unknown column 'lenght'"), std::string::npos) << ran.err;
}

}  // namespace
}  // namespace poteri::cli
