// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/journal.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calc/messages.h"
#include "schedule/schedule_error.h"

namespace poteri {
namespace {

// The journal's input columns, in order.
enum Column {
  // The values index a row's cells directly, so their order must match both kStartUp and the
  // header that Write puts out: eleven columns, from kId at 0 to kLaying at 10.
  kId,
  kMaterial,
  kLength,
  kPower,
  kCurrent,
  kCos,
  kPhases,
  kVoltage,
  kLoss,
  kTemperature,
  kLaying
};

using Cells = std::vector<std::string>;

// The selection's start-up circuit: copper, 100 m, 1000 W on one phase at
// 220 V, cos φ 0,92, 5 % allowed, 35 °С, open wiring. Its load current is
// 1000 / (220 · 0,92) = 4,94071 A; 2,5 mm² copper loses 6,694 V, 3,043 %,
// and open wiring lets it carry the table's 30 A.
const Cells kStartUp = {"",  "Медь", "100,00",           "1000", "", "0,92", "1", "220",
                        "5", "35",   "Открытая проводка"};

TEST(Journal, NewRowIsTheTabAsAFreshWindowShowsIt) {
  const Journal journal;
  EXPECT_EQ(journal.NewCells(), kStartUp);
  const Circuit circuit = journal.Make(journal.NewCells());
  EXPECT_EQ(circuit.result.status, RunStatus::Figures);
  EXPECT_EQ(circuit.result.figures, (Cells{"2,50", "6,694", "3,043", "4,94071", "30"}));
  EXPECT_EQ(circuit.result.verdict, "Выбрано");
}

// Edited returns a changed copy, and each step feeds the next: a current of 16 clears the power of
// 1000, then a power of 2000 clears that current.
TEST(Journal, ALoadByOneKindEmptiesTheOther) {
  const Journal journal;
  Cells cells = journal.Edited(kStartUp, kCurrent, "16");
  EXPECT_EQ(cells[kPower], "");
  EXPECT_EQ(cells[kCurrent], "16");
  cells = journal.Edited(cells, kPower, "2000");
  EXPECT_EQ(cells[kCurrent], "");
  // An emptied cell leaves the other as it is.
  cells = journal.Edited(cells, kCurrent, "");
  EXPECT_EQ(cells[kPower], "2000");
}

struct OutcomeCase {
  std::string name;
  Column column;
  std::string value;
  RunStatus status;
  std::string verdict;  // its start
  Cells figures;        // section, loss in V and %, load current, permitted current
};

class Outcomes : public testing::TestWithParam<OutcomeCase> {};

// A row shows every figure its run computed, and none of a failed run.
TEST_P(Outcomes, VerdictAndTheFiguresComputed) {
  const Journal journal;
  const Circuit circuit =
      journal.Make(journal.Edited(kStartUp, GetParam().column, GetParam().value));
  EXPECT_EQ(circuit.result.status, GetParam().status);
  EXPECT_TRUE(circuit.result.verdict.starts_with(GetParam().verdict)) << circuit.result.verdict;
  EXPECT_EQ(circuit.result.figures, GetParam().figures);
}

const OutcomeCase kOutcomes[] = {
    // The current is derived before the allowed loss is checked: 1000 W as
    // at start-up.
    {"LossAbove100",
     kLoss,
     "150",
     RunStatus::Message,
     std::string(messages::kAllowedLoss),
     {"", "", "", "4,94071", ""}},
    // 500 kW on one phase: 500000 / (220 · 0,92) = 2470,35573 A, which no
    // section of the table carries.
    {"NoSectionCarriesTheLoad",
     kPower,
     "500000",
     RunStatus::Message,
     std::string(messages::kNoSection),
     {"", "", "", "2470,35573", ""}},
    // 1000 / (220 · 1,5) = 3,0303 A.
    {"PowerFactorAboveOne",
     kCos,
     "1,5",
     RunStatus::Message,
     std::string(messages::kPowerFactor),
     {"", "", "", "3,0303", ""}},
    // No length, no loss: the results stay empty.
    {"ZeroLength",
     kLength,
     "0",
     RunStatus::Blank,
     "Не рассчитано: не хватает данных",
     {"", "", "", "4,94071", ""}},
    {"UnknownLaying", kLaying, "в воздухе", RunStatus::Error,
     "Ошибка. Поле «Способ прокладки кабеля»: такого значения нет в списке.", Cells(5)},
    {"NegativeLength", kLength, "-50", RunStatus::Error,
     "Ошибка. Поле «Длина кабеля»: значение не может быть меньше нуля.", Cells(5)},
    {"LetterInANumber", kLength, "сто", RunStatus::Error,
     "Ошибка. Поле «Длина кабеля, м»: «сто» — не число.", Cells(5)},
    // The power emptied, the load is the current given. 16 A loses too much
    // on 2,5 and 4 mm²; 6 mm² copper, R = 0,732 · 2,5 / 6 = 0,305 Ом, loses
    // 9,098 V, 4,135 %, and open wiring lets it carry the table's 50 A.
    {"CurrentGiven",
     kCurrent,
     "16",
     RunStatus::Figures,
     "Выбрано",
     {"6,00", "9,098", "4,135", "16", "50"}},
};
INSTANTIATE_TEST_SUITE_P(Journal, Outcomes, testing::ValuesIn(kOutcomes),
                         [](const auto& info) { return info.param.name; });

TEST(Journal, EditComputesItsRowOnly) {
  Journal journal;
  journal.Insert(0, {journal.Make(kStartUp), journal.Make(kStartUp)});
  journal.SetCells(1, journal.Edited(journal.At(1).cells, kLoss, "150"));
  EXPECT_EQ(journal.At(0).result.status, RunStatus::Figures);
  EXPECT_EQ(journal.At(1).result.status, RunStatus::Message);
}

TEST(Journal, RemoveInsertAndReorderKeepRowsWhole) {
  Journal journal;
  Cells a = kStartUp, b = kStartUp, c = kStartUp;
  a[kId] = "A";
  b[kId] = "B";
  c[kId] = "C";
  journal.Insert(0, {journal.Make(a), journal.Make(b), journal.Make(c)});
  // Each entry names the old row that moves to that position, so A, B, C becomes C, A, B. Read the
  // other way, as the new place of each old row, the same list would give B, C, A.
  journal.Reorder({2, 0, 1});
  EXPECT_EQ(journal.At(0).cells[kId], "C");
  EXPECT_EQ(journal.At(2).cells[kId], "B");
  const std::vector<Circuit> removed = journal.Remove(1, 1);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].cells[kId], "A");
  // The removed circuit carries its result as well as its cells, in the same type that Insert
  // takes.
  EXPECT_EQ(removed[0].result.figures[0], "2,50");
  EXPECT_EQ(journal.Size(), 2u);
}

std::vector<Circuit> Read(const Journal& journal, const std::string& text,
                          std::vector<std::string>& notes) {
  TextSource source(text);
  JournalRead read = journal.Read(source);
  notes = read.notes;
  return read.circuits;
}

std::string Written(const Journal& journal) {
  std::ostringstream out;
  journal.Write(out);
  return out.str();
}

// The journal's header, then the rows given.
const std::string kHeader =
    "id,material,length,power,current,cos,phases,voltage,loss,temperature,laying\n";

// A Russian spreadsheet's file: ";" apart, Windows-1251, some columns in an
// order of its own, a blank row.
TEST(Journal, ReadsASpreadsheetsSchedule) {
  const Journal journal;
  std::vector<std::string> notes;
  const std::vector<Circuit> circuits =
      Read(journal, "power;id;material\n1000;\xD9\xD0-1;\xCC\xE5\xE4\xFC\n;;\n", notes);
  ASSERT_EQ(circuits.size(), 1u);
  Cells expected(11);
  expected[kId] = "ЩР-1";
  expected[kMaterial] = "Медь";
  expected[kPower] = "1000";
  EXPECT_EQ(circuits[0].cells, expected);
  EXPECT_EQ(circuits[0].result.figures[0], "2,50");
  EXPECT_EQ(
      notes,
      (std::vector<std::string>{"строка 2: текст не в UTF-8, файл прочитан как Windows-1251"}));
}

TEST(Journal, WritesWhatItReadsBack) {
  Journal journal;
  Cells odd = kStartUp;
  // Covers both reasons for quoting: a comma inside a cell, which decimal commas such as 100,00
  // also bring, and a quote, which is doubled within the quoted cell.
  odd[kId] = "ЩР-1, гр. \"2\"";
  odd[kLaying] = "Гр. прокладка в коробах, 5-6 кабелей";
  journal.Insert(0, {journal.Make(odd), journal.Make(kStartUp)});
  std::ostringstream out;
  journal.Write(out);
  EXPECT_TRUE(out.str().starts_with(
      "id,material,length,power,current,cos,phases,voltage,loss,temperature,laying\n"
      "\"ЩР-1, гр. \"\"2\"\"\",Медь,\"100,00\",1000,,\"0,92\",1,220,5,35,"
      "\"Гр. прокладка в коробах, 5-6 кабелей\"\n"));
  std::vector<std::string> notes;
  const std::vector<Circuit> back = Read(journal, out.str(), notes);
  ASSERT_EQ(back.size(), 2u);
  // Whole rows are compared, so a lost quote, a shifted column or an empty current read as
  // something else would show.
  EXPECT_EQ(back[0].cells, odd);
  EXPECT_EQ(back[1].cells, kStartUp);
}

// A row the reader cannot take whole keeps every cell as written, each the
// file's column gives where it has one and the rest after the journal's own;
// it is an error with its line, and no figure is computed from defaults.
struct FaultCase {
  std::string name;
  std::string text;  // the file
  Cells cells;       // the first row's cells: id, material, length, power
  Cells extra;
  std::string verdict;  // its start
};

class Faults : public testing::TestWithParam<FaultCase> {};

TEST_P(Faults, RowKeepsEveryCellAndIsAnErrorWithItsLine) {
  const Journal journal;
  std::vector<std::string> notes;
  const std::vector<Circuit> circuits = Read(journal, GetParam().text, notes);
  ASSERT_FALSE(circuits.empty());
  const Circuit& row = circuits[0];
  EXPECT_EQ(Cells(row.cells.begin(), row.cells.begin() + 4), GetParam().cells);
  EXPECT_EQ(row.extra, GetParam().extra);
  EXPECT_EQ(row.result.status, RunStatus::Error);
  EXPECT_TRUE(row.result.verdict.starts_with(GetParam().verdict)) << row.result.verdict;
  EXPECT_EQ(row.result.figures, Cells(5));
  ASSERT_FALSE(notes.empty());
  EXPECT_TRUE(notes[0].starts_with("строка 2 файла")) << notes[0];

  // Saved, the row keeps its cells; read again, it is still no figure.
  Journal saved;
  saved.Insert(0, circuits);
  const std::vector<Circuit> again = Read(journal, Written(saved), notes);
  EXPECT_EQ(again[0].cells, row.cells);
  EXPECT_EQ(again[0].extra, row.extra);
}

const FaultCase kFaults[] = {
    {"TextAfterAClosingQuote",
     "id,material,length,power,phases\nD,1,\"300\"x,5000,3\n",
     {"D", "1", "\"300\"x", "5000"},
     {},
     "Ошибка. Строка 2 файла не прочитана целиком: текст после закрывающей кавычки"},
    {"MoreFieldsThanTheHeader",
     "id,material,length,power\nA,1,100,1000,7,x\n",
     {"A", "1", "100", "1000"},
     {"7", "x"},
     "Ошибка. Строка 2 файла не прочитана целиком: полей 6, а в заголовке 4"},
    {"FewerFieldsThanTheHeader",
     "id,material,length,power\nB,0,35\n",
     {"B", "0", "35", ""},
     {},
     "Ошибка. Строка 2 файла не прочитана целиком: полей 3, а в заголовке 4"},
    {"SemicolonsInACommaFile",
     "id,material,length,power\nC;1;100;1000\n",
     {"C;1;100;1000", "", "", ""},
     {},
     "Ошибка. Строка 2 файла не прочитана целиком: полей 1"},
    {"QuoteInsideAField",
     "id,material,length,power\nE,1,10\"0,1000\n",
     {"E", "1", "10\"0", "1000"},
     {},
     "Ошибка. Строка 2 файла не прочитана целиком: кавычка внутри поля"},
};
INSTANTIATE_TEST_SUITE_P(Journal, Faults, testing::ValuesIn(kFaults),
                         [](const auto& info) { return info.param.name; });

// A quote never closed takes the rest of the file into one field: each line
// after it is shown as a row of its own, and each is an error.
TEST(Journal, RowsAfterAQuoteNeverClosedAreErrorsWithTheirLines) {
  const Journal journal;
  std::vector<std::string> notes;
  const std::vector<Circuit> circuits =
      Read(journal, "id,power\nA,1000\nB,\"2000\nC,3000\n\nD,4000\n", notes);
  ASSERT_EQ(circuits.size(), 4u);
  EXPECT_EQ(circuits[0].result.status, RunStatus::Figures);
  const std::string verdicts[] = {
      "Ошибка. Строка 3 файла не прочитана целиком: кавычка открывает поле и не закрыта",
      "Ошибка. Строка 4 файла не прочитана: она после кавычки строки 3",
      "Ошибка. Строка 6 файла не прочитана: она после кавычки строки 3"};
  const std::string ids[] = {"B", "C", "D"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(circuits[i + 1].cells[kId], ids[i]);
    EXPECT_EQ(circuits[i + 1].result.status, RunStatus::Error);
    EXPECT_TRUE(circuits[i + 1].result.verdict.starts_with(verdicts[i]))
        << circuits[i + 1].result.verdict;
  }
  EXPECT_EQ(circuits[1].cells[kPower], "\"2000");
  EXPECT_EQ(notes.size(), 3u);
}

TEST(Journal, SaysAWindows1251FileOnce) {
  const Journal journal;
  std::vector<std::string> notes;
  Read(journal, "id\n\xD9\xD0-1\n\xD9\xD0-2\n", notes);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], "строка 2: текст не в UTF-8, файл прочитан как Windows-1251");
}

// A cell a spreadsheet would run as a formula is saved with the mark the
// command line's answer gives it, and read without it, as the command line
// reads it.
TEST(Journal, FormulaCellsAreSavedMarkedAndReadUnmarked) {
  Journal journal;
  const Cells ids = {"=1+1", "@SUM(A1)", "'=x", "-5", "'abc"};
  for (const std::string& id : ids) {
    Cells cells = kStartUp;
    cells[kId] = id;
    journal.Insert(journal.Size(), {journal.Make(cells)});
  }
  Cells length = kStartUp;
  length[kLength] = "+1e2";
  journal.Insert(journal.Size(), {journal.Make(length)});
  const std::string text = Written(journal);
  for (const char* written : {"\n'=1+1,", "\n'@SUM(A1),", "\n''=x,", "\n-5,", "\n'abc,", ",'+1e2,"})
    EXPECT_NE(text.find(written), std::string::npos) << written << " in\n" << text;
  std::vector<std::string> notes;
  const std::vector<Circuit> back = Read(journal, text, notes);
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(back[i].cells[kId], ids[i]);
  EXPECT_EQ(back.back().cells[kLength], "+1e2");
  // The command line computes +1e2 as 100 m; so does the journal.
  EXPECT_EQ(back.back().result.status, RunStatus::Figures);
}

TEST(Journal, RefusesAHeaderItCannotUse) {
  const Journal journal;
  std::vector<std::string> notes;
  EXPECT_THROW(Read(journal, "", notes), ScheduleError);
  EXPECT_THROW(Read(journal, "id,lenght\n", notes), ScheduleError);
  EXPECT_THROW(Read(journal, "power,power\n", notes), ScheduleError);
}

// What the journal writes it reads back: a line of 1 MiB less its line end
// is the longest a row may take, and one byte more is refused where it
// would enter.
TEST(Journal, RowsItTakesAreRowsItReads) {
  Journal journal;
  Cells longest = kStartUp;
  longest[kId] = std::string(kMaxRecordBytes - journal.BytesOf(kStartUp), 'x');
  EXPECT_EQ(journal.BytesOf(longest), kMaxRecordBytes);
  EXPECT_FALSE(journal.RowRefusal(longest));
  journal.Insert(0, {journal.Make(longest)});
  std::vector<std::string> notes;
  EXPECT_EQ(Read(journal, Written(journal), notes)[0].cells, longest);
  longest[kId] += 'x';
  const auto refusal = journal.RowRefusal(longest);
  ASSERT_TRUE(refusal);
  EXPECT_NE(refusal->find("1 МиБ"), std::string::npos) << *refusal;
  EXPECT_THROW(Read(journal, kHeader + CsvLine(longest) + "\n", notes), ScheduleError);
}

TEST(Journal, KnowsTheBytesOfItsFileAsEditsGo) {
  Journal journal;
  journal.Insert(0, {journal.Make(kStartUp), journal.Make(kStartUp), journal.Make(kStartUp)});
  journal.SetCells(1, journal.Edited(journal.At(1).cells, kId, "ЩР-1, гр. \"2\""));
  journal.Remove(0, 1);
  EXPECT_EQ(journal.Bytes(), Written(journal).size());
  EXPECT_FALSE(journal.GrowthRefusal(kMaxJournalCircuits - 2, 0));
  EXPECT_TRUE(journal.GrowthRefusal(kMaxJournalCircuits - 1, 0));
  EXPECT_TRUE(journal.GrowthRefusal(0, kMaxJournalBytes));
}

TEST(Journal, RefusesAFileLargerThanItHolds) {
  const Journal journal;
  const std::string row = CsvLine({std::string(kMaxJournalBytes / 9000, 'x')}) + "\n";
  std::string text = "id\n";
  while (text.size() <= kMaxJournalBytes) text += row;
  std::vector<std::string> notes;
  EXPECT_THROW(Read(journal, text, notes), ScheduleError);
}

// A value typed or pasted into a cell is read as the tab reads it: a number
// as its key filter lets it be typed, an item by its name, index or the
// start of its name.
struct EntryCase {
  std::string name;
  Column column;
  std::string text;
  std::string cell;  // empty: refused
};

class Entries : public testing::TestWithParam<EntryCase> {};

TEST_P(Entries, CellIsTheTextAsTheTabReadsIt) {
  const Journal journal;
  std::string reason;
  const std::optional<std::string> cell =
      journal.Entered(GetParam().column, GetParam().text, reason);
  if (GetParam().cell.empty()) {
    EXPECT_FALSE(cell) << *cell;
    EXPECT_NE(reason.find("«" + GetParam().text + "»"), std::string::npos) << reason;
  } else {
    ASSERT_TRUE(cell) << reason;
    EXPECT_EQ(*cell, GetParam().cell);
  }
}

const EntryCase kEntries[] = {
    {"PointIsTheDecimalComma", kLength, "12.5", "12,5"},
    {"CommaKept", kLength, "12,5", "12,5"},
    {"LettersRefused", kLength, "abc", ""},
    {"SpaceRefused", kPower, "1 000", ""},
    {"MinusRefused", kLength, "-50", ""},
    {"SecondCommaRefused", kLength, "1,2,3", ""},
    {"MaterialByName", kMaterial, "медь", "Медь"},
    {"MaterialByIndex", kMaterial, "0", "Алюминий"},
    {"LayingByIndexMark", kLaying, "#3", "Четыре одножильных в трубе"},
    {"LayingByIndex", kLaying, "8", "Гр. прокладка в коробах, 7-9 кабелей"},
    {"LayingByTheStartOfItsName", kLaying, "один тр", "Один трёхжильный в трубе"},
    {"UnknownLayingRefused", kLaying, "в воздухе", ""},
    {"PhasesAsANumber", kPhases, "3", "3"},
    {"FourPhasesRefused", kPhases, "4", ""},
    {"IdAsItIs", kId, "=1+1", "=1+1"},
};
INSTANTIATE_TEST_SUITE_P(Journal, Entries, testing::ValuesIn(kEntries),
                         [](const auto& info) { return info.param.name; });

// A choice of phases presets the voltage as the tab's own choice does: 380 V
// for two or three phases, 220 V for one, replacing a voltage typed before.
TEST(Journal, PhasesPresetTheVoltage) {
  const Journal journal;
  Cells cells = journal.Edited(kStartUp, kPhases, "3");
  EXPECT_EQ(cells[kVoltage], "380");
  // 1000 W on three phases at 380 V, cos φ 0,92: 1000 / (√3 · 380 · 0,92) = 1,65146 A.
  EXPECT_EQ(journal.Make(cells).result.figures[3], "1,65146");
  cells = journal.Edited(cells, kVoltage, "400");
  cells = journal.Edited(cells, kPhases, "2");
  EXPECT_EQ(cells[kVoltage], "380");
  cells = journal.Edited(cells, kPhases, "1");
  EXPECT_EQ(cells[kVoltage], "220");
  // The same choice again changes nothing.
  cells = journal.Edited(journal.Edited(cells, kVoltage, "230"), kPhases, "1");
  EXPECT_EQ(cells[kVoltage], "230");
}

// Refused before any row is computed, so at once.
TEST(Journal, RefusesMoreCircuitsThanItHolds) {
  const Journal journal;
  std::string text = "id\n";
  for (std::size_t i = 0; i <= kMaxJournalCircuits; ++i) text += "A\n";
  std::vector<std::string> notes;
  // Caught by hand rather than with EXPECT_THROW because the wording is checked too; FAIL is
  // reached only if the read succeeds.
  try {
    Read(journal, text, notes);
    FAIL() << "read " << kMaxJournalCircuits + 1 << " circuits";
  } catch (const ScheduleError& refused) {
    EXPECT_STREQ(refused.what(),
                 "the journal holds at most 10000 circuits, and line 10002 is one more; split "
                 "the schedule");
  }
}

TEST(Journal, SheetHasTheTableAndOnRequestEachWorking) {
  Journal journal;
  journal.Insert(0, {journal.Make(kStartUp)});
  const Sheet summary = journal.MakeSheet(false);
  ASSERT_TRUE(summary.schedule);
  ASSERT_EQ(summary.schedule->rows.size(), 1u);
  EXPECT_EQ(summary.schedule->rows[0].front(), "строка 1");
  EXPECT_EQ(summary.schedule->rows[0].back(), "Выбрано");
  EXPECT_EQ(summary.circuits, 0u);
  EXPECT_EQ(journal.MakeSheet(true).circuits, 1u);
}

}  // namespace
}  // namespace poteri
