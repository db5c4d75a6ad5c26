// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/language.h"

#include <cstdlib>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#endif

namespace poteri::text {

namespace {

// The language code of each language, as locale names begin with it.
struct Code {
  std::string_view code;
  Language language;
};
constexpr Code kCodes[] = {{"ru", Language::Russian}, {"en", Language::English}};

std::string_view Variable(const char* name) {
  // getenv gives null for an unset variable, so unset and set to nothing look the same from here
  // on.
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

#ifdef _WIN32
// Windows sets none of the variables: its user's language of the system
// counts instead.
std::optional<Language> SystemLanguage() {
  // Only English is reported; with any other system language the empty variables lead
  // ChosenLanguage to Russian.
  if (PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_ENGLISH)
    return Language::English;
  return std::nullopt;
}
#else
std::optional<Language> SystemLanguage() {
  return std::nullopt;
}
#endif

Language FromEnvironment() {
  const LocaleVariables variables{Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"),
                                  Variable("LANG")};
  const bool unset = variables.language.empty() && variables.all.empty() &&
                     variables.messages.empty() && variables.lang.empty();
  // One variable with a value is enough to keep the system from being asked, even LANG=C.
  if (unset) {
    if (const std::optional<Language> system = SystemLanguage())
      return *system;
  }
  return ChosenLanguage(variables);
}

std::optional<Language>& SpokenChoice() {
  // Empty until Spoken or SetSpoken first fills it.
  static std::optional<Language> choice;
  return choice;
}

}  // namespace

bool LanguageNamed(std::string_view name, Language& language) {
  // "ru_RU.UTF-8", "en@quot": the code ends where the country, the encoding
  // or the modifier begins.
  const std::string_view code = name.substr(0, name.find_first_of("_.@-"));
  for (const Code& known : kCodes) {
    // The whole code must match, so "eng" is not "en". Without a match, language keeps the
    // caller's value.
    if (code == known.code) {
      language = known.language;
      return true;
    }
  }
  return false;
}

Language ChosenLanguage(const LocaleVariables& variables) {
  Language language = Language::Russian;
  std::string_view list = variables.language;
  // "de:en" gives English: "de" is passed over as unknown, and the last item, with no colon after
  // it, empties the list.
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    if (LanguageNamed(list.substr(0, colon), language))
      return language;
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  for (std::string_view locale : {variables.all, variables.messages, variables.lang}) {
    if (locale.empty())
      continue;
    // The first variable with a value decides even when its language is unknown: LC_ALL=C with
    // LANG=en_US gives Russian, and LANG is not looked at.
    return LanguageNamed(locale, language) ? language : Language::Russian;
  }
  return Language::Russian;
}

Language Spoken() {
  std::optional<Language>& choice = SpokenChoice();
  // The environment is read at most once; a SetSpoken before the first call keeps it from being
  // read here at all.
  if (!choice)
    choice = FromEnvironment();
  return *choice;
}

void SetSpoken(Language language) {
  SpokenChoice() = language;
}

}  // namespace poteri::text
