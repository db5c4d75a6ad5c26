// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/run_command.h"

namespace poteri::cli {
namespace {

using namespace std::string_literals;

constexpr const char* kSelectHead =
    "material,length,power,current,cos,phases,voltage,loss,temperature,laying,section,lossVolts,"
    "lossPercent,wireResistance,loadVoltage,loadCurrent,loadPower,message,error\n";
// The answer of the selection's initial circuit after the id: every input
// used, then the results.
constexpr const char* kSelectStartUp =
    ",Медь,\"100,00\",1000,,\"0,92\",1,220,5,35,Открытая проводка,\"2,50\",\"6,694\",\"3,043\","
    "\"0,732\",\"213,306\",\"4,94071\",1000,,\n";

// A schedule read from standard input by a subcommand, and all it must leave:
// the exit status, the answer and the notes on standard error.
struct ScheduleCase {
  std::string name;
  std::string command;
  std::string schedule;
  int status;
  std::string out;
  std::string err;
};

class Schedules : public testing::TestWithParam<ScheduleCase> {};

TEST_P(Schedules, AnswerStatusAndNotes) {
  const Ran ran = RunCommand({GetParam().command, "--csv", "-"}, GetParam().schedule);
  EXPECT_EQ(ran.status, GetParam().status);
  EXPECT_EQ(ran.out, GetParam().out);
  EXPECT_EQ(ran.err, GetParam().err);
}

const ScheduleCase kSchedules[] = {
    // A Russian spreadsheet saves with ";" and a decimal comma; the answer
    // keeps the separator. Names and values stand for the list's items.
    {"SemicolonTakenFromTheHeader", "select",
     "id;material;length;power;phases;laying\n"
     "ЩР-1;мед;100;1000;1;0\n",
     0,
     "id;material;length;power;current;cos;phases;voltage;loss;temperature;laying;section;"
     "lossVolts;lossPercent;wireResistance;loadVoltage;loadCurrent;loadPower;message;error\n"
     "ЩР-1;Медь;100;1000;;\"0,92\";1;220;5;35;Открытая проводка;\"2,50\";\"6,694\";\"3,043\";"
     "\"0,732\";\"213,306\";\"4,94071\";1000;;\n",
     "итого строк: 1; рассчитано: 1; без результата: 0; с ошибкой: 0\n"},
    {"ByteOrderMarkSkipped", "select", "\xEF\xBB\xBFid,power\nA,1000\n", 0,
     std::string("id,") + kSelectHead + "A" + kSelectStartUp,
     "итого строк: 1; рассчитано: 1; без результата: 0; с ошибкой: 0\n"},
    {"Windows1251ReadAndSaid", "select", "id;material;power\n\xD9\xD0-1;\xCC\xE5\xE4\xFC;1000\n", 0,
     "id;material;length;power;current;cos;phases;voltage;loss;temperature;laying;section;"
     "lossVolts;lossPercent;wireResistance;loadVoltage;loadCurrent;loadPower;message;error\n"
     "ЩР-1;Медь;\"100,00\";1000;;\"0,92\";1;220;5;35;Открытая проводка;\"2,50\";\"6,694\";"
     "\"3,043\";\"0,732\";\"213,306\";\"4,94071\";1000;;\n",
     "poteri select: the schedule is not UTF-8 (line 2 shows it); the whole file is read as "
     "Windows-1251\n"
     "итого строк: 1; рассчитано: 1; без результата: 0; с ошибкой: 0\n"},
    // "щ«№»" in Windows-1251 starts as a UTF-8 lead byte would if UTF-8 had
    // sequences of five or six bytes; it has none.
    {"Windows1251LeadBytesPastF4", "select", "id;power\n\xF9\xAB\xB9\xBB;1000\n", 0,
     "id;material;length;power;current;cos;phases;voltage;loss;temperature;laying;section;"
     "lossVolts;lossPercent;wireResistance;loadVoltage;loadCurrent;loadPower;message;error\n"
     "щ«№»;Медь;\"100,00\";1000;;\"0,92\";1;220;5;35;Открытая проводка;\"2,50\";\"6,694\";"
     "\"3,043\";\"0,732\";\"213,306\";\"4,94071\";1000;;\n",
     "poteri select: the schedule is not UTF-8 (line 2 shows it); the whole file is read as "
     "Windows-1251\n"
     "итого строк: 1; рассчитано: 1; без результата: 0; с ошибкой: 0\n"},
    // The file's first row that is not plain ASCII decides its encoding for
    // every row: "Р–2" and "Щ№3" would be well-formed UTF-8 on their own.
    {"Windows1251DecidedOnceForTheFile", "select",
     "id\n\xD9\xD0-1\n\xD0\x96"
     "2\n\xD9\xB9"
     "3\n",
     0,
     std::string("id,") + kSelectHead + "ЩР-1" + kSelectStartUp + "Р–2" + kSelectStartUp + "Щ№3" +
         kSelectStartUp,
     "poteri select: the schedule is not UTF-8 (line 2 shows it); the whole file is read as "
     "Windows-1251\n"
     "итого строк: 3; рассчитано: 3; без результата: 0; с ошибкой: 0\n"},
    // A row that contradicts the encoding the file was read in is refused,
    // never read in another.
    {"RowOutOfStepWithTheFilesEncoding", "select", "id\nЩР-1\n\xD9\xD0-2\n", 2,
     std::string("id,") + kSelectHead + "ЩР-1" + kSelectStartUp +
         "\uFFFD\uFFFD-2,,,,,,,,,,,,,,,,,,,\"Строка таблицы не прочитана. (не в кодировке UTF-8, в "
         "которой файл прочитан по строке 2; сохраните весь файл в одной кодировке)\"\n",
     "строка 3 «\uFFFD\uFFFD-2»: Строка таблицы не прочитана. (не в кодировке UTF-8, в которой "
     "файл прочитан по строке 2; сохраните весь файл в одной кодировке)\n"
     "итого строк: 2; рассчитано: 1; без результата: 0; с ошибкой: 1\n"},
    {"RowsOfEmptyCellsSkipped", "select", "id,power\n,\n , \n,,,\nA,1000\n,\n", 2,
     std::string("id,") + kSelectHead +
         ",,,,,,,,,,,,,,,,,,,\"В строке таблицы не столько полей, сколько столбцов в заголовке. (4 "
         "fields where the header has 2)\"\n" +
         "A" + kSelectStartUp,
     "строка 4: В строке таблицы не столько полей, сколько столбцов в заголовке. (4 fields where "
     "the header has 2)\n"
     "итого строк: 2; рассчитано: 1; без результата: 0; с ошибкой: 1\n"},
    // A spreadsheet would run these as formulas; numbers stay numbers.
    {"FormulaCellsMadeText", "select",
     "id,power\n=1+2,1000\n@SUM(A1),1000\n-2+3,1000\n\"\tx\",1000\n+7,1000\n", 0,
     std::string("id,") + kSelectHead + "'=1+2" + kSelectStartUp + "'@SUM(A1)" + kSelectStartUp +
         "'-2+3" + kSelectStartUp + "'\tx" + kSelectStartUp + "+7" + kSelectStartUp,
     "итого строк: 5; рассчитано: 5; без результата: 0; с ошибкой: 0\n"},
    {"ErrorTextsStartWithNoDash", "select", "power,current\n1,2\n", 2,
     std::string(kSelectHead) +
         ",,1,2,,,,,,,,,,,,,,,\"Заданы величины, которые исключают друг друга: задайте одну из "
         "них. (the options --power and --current exclude each other)\"\n",
     "строка 2: Заданы величины, которые исключают друг друга: задайте одну из них. (the options "
     "--power and --current exclude each other)\n"
     "итого строк: 1; рассчитано: 0; без результата: 0; с ошибкой: 1\n"},
    // "4" and "4,00" are the same cable; an index needs its mark.
    {"SectionsByValue", "ac", "id,section\nA,4\nC,\"4,00\"\nD,#4\n", 0,
     "id,material,length,section,power,current,phases,voltage,cos,temperature,lossVolts,"
     "lossPercent,wireResistance,reactivePower,loadVoltage,loadCurrent,loadPower,message,error\n"
     "A,Медь,\"100,00\",\"4,00\",1000,,1,220,\"0,92\",35,\"4,198\",\"1,908\",\"0,458\",\"425,998\","
     "\"215,802\",\"4,94071\",1000,,\n"
     "C,Медь,\"100,00\",\"4,00\",1000,,1,220,\"0,92\",35,\"4,198\",\"1,908\",\"0,458\",\"425,998\","
     "\"215,802\",\"4,94071\",1000,,\n"
     "D,Медь,\"100,00\",\"2,50\",1000,,1,220,\"0,92\",35,\"6,694\",\"3,043\",\"0,732\",\"425,998\","
     "\"213,306\",\"4,94071\",1000,,\n",
     "итого строк: 3; рассчитано: 3; без результата: 0; с ошибкой: 0\n"},
    // A column the row's mode derives is left empty: filled, the row would
    // give both of a pair when read again. Its figure is among the results.
    {"DerivedColumnLeftEmpty", "select", "id,power,current\nA,,10\n", 0,
     std::string("id,") + kSelectHead +
         "A,Медь,\"100,00\",,10,\"0,92\",1,220,5,35,Открытая проводка,\"4,00\",\"8,497\",\"3,862\","
         "\"0,458\",\"211,503\",10,2024,,\n",
     "итого строк: 1; рассчитано: 1; без результата: 0; с ошибкой: 0\n"},
    // The worst row's status: a usage error, a reported error, no figures.
    {"NoFiguresRowGivesThree", "select", "id,length,loss\nA,10,\nB,0,\nC,1000,0.1\n", 3,
     std::string("id,") + kSelectHead +
         "A,Медь,10,1000,,\"0,92\",1,220,5,35,Открытая проводка,\"0,50\",\"3,333\",\"1,515\","
         "\"0,366\",\"216,667\",\"4,94071\",1000,,\n"
         "B,Медь,0,1000,,\"0,92\",1,220,5,35,Открытая проводка,,,,,,\"4,94071\",1000,,\n"
         "C,Медь,1000,1000,,\"0,92\",1,220,\"0,1\",35,Открытая проводка,,,,,,\"4,94071\",1000,"
         "Необходимо сечение кабеля более 120 кв.мм,\n",
     "строка 3 «B»: результаты не рассчитаны\n"
     "строка 4 «C»: Необходимо сечение кабеля более 120 кв.мм\n"
     "итого строк: 3; рассчитано: 1; без результата: 2; с ошибкой: 0\n"},
    {"ReportedErrorOutweighsNoFigures", "select", "id,length\nB,0\nC,abc\n", 1,
     std::string("id,") + kSelectHead +
         "B,Медь,0,1000,,\"0,92\",1,220,5,35,Открытая проводка,,,,,,\"4,94071\",1000,,\n"
         "C,Медь,abc,1000,,\"0,92\",1,220,5,35,Открытая проводка,,,,,,,,,"
         "\"Столбец «length»: «abc» — не число. Число пишется цифрами, дробная часть — после "
         "запятой или точки. ('abc' is not a valid floating point value.)\"\n",
     "строка 2 «B»: результаты не рассчитаны\n"
     "строка 3 «C»: Столбец «length»: «abc» — не число. Число пишется цифрами, дробная часть — "
     "после запятой или точки. ('abc' is not a valid floating point value.)\n"
     "итого строк: 2; рассчитано: 0; без результата: 1; с ошибкой: 1\n"},
    {"UsageErrorOutweighsAll", "select", "id,length,laying\nC,abc,0\nD,10,99\n", 2,
     std::string("id,") + kSelectHead +
         "C,Медь,abc,1000,,\"0,92\",1,220,5,35,Открытая проводка,,,,,,,,,"
         "\"Столбец «length»: «abc» — не число. Число пишется цифрами, дробная часть — после "
         "запятой или точки. ('abc' is not a valid floating point value.)\"\n"
         "D,,10,,,,,,,,99,,,,,,,,,\"Столбец «laying»: такого значения нет в списке. (no index '99' "
         "in the list of --laying: Открытая проводка; Два одножильных в трубе; Три одножильных в "
         "трубе; Четыре одножильных в трубе; Один двухжильный в трубе; Один трёхжильный в трубе; "
         "Гр. прокладка в коробах, 1-4 кабеля; Гр. прокладка в коробах, 5-6 кабелей; Гр. прокладка "
         "в коробах, 7-9 кабелей; Гр. прокладка в коробах, 10-11 кабелей; Гр. прокладка в коробах, "
         "12-14 кабелей; Гр. прокладка в коробах, 15-18 кабелей; or #0-#11 by index)\"\n",
     "строка 2 «C»: Столбец «length»: «abc» — не число. Число пишется цифрами, дробная часть — "
     "после запятой или точки. ('abc' is not a valid floating point value.)\n"
     "строка 3 «D»: Столбец «laying»: такого значения нет в списке. (no index '99' in the list of "
     "--laying: Открытая проводка; Два одножильных в трубе; Три одножильных в трубе; Четыре "
     "одножильных в трубе; Один двухжильный в трубе; Один трёхжильный в трубе; Гр. прокладка в "
     "коробах, 1-4 кабеля; Гр. прокладка в коробах, 5-6 кабелей; Гр. прокладка в коробах, 7-9 "
     "кабелей; Гр. прокладка в коробах, 10-11 кабелей; Гр. прокладка в коробах, 12-14 кабелей; Гр. "
     "прокладка в коробах, 15-18 кабелей; or #0-#11 by index)\n"
     "итого строк: 2; рассчитано: 0; без результата: 0; с ошибкой: 2\n"},
    // A row too long to be one ends the reading where it starts; the rows
    // before it are answered.
    {"OverlongRowIsAUsageErrorWithItsLine", "select",
     "id,power\nA,1000\n\nB," + std::string(1 << 20, '1') + "\nC,1000\n", 2,
     std::string("id,") + kSelectHead + "A" + kSelectStartUp,
     "poteri select: line 4 is longer than 1 MiB (see poteri select --help)\n"},
    {"UnclosedQuoteSaidWhenTooLong", "select", "id,power\n\"A,1000\n" + std::string(1 << 20, '\n'),
     2, std::string("id,") + kSelectHead,
     "poteri select: line 2 is longer than 1 MiB: a quote opens a field there and is not closed "
     "(see poteri select --help)\n"},
    {"HeaderOfTooManyColumns", "ac", "id" + std::string(100, ',') + "\n", 2, "",
     "poteri ac: столбцов в заголовке таблицы: 101, а в таблице этой вкладки их может быть не "
     "больше 83: id, 9 исходных данных, 7 результатов, message, error и 64 столбцов сверх них "
     "(see poteri ac --help)\n"},
    // The answer's header gives every option and result as well, and still
    // reads back.
    {"TooManyColumnsTheTabDoesNotKnow", "select", "id" + std::string(65, ',') + "\n", 2, "",
     "poteri select: столбцов, не известных программе, в заголовке таблицы: 65, а их может быть "
     "не больше 64 (see poteri select --help)\n"},
    // As a spreadsheet exports them: a power with its thousands apart by a
    // no-break space, a space or a narrow no-break space, and a column of
    // notes, passed over and kept. Digits grouped otherwise are no number.
    {"SpreadsheetNumbersAndNotes", "select",
     "id;power;Примечание\n"
     "A;15\u00A0000;кухня\n"
     "B;\"1 500,5\";\n"
     "C;1\u202F000;\n"
     "D;15 00;ванная\n",
     1,
     "id;material;length;power;current;cos;phases;voltage;loss;temperature;laying;section;"
     "lossVolts;lossPercent;wireResistance;loadVoltage;loadCurrent;loadPower;message;error;"
     "Примечание\n"
     "A;Медь;\"100,00\";15000;;\"0,92\";1;220;5;35;Открытая проводка;\"25,00\";\"10,455\";"
     "\"4,752\";\"0,073\";\"209,545\";\"74,11067\";15000;;;кухня\n"
     "B;Медь;\"100,00\";\"1500,5\";;\"0,92\";1;220;5;35;Открытая проводка;\"2,50\";\"10,045\";"
     "\"4,566\";\"0,732\";\"209,955\";\"7,41354\";\"1500,5\";;;\n"
     "C;Медь;\"100,00\";1000;;\"0,92\";1;220;5;35;Открытая проводка;\"2,50\";\"6,694\";"
     "\"3,043\";\"0,732\";\"213,306\";\"4,94071\";1000;;;\n"
     "D;Медь;\"100,00\";15 00;;\"0,92\";1;220;5;35;Открытая проводка;;;;;;;;;"
     "\"Столбец «power»: «15 00» — не число. Число пишется цифрами, дробная часть — после запятой "
     "или точки. ('15 00' is not a valid floating point value.)\";ванная\n",
     "poteri select: столбцы, не известные программе, в расчёт не входят: «Примечание»; в ответе "
     "они оставлены как есть\n"
     "строка 5 «D»: Столбец «power»: «15 00» — не число. Число пишется цифрами, дробная часть — "
     "после запятой или точки. ('15 00' is not a valid floating point value.)\n"
     "итого строк: 4; рассчитано: 3; без результата: 0; с ошибкой: 1\n"},
    // An id's control characters are written out in the notes, which a
    // terminal shows, and kept as they are in the answer, which is data.
    {"ControlCharactersShownInTheNotesKeptInTheAnswer", "select",
     "id,power\n\"esc\x1b[31mRED\x1b]0;TITLE\x07\x00\",abc\n"s, 1,
     "id,"s + kSelectHead +
         "\"esc\x1b[31mRED\x1b]0;TITLE\x07\x00\",Медь,\"100,00\",abc,,\"0,92\",1,220,5,35,"
         "Открытая проводка,,,,,,,,,\"Столбец «power»: «abc» — не число. Число пишется цифрами, дробная часть — после запятой или точки. ('abc' is not a valid floating point value.)\"\n"s,
     "строка 2 «esc\\x1b[31mRED\\x1b]0;TITLE\\x07\\x00»: Столбец «power»: «abc» — не число. Число "
     "пишется цифрами, дробная часть — после запятой или точки. ('abc' is not a valid floating "
     "point value.)\n"
     "итого строк: 1; рассчитано: 0; без результата: 0; с ошибкой: 1\n"},
};

INSTANTIATE_TEST_SUITE_P(Read, Schedules, testing::ValuesIn(kSchedules),
                         [](const auto& info) { return info.param.name; });

// A schedule's answer read as a schedule gives the same answer, byte for
// byte: the inputs are every option as the row used it, in a form its option
// takes back; the result columns are read past.
struct RoundTripCase {
  std::string name;
  std::string command;
  std::string schedule;
};

class RoundTrips : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrips, AnswerReadAgainGivesItself) {
  const Ran first = RunCommand({GetParam().command, "--csv", "-"}, GetParam().schedule);
  ASSERT_NE(first.out, "") << first.err;
  const Ran second = RunCommand({GetParam().command, "--csv", "-"}, first.out);
  EXPECT_EQ(second.out, first.out);
  EXPECT_EQ(second.status, first.status) << second.err;
}

const RoundTripCase kRoundTrips[] = {
    {"SelectModesItemsAndFailures", "select",
     "id,laying,current,phases,length,material,power\n"
     "by power,\"Гр. прокладка в коробах, 7-9 кабелей\",,3,35.5,0,10000\n"
     "by current,\"гр. прокладка в коробах, 5\",30,,10,мед,\n"
     "no section,#0,,,1000,1,20000\n"
     "=formula,,,2,,,-5\n"
     "not a number,,,,abc,,\n"
     "no such laying,99,,,,,\n"
     "both of a pair,,5,,,,1000\n"},
    {"DcEveryMode", "dc",
     "id,diameter,section,current,resistance,power,voltage,temperature\n"
     "A,,1.5,,,200,24,\n"
     "B,2,,3,,,48,-10\n"
     "C,,,,1.5,,,\n"
     "over the limit,,,,,100,,\n"},
    {"AcSemicolonsSectionsAndNoId", "ac",
     "section;phases;cos;current;voltage\n"
     "16;3;0.8;;\n"
     "#4;2;;10;400\n"
     "2,5;1;1,5;;\n"},
    {"Windows1251", "select", "id;material\n\xD9\xD0-1;\xCC\xE5\xE4\xFC\n"},
    // The error names the columns that hold the text as the field took it:
    // a point for the comma, a space given as it is, no list's item.
    {"ErrorsByTheirColumns", "ac", "material,power,length\n0,21.x00,100\nМедь,1000,Медь\n1,1, \n"},
    {"ColumnsTheTabDoesNotKnow", "select",
     "Примечание,id,power,,+x\n"
     "кухня,A,15 000,,\n"
     ",B,1000,x,=1\n"},
};

INSTANTIATE_TEST_SUITE_P(Schedule, RoundTrips, testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return info.param.name; });

// A file that never ends is refused at its first line, not read into memory.
TEST(Schedule, EndlessFileIsAUsageError) {
  const Ran ran = RunCommand({"select", "--csv", "/dev/zero"});
  EXPECT_EQ(ran.status, 2);
  EXPECT_EQ(ran.out, "");
  EXPECT_EQ(ran.err, "poteri select: line 1 is longer than 1 MiB (see poteri select --help)\n");
}

}  // namespace
}  // namespace poteri::cli
