// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/catalogue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>

#include "tests/support/one_language.h"
#include "text/system_error.h"
#include "text/toolkit.h"

namespace poteri::text {
namespace {

// The places "{1}", "{2}"... a text has.
std::multiset<std::string> Places(std::string_view pattern) {
  // A multiset, so a place used twice in one language and once in another counts as a difference,
  // while the order of the places, which word order may change, does not.
  std::multiset<std::string> places;
  // The search goes on one past the last opening brace: in "a {1}" it finds 2, the closing brace
  // is at 4, and the three characters from 2 give "{1}".
  for (std::size_t at = pattern.find('{'); at != std::string_view::npos;
       at = pattern.find('{', at + 1)) {
    const std::size_t end = pattern.find('}', at);
    // An opening brace that is never closed adds no place.
    if (end != std::string_view::npos)
      places.emplace(pattern.substr(at, end - at + 1));
  }
  return places;
}

// Every key has a text in every language, with the same places, and none
// of its lines mixes alphabets; an English text quotes what Russian it holds.
TEST(Catalogue, EveryKeyHasEveryLanguage) {
  for (Key key : Keys()) {
    // Names the key in each failure of this round, since the checks below print at most the text.
    SCOPED_TRACE(std::string(NameOf(key)));
    const std::string_view russian = Pattern(key, Language::Russian);
    for (Language language : kLanguages) {
      const std::string_view text = Pattern(key, language);
      EXPECT_FALSE(text.empty());
      // A leading blank gives a position above 0, and a text of blanks alone gives npos, so both
      // fail here.
      EXPECT_EQ(text.find_first_not_of(' '), 0u) << text;
      EXPECT_NE(text.back(), ' ') << text;
      EXPECT_EQ(Places(text), Places(russian)) << text;
      EXPECT_EQ(MixedLines(text), std::vector<std::string>()) << text;
    }
    const std::string english(Pattern(key, Language::English));
    EXPECT_FALSE(AlphabetsOf(english).cyrillic) << english;
  }
}

// The toolkit's texts that the catalogue supplies are found by Qt's context
// and English, and are Russian.
TEST(Catalogue, ToolkitTextsAreRussian) {
  // An empty table would let the loop below pass without checking a row.
  ASSERT_FALSE(ToolkitRows().empty());
  for (const ToolkitRow& row : ToolkitRows()) {
    SCOPED_TRACE(std::string(row.context) + " " + std::string(row.english));
    const Alphabets alphabets = AlphabetsOf(std::string(row.russian));
    EXPECT_TRUE(alphabets.cyrillic && !alphabets.latin);
    EXPECT_EQ(ToolkitText(row.context, row.english, Language::Russian), row.russian);
    EXPECT_EQ(ToolkitText(row.context, row.english, Language::English), row.english);
  }
  // The same English word is looked up under two contexts: the context is part of the search, and
  // a pair that has no row gives nullopt rather than the English text.
  EXPECT_EQ(ToolkitText("QAbstractFileIconProvider", "Folder", Language::Russian), "Папка");
  EXPECT_EQ(ToolkitText("QFileDialog", "Folder", Language::Russian), std::nullopt);
}

// Checks the first name and one reached by its enumerator, so names that slip against the keys
// before GivenTwice are noticed.
TEST(Catalogue, KeysAreNamedInOrder) {
  ASSERT_FALSE(Keys().empty());
  EXPECT_EQ(NameOf(Keys().front()), "Refused");
  EXPECT_EQ(NameOf(Key::GivenTwice), "GivenTwice");
}

// A message with the text expected of it in each language. One Message object serves both, so it
// has to keep its key and fillers rather than a finished text.
struct FillCase {
  std::string name;
  Message message;
  std::string russian;
  std::string english;
};

// GoogleTest finds this by the type's namespace and prints the row's name instead of the bytes of
// the struct.
void PrintTo(const FillCase& c, std::ostream* os) {
  *os << c.name;
}

class MessageTest : public testing::TestWithParam<FillCase> {};

TEST_P(MessageTest, FillsItsPlacesInEachLanguage) {
  EXPECT_EQ(GetParam().message.In(Language::Russian), GetParam().russian);
  EXPECT_EQ(GetParam().message.In(Language::English), GetParam().english);
}

// Fillers may be texts, numbers or messages, and a nested message follows the language asked for.
// In NestedTwice, ListComma makes "dc, ac", which becomes the first filler of ListOr and gives
// "dc, ac or select". A place without a filler becomes empty, leaving its blanks, and "{2}" inside
// a filler stays as it is. A verbatim message is the same in both languages.
INSTANTIATE_TEST_SUITE_P(
    Places, MessageTest,
    testing::Values(FillCase{"Text", Message(Key::GivenTwice, "--power"),
                             "параметр --power задан дважды", "--power is given twice"},
                    FillCase{"NumbersAndTexts", Message(Key::RowNoteWithId, 4, "ЩР-1", "x"),
                             "строка 4 «ЩР-1»: x", "line 4 \"ЩР-1\": x"},
                    FillCase{"MessageInTheSameLanguage",
                             Message(Key::CannotRead, "a.csv", Message(Key::SystemNoSuchFile)),
                             "не удаётся прочитать a.csv: Нет такого файла или каталога",
                             "cannot read a.csv: No such file or directory"},
                    FillCase{"NestedTwice",
                             Message(Key::ListOr, Message(Key::ListComma, "dc", "ac"), "select"),
                             "dc, ac или select", "dc, ac or select"},
                    FillCase{"MissingFillerLeftEmpty", Message(Key::GivenTwice),
                             "параметр  задан дважды", " is given twice"},
                    FillCase{"BracesInAFillerKept", Message(Key::GivenTwice, "{2}"),
                             "параметр {2} задан дважды", "{2} is given twice"},
                    FillCase{"Verbatim",
                             Message::Verbatim("'4k' is not a valid floating point value."),
                             "'4k' is not a valid floating point value.",
                             "'4k' is not a valid floating point value."}),
    [](const testing::TestParamInfo<FillCase>& info) { return info.param.name; });

// An error number without words of its own, such as 123456, is still reported, by its number and
// in the language asked for.
TEST(SystemError, SaysKnownFailuresInWordsAndOthersByNumber) {
  EXPECT_EQ(SystemError(ENOENT).In(Language::Russian), "Нет такого файла или каталога");
  EXPECT_EQ(SystemError(ENOSPC).In(Language::English), "No space left on device");
  EXPECT_EQ(SystemError(EACCES).In(Language::Russian), "Отказано в доступе");
  EXPECT_EQ(SystemError(123456).In(Language::Russian), "Системная ошибка 123456");
  EXPECT_EQ(SystemError(123456).In(Language::English), "System error 123456");
}

}  // namespace
}  // namespace poteri::text
