// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/one_language.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace poteri {
namespace {

// One line of output and whether it should count as mixing Russian and English. The line must hold
// no line break, because the test expects at most one line to be found in it.
struct LineCase {
  std::string name;
  std::string line;
  bool mixed;
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class OneLanguageTest : public testing::TestWithParam<LineCase> {};

// MixedLines gives back the offending lines, so a mixed row yields a list of one and any other row
// an empty list. The line itself is printed on failure.
TEST_P(OneLanguageTest, FindsWordsOfBothAlphabets) {
  EXPECT_EQ(MixedLines(GetParam().line).size(), GetParam().mixed ? 1u : 0u) << GetParam().line;
}

// Letters of both alphabets alone do not make a line mixed: quoted words, options, column names,
// file formats and formula symbols may stand in a line of the other language. Some whole English
// messages may follow a Russian note too: "'4k' is not a valid floating point value." passes,
// while "no index '99' in the list" after such a note is reported.
INSTANTIATE_TEST_SUITE_P(
    Lines, OneLanguageTest,
    testing::Values(
        LineCase{"RussianNoteOnEnglishReason", "строка 6 «гр.5»: no index '99' in the list", true},
        LineCase{"EnglishReasonOfTheSystem", "не удаётся прочитать a.csv: No such file", true},
        LineCase{"RussianWordInEnglish", "cannot read a.csv: файл не найден", true},
        LineCase{"EnglishOnly", "the tab's results are not computed", false},
        LineCase{"RussianOnly", "итого строк: 3; рассчитано: 2", false},
        LineCase{"ErrorBoxTextAfterRussianNote",
                 "строка 4 «ЩР-2, гр.1»: '4k' is not a valid floating point value.", false},
        LineCase{"ListItemsInEnglish",
                 "no item 'x' in the list of --material: Алюминий; Медь; or #0-#1 by index", false},
        LineCase{"OptionsAndNamesInRussian",
                 "poteri select: неизвестный параметр --foo (см. poteri select --help)", false},
        LineCase{"ColumnNamesInRussian", "затем результаты section, lossVolts, message и error",
                 false},
        LineCase{"CaptionAndFigures", "Потери напряжения, В / %         13,085 / 3,443", false},
        LineCase{"FormulaSymbols", "  Iдоп = 27 А, I = P / U", false},
        LineCase{"QuotedRussianInEnglish", "who checked it (\"Проверил\" in the title block)",
                 false},
        LineCase{"ArithmeticFault", "строка 2: Floating point division by zero", false},
        LineCase{"FilesAndFormats", "строка 3 таблицы не в UTF-8; читается как Windows-1251",
                 false}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

}  // namespace
}  // namespace poteri
