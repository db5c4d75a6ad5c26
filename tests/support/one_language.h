// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "calc/tabs.h"
#include "form/number.h"
#include "form/utf8.h"

namespace poteri {

// What a line may hold in either alphabet: texts that are the same in every
// language of the program (the tabs' own texts, the arithmetic's error
// messages, names a script reads) and are taken out before its words are
// counted.
struct Lexicon {
  std::vector<std::string> verbatim;  // longest first
  std::set<std::string> names;        // single words
};

namespace one_language {

inline void AddTab(Lexicon& lexicon, const Tab& tab, const TForm2& fresh) {
  std::vector<std::string>& verbatim = lexicon.verbatim;
  verbatim.emplace_back(tab.title);
  for (const FieldLabel& label : tab.labels) {
    verbatim.emplace_back(label.caption);
    if (!label.unit.empty())
      verbatim.emplace_back(label.unit);
  }
  for (const auto* captions : {&tab.derived, &tab.results}) {
    for (const Caption& caption : *captions) verbatim.emplace_back(caption.text);
  }
  for (const SummaryColumn& column : tab.scheduleSummary) verbatim.emplace_back(column.heading);
  for (std::string_view message : tab.messages) verbatim.emplace_back(message);
  if (!tab.limitMessage.empty())
    verbatim.emplace_back(tab.limitMessage);
  for (Member field : tab.fields) {
    for (const std::string& item : (fresh.*field).Items()) verbatim.push_back(item);
  }
  lexicon.names.emplace(tab.command);
  for (const Option& option : tab.options) lexicon.names.emplace(option.name);
  for (const Output& output : tab.outputs) lexicon.names.emplace(output.name);
}

}  // namespace one_language

// The lexicon of the program's tabs as the registry describes them.
inline const Lexicon& ProgramLexicon() {
  static const Lexicon lexicon = [] {
    Lexicon made;
    for (const Tab& tab : Tabs()) one_language::AddTab(made, tab, FreshForm());
    // The error box's texts, as the run-time library words them.
    for (std::string_view text : {kDivisionByZero, kInvalidOperation, kOverflow})
      made.verbatim.emplace_back(text);
    made.verbatim.emplace_back(" is not a valid floating point value");
    // The names of the outputs for scripts, and of the software and keys the
    // texts refer to; names in capitals ("CSV", "PDF") need none.
    for (const char* name : {"poteri", "id",      "message", "error",
                             "errors", "schema",  "tab",     "status",
                             "inputs", "results", "line",    "null",
                             "DejaVu", "Sans",    "Debian",  "fonts-dejavu-core",
                             "Poteri", "Windows", "Enter",   "xdg-open",
                             "cos",    "sin"})
      made.names.emplace(name);
    std::sort(made.verbatim.begin(), made.verbatim.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return made;
  }();
  return lexicon;
}

namespace one_language {

inline bool IsLatin(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
inline bool IsCyrillic(char32_t c) {
  return c >= U'\u0400' && c <= U'\u04FF';
}
inline bool IsLetter(char32_t c) {
  return IsLatin(c) || IsCyrillic(c);
}

// The line without what stands in quotes: «...», "...", “...”, and '...'
// where the apostrophes are not inside a word ("tab's").
inline std::u32string Unquoted(const std::u32string& line) {
  std::u32string kept;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char32_t c = line[i];
    char32_t close = 0;
    if (c == U'«')
      close = U'»';
    else if (c == U'“')
      close = U'”';
    else if (c == U'"')
      close = U'"';
    else if (c == U'\'' && (i == 0 || !IsLetter(line[i - 1])))
      close = U'\'';
    if (close == 0) {
      kept += c;
      continue;
    }
    std::size_t end = i + 1;
    while (end < line.size() && !(line[end] == close && (close != U'\'' || end + 1 == line.size() ||
                                                         !IsLetter(line[end + 1]))))
      ++end;
    if (end == line.size()) {
      kept += c;
      continue;
    }
    kept += U' ';
    i = end;
  }
  return kept;
}

// A word in one alphabet, or nothing to count: a name, an option, a file, a
// number, a one-letter symbol or a formula's symbol in both alphabets.
enum class Script { None, Latin, Cyrillic };

inline Script ScriptOf(std::u32string token, const Lexicon& lexicon) {
  // Brackets and punctuation around a word, but for a leading "." or "-",
  // which make it a file or an option.
  const std::u32string_view edges = U"()[]{},;:!?«»\"'…";
  while (!token.empty() && edges.find(token.front()) != std::u32string_view::npos)
    token.erase(token.begin());
  while (!token.empty() &&
         (edges.find(token.back()) != std::u32string_view::npos || token.back() == U'.'))
    token.pop_back();
  if (token.size() < 2 || token.front() == U'-' || token.front() == U'+')
    return Script::None;
  // A word is letters of one alphabet, joined by a hyphen or an apostrophe;
  // anything else in it makes a file, a number, a unit or a symbol ("°C",
  // "ΔU", "x₀", "Ом·мм²/м").
  const bool word = std::all_of(token.begin(), token.end(), [](char32_t c) {
    return IsLetter(c) || c == U'-' || c == U'\'' || c == U'’';
  });
  const bool latin = std::any_of(token.begin(), token.end(), IsLatin);
  const bool cyrillic = std::any_of(token.begin(), token.end(), IsCyrillic);
  if (!word || latin == cyrillic)
    return Script::None;
  // A name is the same in every language: one the lexicon holds, or one in
  // capitals, as the formats and the environment's variables are ("CSV",
  // "HOME").
  const bool capitals =
      std::none_of(token.begin(), token.end(), [](char32_t c) { return c >= U'a' && c <= U'z'; });
  if (latin && (capitals || lexicon.names.count(ToUtf8(token)) != 0))
    return Script::None;
  return latin ? Script::Latin : Script::Cyrillic;
}

}  // namespace one_language

// Which alphabets the words of one line are in, outside the lexicon's
// texts and quotes.
struct Alphabets {
  bool latin = false;
  bool cyrillic = false;
};

inline Alphabets AlphabetsOf(const std::string& line, const Lexicon& lexicon = ProgramLexicon()) {
  // A text of the lexicon is taken out where it stands whole, not where it is
  // a piece of a word (the unit "А" in "ПАПКА").
  std::u32string bare = ToUtf32(line);
  for (const std::string& text : lexicon.verbatim) {
    const std::u32string verbatim = ToUtf32(text);
    for (std::size_t at = bare.find(verbatim); at != std::u32string::npos;
         at = bare.find(verbatim, at + 1)) {
      const std::size_t end = at + verbatim.size();
      const bool whole = (at == 0 || !one_language::IsLetter(bare[at - 1])) &&
                         (end == bare.size() || !one_language::IsLetter(bare[end]));
      if (whole)
        bare.replace(at, verbatim.size(), U" ");
    }
  }
  const std::u32string unquoted = one_language::Unquoted(bare);
  Alphabets alphabets;
  std::size_t from = 0;
  while (from < unquoted.size()) {
    std::size_t to = unquoted.find_first_of(U" \t\r", from);
    if (to == std::u32string::npos)
      to = unquoted.size();
    const one_language::Script script =
        one_language::ScriptOf(unquoted.substr(from, to - from), lexicon);
    alphabets.latin |= script == one_language::Script::Latin;
    alphabets.cyrillic |= script == one_language::Script::Cyrillic;
    from = to + 1;
  }
  return alphabets;
}

// The lines of the text that hold words of both alphabets outside the
// lexicon's texts and quotes.
inline std::vector<std::string> MixedLines(std::string_view text,
                                           const Lexicon& lexicon = ProgramLexicon()) {
  std::vector<std::string> mixed;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    const std::string line(text.substr(start, end - start));
    start = end + 1;
    const Alphabets alphabets = AlphabetsOf(line, lexicon);
    if (alphabets.latin && alphabets.cyrillic)
      mixed.push_back(line);
  }
  return mixed;
}

}  // namespace poteri
