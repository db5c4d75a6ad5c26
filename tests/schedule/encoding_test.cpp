// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schedule/journal.h"
#include "tests/support/row_name.h"

namespace poteri {
namespace {

// "ЩР-1", "Р–2" and "Щ№3" saved in Windows-1251. The last two happen to be
// well-formed UTF-8 as well, "Ж2" and "ٹ3"; the first is not.
const std::string kShieldOne = "\xD9\xD0-1";
const std::string kDashTwo =
    "\xD0\x96"
    "2";
const std::string kNumberThree =
    "\xD9\xB9"
    "3";

// Records of one file, one field each from line 1, and what each must read
// as: its text, its error, and whether it is the one that decided
// Windows-1251.
struct Read {
  std::string text;
  std::string error = {};
  bool decides1251 = false;
};
struct EncodingCase {
  std::string name;
  std::vector<std::string> records;
  std::vector<Read> read;
};

class Encodings : public testing::TestWithParam<EncodingCase> {};

TEST_P(Encodings, DecidedOnceForTheFile) {
  ScheduleEncoding encoding;
  for (std::size_t i = 0; i < GetParam().records.size(); ++i) {
    CsvRecord record{{GetParam().records[i]}, 1, {}, i + 1, {}};
    const bool decided = encoding.Decode(record);
    const Read& expected = GetParam().read[i];
    EXPECT_EQ(record.fields[0], expected.text) << "line " << i + 1;
    EXPECT_EQ(record.error, expected.error) << "line " << i + 1;
    EXPECT_EQ(decided, expected.decides1251) << "line " << i + 1;
  }
}

const EncodingCase kEncodings[] = {
    {"Windows1251RowsThatLookLikeUtf8",
     {"id", kShieldOne, kDashTwo, kNumberThree},
     {{"id"}, {"ЩР-1", "", true}, {"Р–2"}, {"Щ№3"}}},
    {"PlainAsciiDecidesNothing",
     {"id", "A-1", kDashTwo, kShieldOne},
     {{"id"},
      {"A-1"},
      {"Ж2"},
      {"\uFFFD\uFFFD-1",
       "не в кодировке UTF-8, в которой файл прочитан по строке 3; "
       "сохраните весь файл в одной кодировке"}}},
    {"Utf8Throughout", {"id", "ЩР-1", "Щ№3"}, {{"id"}, {"ЩР-1"}, {"Щ№3"}}},
};

INSTANTIATE_TEST_SUITE_P(Schedule, Encodings, testing::ValuesIn(kEncodings), RowName<EncodingCase>);

// The journal reads a file as the command line does, in one encoding.
TEST(Encodings, JournalReadsTheFileInOneEncoding) {
  const Journal journal;
  const std::string file = "id;power\n" + kShieldOne + ";1000\n" + kDashTwo + ";1000\n";
  TextSource source(file);
  const JournalRead read = journal.Read(source, {});
  ASSERT_EQ(read.circuits.size(), 2u);
  EXPECT_EQ(read.circuits[0].cells[0], "ЩР-1");
  EXPECT_EQ(read.circuits[1].cells[0], "Р–2");
  EXPECT_EQ(read.notes,
            std::vector<std::string>{"строка 2: текст не в UTF-8, файл прочитан как Windows-1251"});

  const std::string mixedFile = "id;power\n" + kDashTwo + ";1000\n" + kShieldOne + ";1000\n";
  TextSource mixed(mixedFile);
  const JournalRead refused = journal.Read(mixed, {});
  ASSERT_EQ(refused.circuits.size(), 2u);
  EXPECT_EQ(refused.circuits[0].cells[0], "Ж2");
  EXPECT_EQ(refused.notes, std::vector<std::string>{"строка 3 файла не прочитана целиком: не в "
                                                    "кодировке UTF-8, в которой файл прочитан "
                                                    "по строке 2; сохраните весь файл в одной "
                                                    "кодировке"});
}

}  // namespace
}  // namespace poteri
