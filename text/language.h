// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace poteri::text {

// The languages the catalogue holds every text in, in the order of its
// columns.
enum class Language { Russian, English };

inline constexpr Language kLanguages[] = {Language::Russian, Language::English};

// The window, its dialogs and the calculation sheet speak Russian whatever the
// locale, and so do the texts that scripts read (the JSON's and the CSV
// answer's), which never change with it.
inline constexpr Language kWindowLanguage = Language::Russian;
inline constexpr Language kDataLanguage = Language::Russian;

// The language a locale name ("ru_RU.UTF-8", "en", "C") or a language code
// names, when the catalogue has it.
bool LanguageNamed(std::string_view name, Language& language);

// The values of the variables that choose the language of messages, in the
// order they count: LANGUAGE, a list apart by ":", then LC_ALL, LC_MESSAGES
// and LANG. An unset variable is empty.
struct LocaleVariables {
  std::string_view language;
  std::string_view all;
  std::string_view messages;
  std::string_view lang;
};

// The first language of LANGUAGE's list that the catalogue has; else the
// language of the first of LC_ALL, LC_MESSAGES and LANG that is set. Russian,
// the program's own, when none names one: no locale, the C locale, or a
// language the catalogue lacks.
Language ChosenLanguage(const LocaleVariables& variables);

// The language the command line speaks: chosen from the environment at the
// first call (on Windows, without any of the variables, from the user's
// language of the system), or as set.
Language Spoken();
void SetSpoken(Language language);

}  // namespace poteri::text
