// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/language.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace poteri::text {
namespace {

// A set of locale variables and the language they should choose. ChosenLanguage takes the
// variables as an argument, so the rows neither read nor change the environment of the test
// process.
struct LanguageCase {
  std::string name;
  // Filled by position, so a row has to keep the order given above the table; an empty text leaves
  // the choice to the variables after it.
  LocaleVariables variables;
  Language expected;
};

void PrintTo(const LanguageCase& c, std::ostream* os) {
  *os << c.name;
}

class ChosenLanguageTest : public testing::TestWithParam<LanguageCase> {};

// The first variable that decides wins. With LC_ALL "C" and LANG "en_US.UTF-8" the answer is
// Russian, as LC_ALL hides LANG. In the LANGUAGE list "de:en_GB:ru" the unknown "de" is passed
// over and "en_GB" gives English before "ru" is reached.
TEST_P(ChosenLanguageTest, FollowsTheVariablesInTheirOrder) {
  EXPECT_EQ(ChosenLanguage(GetParam().variables), GetParam().expected);
}

using enum Language;

// LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
INSTANTIATE_TEST_SUITE_P(
    Locales, ChosenLanguageTest,
    testing::Values(
        LanguageCase{"NoneSetIsRussian", {}, Russian},
        LanguageCase{"CLocaleIsRussian", {"", "", "", "C"}, Russian},
        LanguageCase{"PosixIsRussian", {"", "", "", "POSIX"}, Russian},
        LanguageCase{"CUtf8IsRussian", {"", "", "", "C.UTF-8"}, Russian},
        LanguageCase{"RussianLocale", {"", "", "", "ru_RU.UTF-8"}, Russian},
        LanguageCase{"EnglishLocale", {"", "", "", "en_US.UTF-8"}, English},
        LanguageCase{"BritishWithModifier", {"", "", "", "en_GB@euro"}, English},
        LanguageCase{"BareLanguageCode", {"", "", "", "en"}, English},
        LanguageCase{"LanguageTheCatalogueLacksIsRussian", {"", "", "", "de_DE.UTF-8"}, Russian},
        LanguageCase{
            "AllBeforeMessages", {"", "ru_RU.UTF-8", "en_US.UTF-8", "en_US.UTF-8"}, Russian},
        LanguageCase{"AllBeforeLang", {"", "en_US.UTF-8", "", "ru_RU.UTF-8"}, English},
        LanguageCase{"MessagesBeforeLang", {"", "", "en_US.UTF-8", "ru_RU.UTF-8"}, English},
        LanguageCase{"CInAllHidesLang", {"", "C", "", "en_US.UTF-8"}, Russian},
        LanguageCase{"LanguageBeforeTheLocale", {"en", "ru_RU.UTF-8", "", ""}, English},
        LanguageCase{"LanguageOverridesTheCLocale", {"en", "", "", "C"}, English},
        LanguageCase{
            "FirstOfTheListTheCatalogueHas", {"de:en_GB:ru", "", "", "ru_RU.UTF-8"}, English},
        LanguageCase{"EmptyEntriesOfTheListSkipped", {"::ru", "", "", "en_US.UTF-8"}, Russian},
        LanguageCase{
            "ListOfUnknownLanguagesLeavesTheLocale", {"de:fr", "", "", "en_US.UTF-8"}, English}),
    [](const testing::TestParamInfo<LanguageCase>& info) { return info.param.name; });

// The spoken language is shared by the whole process, so the test puts back the one it found.
// Setting both languages in turn makes at least one call change the value, whichever was set
// before.
TEST(Spoken, IsTheLanguageSet) {
  const Language before = Spoken();
  SetSpoken(English);
  EXPECT_EQ(Spoken(), English);
  SetSpoken(Russian);
  EXPECT_EQ(Spoken(), Russian);
  SetSpoken(before);
}

}  // namespace
}  // namespace poteri::text
