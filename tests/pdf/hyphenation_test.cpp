// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/hyphenation.h"

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "tests/support/row_name.h"

namespace poteri::pdf {
namespace {

// A text of the sheet and the places where a line may end in a hyphen, by
// the rules of Russian: syllables, no letter left alone at either end.
struct HyphenCase {
  std::string name;
  std::string text;
  std::vector<qsizetype> points;
};

class Hyphenated : public testing::TestWithParam<HyphenCase> {};

TEST_P(Hyphenated, WhereRussianBreaksItsWords) {
  ASSERT_TRUE(Hyphenation::Russian().Loaded()) << "no Russian dictionary: install hyphen-ru";
  EXPECT_EQ(Hyphenation::Russian().Points(QString::fromStdString(GetParam().text)),
            GetParam().points);
}

// The Russian dictionary of Debian (hyphen-ru) gives some of the places the
// rules allow, never one they forbid.
const HyphenCase kHyphenCases[] = {
    {"Aluminium", "Алюминий", {5}},                   // алюми-ний
    {"Voltage", "напряжения", {5, 7}},                // напря-же-ния
    {"Permitted", "Допустимые", {2, 4}},              // до-пу-стимые
    {"Power", "Мощность", {3}},                       // мощ-ность
    {"CapitalsAsSmall", "МАТЕРИАЛ", {4, 6}},          // мате-ри-ал
    {"EachWordOfAText", "Число фаз", {3}},            // чис-ло фаз
    {"AfterPunctuation", "(cosφ) потери,", {9, 11}},  // по-те-ри
    {"ShortWordsStayWhole", "Ток, А; мм²", {}},
    {"FiguresHaveNone", "1973066666678,67", {}},
};

INSTANTIATE_TEST_SUITE_P(Russian, Hyphenated, testing::ValuesIn(kHyphenCases), RowName<HyphenCase>);

// Without its dictionary no word is broken by the rules.
TEST(Hyphenation, WithoutTheDictionaryNoPlaces) {
  const Hyphenation none("/nonexistent/hyph_ru_RU.dic");
  EXPECT_FALSE(none.Loaded());
  EXPECT_TRUE(none.Points(u"напряжения").empty());
}

}  // namespace
}  // namespace poteri::pdf
