// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "calc/tabs.h"

namespace poteri {
namespace {

// Flattens the wording of a tab's description into plain lines and compares them with lists
// written out by hand, one list per tab. Each case carries the command that finds the tab; Words
// then walks the tab's parts in a fixed order, using Joined to name captions that cover several
// fields, and the test compares the two lists position by position. Because position counts,
// moving an entry fails the test just as a changed word does. The expected lists must therefore be
// edited together with the tab descriptions, in the same order.
std::string Joined(const std::vector<Member>& fields) {
  std::string names;
  // The conditional needs its parentheses, since + binds tighter than ?:. The separator is chosen
  // while names still holds the earlier fields, so the first name gets none: PoteriDC and
  // PoteriPDC give "PoteriDC / PoteriPDC". An empty list gives an empty string.
  for (Member field : fields) names += (names.empty() ? "" : " / ") + NameOf(field);
  return names;
}

// What a tab tells its users in words: the title and summary, each option's
// help, each field's caption and unit, the captions of its derived inputs and
// results, the working's step titles and the memo's messages. The window, the
// command line, its help and manual page, and the sheet all print these, so a
// word or unit changed here changes them all.
std::vector<std::string> Words(const Tab& tab) {
  std::vector<std::string> words = {std::string(tab.command) + ": " + std::string(tab.title) +
                                    "; " + std::string(tab.summary)};
  for (const Option& option : tab.options)
    words.push_back("--" + std::string(option.name) + ": " + std::string(option.help));
  // Labels get no prefix, while the caption lists below do. That keeps two entries for one field
  // apart: SechenieDC appears as "SechenieDC: Сечение кабеля [мм²]" here and as "derived
  // SechenieDC: Сечение кабеля, мм²" further down.
  for (const FieldLabel& label : tab.labels) {
    // The brackets are added here and are not part of the unit. A label without a unit, such as
    // the choice SD, ends after its caption, so no empty "[]" appears.
    words.push_back(NameOf(label.field) + ": " + std::string(label.caption) +
                    (label.unit.empty() ? "" : " [" + std::string(label.unit) + "]"));
  }
  // Derived and result captions carry the unit inside their own text, after a comma, so nothing is
  // appended. A unit changed in a label has to be changed here separately.
  for (const Caption& caption : tab.derived)
    words.push_back("derived " + Joined(caption.fields) + ": " + std::string(caption.text));
  // One caption may serve several fields. The loss in volts and in percent gives the single line
  // "result PoteriDC / PoteriPDC: Потери напряжения, В / %", where the names stand in the same
  // order as the units.
  for (const Caption& caption : tab.results)
    words.push_back("result " + Joined(caption.fields) + ": " + std::string(caption.text));
  for (const SummaryColumn& column : tab.scheduleSummary) {
    // A column need not show a form field. With no fields Joined would return an empty string, so
    // the column is named by its chosenQuantity instead, as in "schedule Iдоп: Допустимый ток, А"
    // of the selection tab.
    const std::string shown =
        column.fields.empty() ? std::string(column.chosenQuantity) : Joined(column.fields);
    words.push_back("schedule " + shown + ": " + std::string(column.heading));
  }
  // The handler's name is printed beside its title, so renaming a handler fails the test even when
  // the title shown to users stays the same.
  for (const ExplainedHandler& handler : tab.handlers)
    words.push_back("working " + std::string(handler.name) + ": " + std::string(handler.title));
  for (std::string_view message : tab.messages) words.push_back("memo: " + std::string(message));
  // A tab without a limit message adds no line at all, which is why the selection list ends with
  // its memo messages. The message is compared up to its trailing space, which separates it from
  // the number that follows.
  if (!tab.limitMessage.empty())
    words.push_back("limit: " + std::string(tab.limitMessage));
  return words;
}

// The words of a tab, one line each: a changed word names its line.
struct WordsCase {
  // Becomes the last part of the test's name, so GoogleTest needs it to be unique and made of
  // letters, digits or underscores, without spaces.
  std::string name;
  // Must be a command FindTab knows, because the test dereferences the result at once.
  std::string command;
  std::vector<std::string> words;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WordsCase. It keeps the printed parameter down to the case name instead of a dump of the struct.
void PrintTo(const WordsCase& c, std::ostream* os) {
  *os << c.name;
}

class TabWords : public testing::TestWithParam<WordsCase> {};

// No form is built or calculated here; the test reads the tab description alone, so a failure
// points to the wording and not to the arithmetic.
TEST_P(TabWords, AreTheProgramsOwn) {
  const std::vector<std::string> words = Words(*FindTab(GetParam().command));
  const std::vector<std::string>& expected = GetParam().words;
  // An expectation and not an assertion, so that after a difference in length the loop still runs
  // and shows where the lists part.
  EXPECT_EQ(words.size(), expected.size());
  for (std::size_t i = 0; i < std::min(words.size(), expected.size()); ++i)
    EXPECT_EQ(words[i], expected[i]) << "line " << i + 1;
}

// The comparison is by bytes, so look-alike letters matter: the English option help writes ampere
// with a Latin A, the Russian captions with a Cyrillic А. This tab has no memo lines, and its
// limit message has a comma after "мощность" that the AC tab's lacks, so the two texts can't be
// swapped.
const WordsCase kDirectCurrent{"DirectCurrent",
                               "dc",
                               {
                                   "dc: Постоянный ток; Voltage loss on a two-wire DC line",
                                   "--material: conductor material",
                                   "--length: cable length, m",
                                   "--section: cross-section of one conductor, mm²",
                                   "--diameter: conductor diameter, mm, instead of the section",
                                   "--power: load power, W",
                                   "--current: load current, A, instead of the power",
                                   "--resistance: load resistance, Ω, instead of the power",
                                   "--voltage: supply voltage, V",
                                   "--temperature: conductor temperature, °C",
                                   "MaterialDC: Материал",
                                   "DlinaDC: Длина кабеля [м]",
                                   "SD: Проводник задан",
                                   "SechenieDC: Сечение кабеля [мм²]",
                                   "DiametrDC: Диаметр [мм]",
                                   "MoshnostTokDC: Нагрузка задана",
                                   "MoshnostDC: Мощность нагрузки [Вт]",
                                   "TokDC: Сила тока [А]",
                                   "Soprotivlenie: Сопротивление нагрузки [Ом]",
                                   "NaprajenieDC: Напряжение [В]",
                                   "TemperaturaDC: Температура [°С]",
                                   "PoteriDC: Потери напряжения [В]",
                                   "PoteriPDC: Потери напряжения [%]",
                                   "RActivDC: Сопротивление провода [Ом]",
                                   "NaprajenieNDC: Напряжение на нагрузке [В]",
                                   "derived SechenieDC: Сечение кабеля, мм²",
                                   "derived DiametrDC: Диаметр, мм",
                                   "derived MoshnostDC: Мощность нагрузки, Вт",
                                   "derived TokDC: Сила тока, А",
                                   "derived Soprotivlenie: Сопротивление нагрузки, Ом",
                                   "result PoteriDC / PoteriPDC: Потери напряжения, В / %",
                                   "result RActivDC: Сопротивление провода, Ом",
                                   "result NaprajenieNDC: Напряжение на нагрузке, В",
                                   "schedule PoteriDC / PoteriPDC: Потери напряжения, В / %",
                                   "schedule NaprajenieNDC: Напряжение на нагрузке, В",
                                   "schedule TokDC: Сила тока, А",
                                   "working SechenieDCChange: Сечение и диаметр",
                                   "working MoshnostDCChange: Нагрузка",
                                   "working RaschetDC: Потери напряжения",
                                   "limit: Максимальная мощность, в данном случае, с учётом "
                                   "сопротивления кабеля не может превышать ",
                               }};

// Neighbouring literals with no comma between them join into one entry, as the two halves of the
// limit message do. A comma dropped between entries would merge them in the same way and show up
// as a wrong size.
const WordsCase kAlternatingCurrent{
    "AlternatingCurrent",
    "ac",
    {
        "ac: Переменный ток; Voltage loss on a one-, two- or three-phase AC line",
        "--material: conductor material",
        "--length: cable length, m",
        "--section: standard cross-section, mm²",
        "--power: load power, W",
        "--current: load current, A, instead of the power",
        "--phases: number of phases; presets the voltage to 220 or 380 V",
        "--voltage: supply voltage, V",
        "--cos: power factor cos φ",
        "--temperature: conductor temperature, °C",
        "MaterialAC: Материал",
        "DlinaAC: Длина кабеля [м]",
        "SechenieAC: Сечение кабеля [мм²]",
        "MoshnostTokAC: Нагрузка задана",
        "MoshnostAC: Мощность нагрузки [Вт]",
        "TokAC: Сила тока [А]",
        "NaprajenieAC: Напряжение [В]",
        "FazaAC: Число фаз",
        "KMoshnostAC: Коэффициент мощности (cosφ)",
        "TemperaturaAC: Температура [°С]",
        "PoteriAC: Потери напряжения [В]",
        "PoteriPAC: Потери напряжения [%]",
        "RActivAC: Сопротивление провода [Ом]",
        "RMoshnostAC: Реактивная мощность [ВАр]",
        "NaprajenieNAC: Напряжение на нагрузке [В]",
        "derived MoshnostAC: Мощность нагрузки, Вт",
        "derived TokAC: Сила тока, А",
        "result PoteriAC / PoteriPAC: Потери напряжения, В / %",
        "result RActivAC: Сопротивление провода, Ом",
        "result RMoshnostAC: Реактивная мощность, ВАр",
        "result NaprajenieNAC: Напряжение на нагрузке, В",
        "schedule PoteriAC / PoteriPAC: Потери напряжения, В / %",
        "schedule NaprajenieNAC: Напряжение на нагрузке, В",
        "schedule TokAC: Сила тока, А",
        "working MoshnostACChange: Нагрузка",
        "working RaschetAC: Потери напряжения",
        "memo: Коэффициент мощности не может быть больше 1",
        "memo: Для данного сечения в программе нет данных по удельному реактивному сопротивлению",
        "limit: Максимальная мощность в данном случае, с учётом сопротивления кабеля не может "
        "превышать ",
    }};

// The loss is an input here as well as a result: DopPoteriS holds the allowed percentage, PoteriPS
// the calculated one. The chosen section leads the results and the schedule.
const WordsCase kSelection{"Selection",
                           "select",
                           {
                               "select: Подбор кабеля; The smallest cross-section within the "
                               "allowed loss and the permissible current",
                               "--material: conductor material",
                               "--length: cable length, m",
                               "--power: load power, W",
                               "--current: load current, A, instead of the power",
                               "--cos: power factor cos φ",
                               "--phases: number of phases; presets the voltage to 220 or 380 V",
                               "--voltage: supply voltage, V",
                               "--loss: allowed voltage loss, %",
                               "--temperature: conductor temperature, °C",
                               "--laying: cable laying",
                               "MaterialS: Материал",
                               "DlinaS: Длина кабеля [м]",
                               "MoshnostTokS: Нагрузка задана",
                               "MoshnostS: Мощность нагрузки [Вт]",
                               "TokS: Сила тока [А]",
                               "KMoshnostS: Коэффициент мощности (cosφ)",
                               "FazaS: Число фаз",
                               "NaprajenieS: Напряжение [В]",
                               "DopPoteriS: Допустимые потери напряжения [%]",
                               "TemperaturaS: Температура [°С]",
                               "SposobS: Способ прокладки кабеля",
                               "SechenieS: Сечение кабеля [мм²]",
                               "RActivS: Сопротивление провода [Ом]",
                               "NaprajenieNS: Напряжение на нагрузке [В]",
                               "PoteriS: Потери напряжения [В]",
                               "PoteriPS: Потери напряжения [%]",
                               "derived MoshnostS: Мощность нагрузки, Вт",
                               "derived TokS: Сила тока, А",
                               "result SechenieS: Сечение кабеля, мм²",
                               "result RActivS: Сопротивление провода, Ом",
                               "result NaprajenieNS: Напряжение на нагрузке, В",
                               "result PoteriS / PoteriPS: Потери напряжения, В / %",
                               "schedule SechenieS: Сечение кабеля, мм²",
                               "schedule PoteriS / PoteriPS: Потери напряжения, В / %",
                               "schedule TokS: Сила тока, А",
                               "schedule Iдоп: Допустимый ток, А",
                               "working MoshnostSChange: Нагрузка",
                               "working RaschetS: Подбор сечения",
                               "memo: Коэффициент мощности не может быть больше 1",
                               "memo: Допустимые потери напряжения не могут быть более 100%",
                               "memo: Необходимо сечение кабеля более 120 кв.мм",
                           }};

// Tabs are checked by being listed here, so a new tab needs its own WordsCase in this call. The
// lambda turns the case name into the suffix, as in Tabs/TabWords.AreTheProgramsOwn/Selection.
INSTANTIATE_TEST_SUITE_P(Tabs, TabWords,
                         testing::Values(kDirectCurrent, kAlternatingCurrent, kSelection),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace poteri
