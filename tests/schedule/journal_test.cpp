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
  EXPECT_EQ(circuit.result.outcome, Outcome::Figures);
  EXPECT_EQ(circuit.result.figures, (Cells{"2,50", "6,694", "3,043", "4,94071", "30"}));
  EXPECT_EQ(circuit.result.verdict, "Подобрано");
}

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
  Outcome outcome;
  std::string verdict;  // its start; empty to skip
};

class Outcomes : public testing::TestWithParam<OutcomeCase> {};

TEST_P(Outcomes, VerdictAndNoFigureOfAFailedRow) {
  const Journal journal;
  const Circuit circuit =
      journal.Make(journal.Edited(kStartUp, GetParam().column, GetParam().value));
  EXPECT_EQ(circuit.result.outcome, GetParam().outcome);
  EXPECT_TRUE(circuit.result.verdict.starts_with(GetParam().verdict)) << circuit.result.verdict;
  if (GetParam().outcome != Outcome::Figures) {
    EXPECT_EQ(circuit.result.figures, Cells(5));
  }
}

const OutcomeCase kOutcomes[] = {
    {"LossAbove100", kLoss, "150", Outcome::Message, std::string(messages::kAllowedLoss)},
    // 2 kA on one phase: no section of the table carries it.
    {"NoSectionCarriesTheLoad", kPower, "500000", Outcome::Message,
     std::string(messages::kNoSection)},
    {"UnknownLaying", kLaying, "в воздухе", Outcome::Error,
     "Ошибка. Поле «Способ прокладки кабеля»: такого значения нет в списке."},
    {"LetterInANumber", kLength, "сто", Outcome::Error,
     "Ошибка. Поле «Длина кабеля, м»: «сто» — не число."},
    // The power emptied, the load is the current given.
    {"CurrentGiven", kCurrent, "16", Outcome::Figures, "Подобрано"},
};
INSTANTIATE_TEST_SUITE_P(Journal, Outcomes, testing::ValuesIn(kOutcomes),
                         [](const auto& info) { return info.param.name; });

TEST(Journal, EditComputesItsRowOnly) {
  Journal journal;
  journal.Insert(0, {journal.Make(kStartUp), journal.Make(kStartUp)});
  journal.SetCells(1, journal.Edited(journal.At(1).cells, kLoss, "150"));
  EXPECT_EQ(journal.At(0).result.outcome, Outcome::Figures);
  EXPECT_EQ(journal.At(1).result.outcome, Outcome::Message);
}

TEST(Journal, RemoveInsertAndReorderKeepRowsWhole) {
  Journal journal;
  Cells a = kStartUp, b = kStartUp, c = kStartUp;
  a[kId] = "A";
  b[kId] = "B";
  c[kId] = "C";
  journal.Insert(0, {journal.Make(a), journal.Make(b), journal.Make(c)});
  journal.Reorder({2, 0, 1});
  EXPECT_EQ(journal.At(0).cells[kId], "C");
  EXPECT_EQ(journal.At(2).cells[kId], "B");
  const std::vector<Circuit> removed = journal.Remove(1, 1);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].cells[kId], "A");
  EXPECT_EQ(removed[0].result.figures[0], "2,50");
  EXPECT_EQ(journal.Size(), 2u);
}

std::vector<Circuit> Read(const Journal& journal, const std::string& text,
                          std::vector<std::string>& notes) {
  TextSource source(text);
  return journal.Read(source, notes);
}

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
  EXPECT_TRUE(notes.empty());
}

TEST(Journal, WritesWhatItReadsBack) {
  Journal journal;
  Cells odd = kStartUp;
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
  EXPECT_EQ(back[0].cells, odd);
  EXPECT_EQ(back[1].cells, kStartUp);
}

TEST(Journal, KeepsWhatItCouldReadOfABrokenRowAndSaysSo) {
  const Journal journal;
  std::vector<std::string> notes;
  const std::vector<Circuit> circuits = Read(journal, "id,power\nA,1000,7\nB,\"10\"00\n", notes);
  ASSERT_EQ(circuits.size(), 2u);
  EXPECT_EQ(circuits[0].cells[kId], "A");
  EXPECT_EQ(notes.size(), 2u);
  EXPECT_TRUE(notes[0].starts_with("строка 2: ")) << notes[0];
  EXPECT_TRUE(notes[1].starts_with("строка 3: ")) << notes[1];
}

TEST(Journal, RefusesAHeaderItCannotUse) {
  const Journal journal;
  std::vector<std::string> notes;
  EXPECT_THROW(Read(journal, "", notes), ScheduleError);
  EXPECT_THROW(Read(journal, "id,lenght\n", notes), ScheduleError);
  EXPECT_THROW(Read(journal, "power,power\n", notes), ScheduleError);
}

// Refused before any row is computed, so at once.
TEST(Journal, RefusesMoreCircuitsThanItHolds) {
  const Journal journal;
  std::string text = "id\n";
  for (std::size_t i = 0; i <= kMaxJournalCircuits; ++i) text += "A\n";
  std::vector<std::string> notes;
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
  EXPECT_EQ(summary.schedule->rows[0].back(), "выбрано");
  EXPECT_EQ(summary.circuits, 0u);
  EXPECT_EQ(journal.MakeSheet(true).circuits, 1u);
}

}  // namespace
}  // namespace poteri
