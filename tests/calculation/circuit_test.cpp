// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/circuit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "calc/messages.h"
#include "calc/tabs.h"
#include "calculation/schedule_sheet.h"
#include "calculation/sheet.h"
#include "tests/support/row_name.h"

namespace poteri {
namespace {

using Texts = std::vector<std::string>;

// A circuit's summary as the sheet and the journal show it: its verdict and
// each figure the run computed, none of a run that failed.
struct SummaryCase {
  std::string name;
  std::string tab;
  Values values;
  RunStatus status;
  std::string verdict;
  Texts figures;
  friend void PrintTo(const SummaryCase& row, std::ostream* out) { *out << row.name; }
};

class Summary : public testing::TestWithParam<SummaryCase> {};

TEST_P(Summary, VerdictAndTheFiguresComputed) {
  const CircuitSummary summary =
      Summarize(ComputeCircuit(*FindTab(GetParam().tab), GetParam().values, Working::Summary));
  EXPECT_EQ(summary.status, GetParam().status);
  EXPECT_EQ(summary.verdict, GetParam().verdict);
  EXPECT_EQ(summary.figures, GetParam().figures);
}

const SummaryCase kSummaries[] = {
    // 1000 / (220 · 0,92) = 4,94071 A on 2,5 mm² copper, which open wiring
    // lets carry the table's 30 A.
    {"SelectionChoosesASection",
     "select",
     {},
     RunStatus::Figures,
     "Выбрано",
     {"2,50", "6,694", "3,043", "4,94071", "30"}},
    // The current is derived before the power factor is checked: 1000 /
    // (220 · 1,5) = 3,0303 A.
    {"SelectionMessageKeepsTheCurrent",
     "select",
     {{"cos", "1.5"}},
     RunStatus::Message,
     std::string(messages::kPowerFactor),
     {"", "", "", "3,0303", ""}},
    {"SelectionNoLength",
     "select",
     {{"length", "0"}},
     RunStatus::Blank,
     "Не рассчитано: не хватает данных",
     {"", "", "", "4,94071", ""}},
    // No current is derived at 0 V, and no section chosen: none that an
    // earlier recalculation chose is shown.
    {"SelectionNoVoltage",
     "select",
     {{"voltage", "0"}},
     RunStatus::Blank,
     "Не рассчитано: не хватает данных",
     Texts(5)},
    {"SelectionError",
     "select",
     {{"power", "abc"}},
     RunStatus::Error,
     "Ошибка. Поле «Мощность нагрузки, Вт»: «abc» — не число. Число пишется цифрами, дробная "
     "часть — после запятой или точки. ('abc' is not a valid floating point value.)",
     Texts(5)},
    {"SelectionRefused",
     "select",
     {{"laying", "12"}},
     RunStatus::Error,
     "Ошибка. Поле «Способ прокладки кабеля»: такого значения нет в списке. (нет номера «12» "
     "в списке --laying: Открытая проводка; Два одножильных в трубе; Три одножильных в "
     "трубе; Четыре одножильных в трубе; Один двухжильный в трубе; Один трёхжильный в трубе; "
     "Гр. прокладка в коробах, 1-4 кабеля; Гр. прокладка в коробах, 5-6 кабелей; Гр. "
     "прокладка в коробах, 7-9 кабелей; Гр. прокладка в коробах, 10-11 кабелей; Гр. прокладка "
     "в коробах, 12-14 кабелей; Гр. прокладка в коробах, 15-18 кабелей; или по номеру, от #0 до "
     "#11)",
     Texts(5)},
    {"SelectionNegativeLength",
     "select",
     {{"length", "-50"}},
     RunStatus::Error,
     "Ошибка. Поле «Длина кабеля»: значение не может быть меньше нуля. (значение --length не "
     "может быть меньше нуля: -50)",
     Texts(5)},
    // Aluminium, 100 m of 2,5 mm² at 35 °С: one wire 0,028 · 100 / 2,5 ·
    // (15 · 0,0038 + 1) = 1,18384 Ом; 50 W at 12 V draws 4,16667 A and
    // loses 2 · 1,18384 · 50 / 12 = 9,865 V, 82,211 %, leaving 2,135 V.
    {"DirectCurrentComputes",
     "dc",
     {},
     RunStatus::Figures,
     "Рассчитано",
     {"9,865", "82,211", "2,135", "4,16667"}},
};

INSTANTIATE_TEST_SUITE_P(Circuits, Summary, testing::ValuesIn(kSummaries), RowName<SummaryCase>);

// The inputs as the run used them: a list's item by name, the initial text
// of one not given, a derived input only where this run computed it.
TEST(Circuit, InputsAsUsed) {
  const Tab& tab = *FindTab("select");
  const CircuitResult given = ComputeCircuit(tab, {{"material", "0"}, {"current", "16"}});
  EXPECT_EQ(given.Input(&TForm2::MaterialS)->text, "Алюминий");
  EXPECT_EQ(given.Input(&TForm2::MaterialS)->item, 0);
  EXPECT_EQ(given.Input(&TForm2::DlinaS)->text, "100,00");
  EXPECT_FALSE(given.Input(&TForm2::TokS)->derived);
  // 16 A · 220 V · 0,92.
  EXPECT_TRUE(given.Input(&TForm2::MoshnostS)->derived);
  EXPECT_EQ(given.Input(&TForm2::MoshnostS)->text, "3238,4");
  EXPECT_EQ(given.Input(&TForm2::SechenieS), nullptr) << "a result is no input";

  const CircuitResult failed = ComputeCircuit(tab, {{"power", "1e300"}});
  EXPECT_EQ(failed.Input(&TForm2::MoshnostS)->text, "1e300");
  EXPECT_EQ(failed.Input(&TForm2::TokS)->text, "") << "the current of an earlier run";
}

// The window's own texts are taken as it shows them, a pasted "-5" with
// them; what enters from outside is refused.
TEST(Circuit, ANegativeLengthIsRefusedUnlessTheWindowShowsIt) {
  const Tab& tab = *FindTab("select");
  EXPECT_TRUE(ComputeCircuit(tab, {{"length", "-5"}}).refused);
  EXPECT_FALSE(ComputeCircuit(tab, {{"length", "-5"}}, Working::None, TextEntry::AsShown).refused);
  EXPECT_FALSE(ComputeCircuit(tab, {{"temperature", "-10"}}).refused);
  EXPECT_FALSE(ComputeCircuit(tab, {{"length", "-0"}}).refused) << "zero, whatever its sign";
}

// After an error no message is given, whichever recalculation showed it:
// the sheet, as the table and JSON, gives the error alone.
TEST(Circuit, SheetAfterAnErrorShowsNoMessage) {
  const CircuitResult result =
      ComputeCircuit(*FindTab("ac"), {{"length", "4k"}, {"cos", "1.3"}}, Working::Whole);
  const CalculationSheet sheet = MakeCalculationSheet(result);
  EXPECT_FALSE(sheet.message) << *sheet.message;
  ASSERT_EQ(sheet.errors.size(), 1u);
  EXPECT_EQ(sheet.errors.front().message.In(text::kWindowLanguage),
            "'4k' is not a valid floating point value.");
  EXPECT_TRUE(sheet.results.empty());
}

// The schedule's summary shows only what each row computed, "—" where it
// computed nothing, as the text output does: a current the failed rows never
// derived among them. The current is the summary's column once.
TEST(ScheduleSheet, ShowsOnlyWhatEachRowComputed) {
  const Tab& tab = *FindTab("select");
  const std::vector<const Option*> columns{FindOption(tab, "power"), FindOption(tab, "current")};
  SheetCircuits circuits;
  circuits.push_back({"A", {{"power", "1e300"}}, {}});
  circuits.push_back({"B", {{"power", "abc"}}, {}});
  circuits.push_back({"C", {{"power", "2000"}}, {}});
  const Sheet sheet = MakeScheduleSheet(tab, columns, std::move(circuits), {}, false);
  ASSERT_TRUE(sheet.schedule);
  EXPECT_EQ(sheet.schedule->header,
            (Texts{"Линия", "Мощность нагрузки, Вт", "Сечение кабеля, мм²",
                   "Потери напряжения, В / %", "Сила тока, А", "Допустимый ток, А", "Итог"}));
  const std::vector<std::string> a = sheet.schedule->rows[0];
  const std::vector<std::string> b = sheet.schedule->rows[1];
  const std::vector<std::string> c = sheet.schedule->rows[2];
  EXPECT_EQ(Texts(a.begin(), a.end() - 1), (Texts{"A", "1e300", "—", "—", "—", "—"}));
  EXPECT_EQ(Texts(b.begin(), b.end() - 1), (Texts{"B", "abc", "—", "—", "—", "—"}));
  // 2000 / (220 · 0,92) = 9,88142 A.
  EXPECT_EQ(c[4], "9,88142");
  EXPECT_EQ(c.back(), "Выбрано");
}

// A schedule's circuit and the inputs its summary must show: those all the
// circuits share once above the table, in the tab's order, those that differ
// as columns, the schedule's own first.
struct InputsCase {
  std::string name;
  std::vector<std::string> columns;  // the options the schedule gives
  std::vector<Values> circuits;
  Texts common;                    // "caption: value unit"
  Texts varying;                   // the headings of the input columns
  std::vector<Texts> inputs = {};  // each row's input cells
};

class SummaryInputs : public testing::TestWithParam<InputsCase> {};

TEST_P(SummaryInputs, SharedOnceAndTheRestAsColumns) {
  const Tab& tab = *FindTab("select");
  std::vector<const Option*> columns;
  for (const std::string& name : GetParam().columns) columns.push_back(FindOption(tab, name));
  SheetCircuits circuits;
  for (const Values& values : GetParam().circuits)
    circuits.push_back({"гр." + std::to_string(circuits.size() + 1), values, {}});
  const Sheet sheet = MakeScheduleSheet(tab, columns, std::move(circuits), {}, false);
  ASSERT_TRUE(sheet.schedule);
  Texts common;
  for (const SheetLine& line : sheet.schedule->common)
    common.push_back(line.caption + ": " + line.value + (line.unit.empty() ? "" : " " + line.unit));
  EXPECT_EQ(common, GetParam().common);
  const Texts& header = sheet.schedule->header;
  EXPECT_EQ(Texts(header.begin() + 1, header.begin() + 1 + GetParam().varying.size()),
            GetParam().varying);
  EXPECT_EQ(header[1 + GetParam().varying.size()], "Сечение кабеля, мм²");
  for (std::size_t i = 0; i < GetParam().inputs.size(); ++i) {
    const Texts row = sheet.schedule->rows[i];
    EXPECT_EQ(Texts(row.begin() + 1, row.begin() + 1 + GetParam().varying.size()),
              GetParam().inputs[i]);
  }
}

const Texts kStartUpInputs = {"Материал: Медь",
                              "Длина кабеля: 100,00 м",
                              "Мощность нагрузки: 1000 Вт",
                              "Коэффициент мощности (cosφ): 0,92",
                              "Число фаз: 1 фаза",
                              "Напряжение: 220 В",
                              "Допустимые потери напряжения: 5 %",
                              "Температура: 35 °С",
                              "Способ прокладки кабеля: Открытая проводка"};

const InputsCase kInputsCases[] = {
    // One circuit that gives only its power: every input it used is said.
    {"OneCircuitOfOneColumn", {"power"}, {{{"power", "1000"}}}, kStartUpInputs, {}},
    // The phases preset the voltage: 220 and 380 V though no circuit gives one.
    {"PhasesThatDifferShowTheVoltage",
     {"phases", "length"},
     {{{"phases", "1"}, {"length", "40"}}, {{"phases", "3"}, {"length", "40"}}},
     {"Материал: Медь", "Длина кабеля: 40 м", "Мощность нагрузки: 1000 Вт",
      "Коэффициент мощности (cosφ): 0,92", "Допустимые потери напряжения: 5 %",
      "Температура: 35 °С", "Способ прокладки кабеля: Открытая проводка"},
     {"Число фаз", "Напряжение, В"},
     {{"1 фаза", "220"}, {"3 фазы", "380"}}},
    // Three phases everywhere at 380 V: the voltage is shared like the rest.
    {"SamePhasesShareTheVoltage",
     {"phases", "power"},
     {{{"phases", "3"}, {"power", "1000"}}, {{"phases", "3"}, {"power", "2000"}}},
     {"Материал: Медь", "Длина кабеля: 100,00 м", "Коэффициент мощности (cosφ): 0,92",
      "Число фаз: 3 фазы", "Напряжение: 380 В", "Допустимые потери напряжения: 5 %",
      "Температура: 35 °С", "Способ прокладки кабеля: Открытая проводка"},
     {"Мощность нагрузки, Вт"},
     {{"1000"}, {"2000"}}},
    // A power derived from a current given differs from the other's given.
    {"LoadByPowerAndByCurrent",
     {"power", "current"},
     {{{"power", "2024"}}, {{"current", "5"}}},
     {"Материал: Медь", "Длина кабеля: 100,00 м", "Коэффициент мощности (cosφ): 0,92",
      "Число фаз: 1 фаза", "Напряжение: 220 В", "Допустимые потери напряжения: 5 %",
      "Температура: 35 °С", "Способ прокладки кабеля: Открытая проводка"},
     {"Мощность нагрузки, Вт"},
     {{"2024"}, {"1012"}}},
};

INSTANTIATE_TEST_SUITE_P(ScheduleSheet, SummaryInputs, testing::ValuesIn(kInputsCases),
                         RowName<InputsCase>);

}  // namespace
}  // namespace poteri
