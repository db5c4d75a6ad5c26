// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/row_name.h"

namespace poteri {
namespace {

struct Decoding {
  std::string name;
  std::string utf8;
  std::u32string code;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing row is reported by its
// name and not as a dump of the struct.
void PrintTo(const Decoding& c, std::ostream* os) {
  *os << c.name;
}

class DecodingTest : public ::testing::TestWithParam<Decoding> {};

// Each byte that starts no well-formed sequence is one U+FFFD, and decoding
// goes on at the next byte.
TEST_P(DecodingTest, DecodesWithOneReplacementPerBadByte) {
  EXPECT_EQ(ToUtf32(GetParam().utf8), GetParam().code);
}

// Some literals are cut in two because a hex escape takes in every hex digit after it: "\x88" and
// "5" written together would be one escape. In that row E2 asks for two more bytes and gets only
// 88, so E2 and 88 give a U+FFFD each and the 5 is kept.
INSTANTIATE_TEST_SUITE_P(
    Utf8, DecodingTest,
    ::testing::Values(
        Decoding{"Ascii", "2,5", U"2,5"},
        Decoding{"TwoByteCyrillic", "\xD0\x9C\xD0\xB5\xD0\xB4\xD1\x8C", U"Медь"},
        Decoding{"ThreeByte", "\xE2\x88\x92", U"\u2212"},
        Decoding{"FourByte", "\xF0\x9F\x98\x80", U"\U0001F600"},
        Decoding{"StrayContinuation",
                 "1\x80"
                 "2",
                 U"1\uFFFD2"},
        Decoding{"OverlongSlash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        Decoding{"OverlongThreeByte", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        Decoding{"EncodedSurrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        Decoding{"PastU10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        Decoding{"CutShortBeforeAscii",
                 "\xE2\x88"
                 "5",
                 U"\uFFFD\uFFFD5"},
        Decoding{"CutShortAtEnd", "5\xD0", U"5\uFFFD"},
        Decoding{"LeadByteF5", "\xF5\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        // Lead bytes of the five- and six-byte forms UTF-8 gave up.
        Decoding{"LeadByteF8", "\xF8\x88\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        Decoding{"LeadByteF9OfWindows1251", "\xF9\xAB\xB9\xBB", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        Decoding{"LeadByteFC", "\xFC\x84\x80\x80\x80\x80", std::u32string(6, U'\uFFFD')}),
    RowName<Decoding>);

TEST(Utf8Test, EncodesEveryLengthAndReplacesWhatIsNoScalarValue) {
  EXPECT_EQ(ToUtf8(U"a\u00B2\u2212\U0001F600"), "a\xC2\xB2\xE2\x88\x92\xF0\x9F\x98\x80");
  // D800 is a surrogate and 110000 is one past the last code point, so each becomes EF BF BD, the
  // UTF-8 form of U+FFFD, while the 1 between them stays.
  EXPECT_EQ(ToUtf8(std::u32string{0xD800, U'1', 0x110000}),
            "\xEF\xBF\xBD"
            "1\xEF\xBF\xBD");
}

TEST(Utf8Test, SequenceLengthIsZeroForWhatIsNotWellFormed) {
  EXPECT_EQ(SequenceLength("\xD0\x9C"), 2u);
  EXPECT_EQ(SequenceLength("\xF0\x9F\x98\x80"), 4u);
  // D0 needs one continuation byte and the text ends before it.
  EXPECT_EQ(SequenceLength("\xD0"), 0u);
  // C1 BF would carry 1 · 64 + 63 = 7F, which fits in one byte, so the two-byte form is overlong.
  EXPECT_EQ(SequenceLength("\xC1\xBF"), 0u);
  EXPECT_EQ(SequenceLength("\x80"), 0u);
}

TEST(Utf8Test, WidthCountsCharactersNotBytes) {
  // The 15 Cyrillic letters and the ² take two bytes each, the comma and two spaces one: 35 bytes,
  // but 19 characters.
  EXPECT_EQ(Width("Сечение кабеля, мм²"), 19u);
  EXPECT_EQ(Width(""), 0u);
}

// Control characters in a text shown to a person, each with its escape; the
// rest, Cyrillic and the letters next to C1's lead byte included, unchanged.
struct ControlCase {
  const char* name;
  // A std::string and not a char pointer, because the NulByte row gives its length, 3, to keep
  // what follows the zero byte.
  std::string text;
  std::string shown;
};

class EscapedControls : public testing::TestWithParam<ControlCase> {};

TEST_P(EscapedControls, AreWrittenOut) {
  EXPECT_EQ(EscapeControls(GetParam().text), GetParam().shown);
}

// C2 9B is U+009B, a control, and is written by its code point; C2 A0 is U+00A0, just past the
// last C1 control, 9F, and stays. A C2 with nothing after it stays too.
INSTANTIATE_TEST_SUITE_P(
    Utf8Test, EscapedControls,
    testing::Values(ControlCase{"Plain", "ЩР-1, гр.2 «A»", "ЩР-1, гр.2 «A»"},
                    ControlCase{"ColourAndTitle", "esc\x1b[31mRED\x1b]0;TITLE\x07",
                                "esc\\x1b[31mRED\\x1b]0;TITLE\\x07"},
                    ControlCase{"NulByte", std::string("a\0b", 3), "a\\x00b"},
                    ControlCase{"TabNewlineDelete", "a\tb\nc\x7f", "a\\x09b\\x0ac\\x7f"},
                    ControlCase{"C1Introducer",
                                "\xC2\x9B"
                                "31m",
                                "\\u009b31m"},
                    ControlCase{"NoBreakSpaceIsNoControl",
                                "1\xC2\xA0"
                                "000",
                                "1\xC2\xA0"
                                "000"},
                    ControlCase{"LoneLeadByteAtTheEnd", "a\xC2", "a\xC2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace poteri
