// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "tests/cli/run_command.h"

namespace poteri::cli {
namespace {

// What a tool of poppler prints for the file.
std::string Poppler(const std::string& command) {
  std::string text;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
    pclose(pipe);
  }
  return text;
}

// Cells of a table wrap where the page wants; the words stay in order.
std::string WithoutSpaces(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\f'; });
  return text;
}

// The texts a document of --json --explain shows a person as they are: each
// input's and result's text, and each handler's title and the figures and
// sources of its steps (its formulas the sheet writes in symbols); of the sections the selection
// tried, like the text output, only the steps of the one it did not reject.
std::vector<std::string> ShownTexts(const nlohmann::json& document) {
  std::vector<std::string> texts;
  for (const char* part : {"inputs", "results"}) {
    for (const auto& [name, shown] : document[part].items()) {
      if (!shown.is_null())
        texts.push_back(shown["text"]);
    }
  }
  const auto steps = [&texts](const nlohmann::json& of) {
    for (const nlohmann::json& step : of["steps"]) {
      for (const char* key : {"figures", "source"}) {
        if (step.contains(key))
          texts.push_back(step[key]);
      }
    }
  };
  for (const nlohmann::json& handler : document["explain"]) {
    texts.push_back(handler["title"]);
    steps(handler);
    for (const nlohmann::json& candidate : handler.value("candidates", nlohmann::json::array())) {
      if (candidate["verdict"] != "loss" && candidate["verdict"] != "current")
        steps(candidate);
    }
  }
  return texts;
}

// The names the working stores its quantities under, as the JSON gives them.
std::vector<std::string> StepNames(const nlohmann::json& document) {
  std::vector<std::string> names;
  const auto steps = [&names](const nlohmann::json& of) {
    for (const nlohmann::json& step : of["steps"]) names.push_back(step["name"]);
  };
  for (const nlohmann::json& handler : document["explain"]) {
    steps(handler);
    for (const nlohmann::json& candidate : handler.value("candidates", nlohmann::json::array()))
      steps(candidate);
  }
  return names;
}

// How many sections the selection tried with the verdict.
std::size_t Verdicts(const nlohmann::json& document, const std::string& verdict) {
  std::size_t count = 0;
  for (const nlohmann::json& handler : document["explain"]) {
    for (const nlohmann::json& candidate : handler.value("candidates", nlohmann::json::array()))
      count += candidate["verdict"] == verdict;
  }
  return count;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// The names the code stores quantities under that are no symbol of an
// engineer's; one of them in what a person reads is a leak of the code.
bool IsCodeName(const std::string& name) {
  for (const char* code :
       {"Delta", "PDelta", "KPonij", "POgr", "Rp", "DP", "tks", "Cos", "Sin", "UN", "R0"}) {
    if (name == code)
      return true;
  }
  return false;
}

// The name as a word of its own: not part of a longer word.
bool HasWord(const std::string& text, const std::string& word) {
  const auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if ((at == 0 || !letter(text[at - 1])) && (end == text.size() || !letter(text[end])))
      return true;
  }
  return false;
}

class SheetFile : public testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove(path_); }

  std::string Text() const { return Poppler("pdftotext -raw '" + path_ + "' -"); }

  const std::string path_ =
      testing::TempDir() + "poteri_sheet_" + std::to_string(getpid()) + ".pdf";
};

struct TabCase {
  std::string name;
  std::vector<std::string> args;
  int status = 0;
};

class TabSheet : public SheetFile, public testing::WithParamInterface<TabCase> {};

// The sheet carries each text the window shows and each figure of the
// working exactly as the JSON of the same command gives them, and one verdict
// per section the selection tried.
TEST_P(TabSheet, ShowsTheTextsOfTheJson) {
  std::vector<std::string> args = GetParam().args;
  args.insert(args.end(), {"--report", path_});
  const Ran ran = RunCommand(args);
  ASSERT_EQ(ran.status, GetParam().status) << ran.err;
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(ran.out, "");

  std::vector<std::string> explain = GetParam().args;
  explain.insert(explain.end(), {"--json", "--explain"});
  const nlohmann::json json = nlohmann::json::parse(RunCommand(explain).out);
  const std::string text = Text();
  const std::string flat = WithoutSpaces(text);

  const std::vector<std::string> shown = ShownTexts(json);
  EXPECT_GT(shown.size(), 20u) << json;
  for (const std::string& one : shown)
    EXPECT_NE(flat.find(WithoutSpaces(one)), std::string::npos) << one;
  // The formulas are the JSON's, under the symbols an engineer writes.
  for (const std::string& name : StepNames(json)) {
    EXPECT_FALSE(HasWord(text, name) && IsCodeName(name)) << name << " in\n" << text;
  }
  for (const std::string caption :
       {"Исходные данные", "Результат расчёта", "Ход расчёта", "Длина кабеля", "Температура",
        "Объект", "Линия", "Выполнил", "Проверил", "Программа Poteri", "Дата"}) {
    EXPECT_NE(text.find(caption), std::string::npos) << caption;
  }
  EXPECT_EQ(Count(text, "не проходит по потерям напряжения"), Verdicts(json, "loss"));
  EXPECT_EQ(Count(text, "не проходит по допустимому току"), Verdicts(json, "current"));
  EXPECT_EQ(Count(text, "выбрано"), Verdicts(json, "chosen"));
  EXPECT_NE(text.find("Страница 1 из "), std::string::npos);
}

const TabCase kTabs[] = {
    {"DirectCurrent", {"dc"}},
    {"DirectCurrentOverTheLimit", {"dc", "--power", "100", "--diameter", "1.2"}, 3},
    {"AlternatingCurrentThreePhases", {"ac", "--phases", "3", "--section", "4,00"}},
    {"SelectionFailsOnLoss", {"select"}},
    {"SelectionFailsOnCurrent", {"select", "--current", "30", "--length", "10"}},
};

INSTANTIATE_TEST_SUITE_P(Command, TabSheet, testing::ValuesIn(kTabs),
                         [](const auto& info) { return info.param.name; });

TEST_F(SheetFile, EmbedsEveryFontOnA4) {
  ASSERT_EQ(RunCommand({"select", "--report", path_}).status, 0);
  const std::string fonts = Poppler("pdffonts '" + path_ + "'");
  const std::size_t rows = Count(fonts, "\n") - 2;
  EXPECT_GE(rows, 1u) << fonts;
  const std::regex embedded(R"(\n\S+ +CID TrueType +Identity-H +yes )");
  EXPECT_EQ(std::distance(std::sregex_iterator(fonts.begin(), fonts.end(), embedded),
                          std::sregex_iterator()),
            static_cast<std::ptrdiff_t>(rows))
      << fonts;
  EXPECT_NE(Poppler("pdfinfo '" + path_ + "'").find("595 x 842 pts (A4)"), std::string::npos);
}

TEST_F(SheetFile, ErrorStillGivesASheetShowingIt) {
  const Ran ran = RunCommand({"ac", "--length", "abc", "--report", path_});
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.err, "'abc' is not a valid floating point value.\n");
  const std::string text = WithoutSpaces(Text());
  EXPECT_NE(text.find("Ошибка.Поле«Длинакабеля,м»:«abc»—нечисло."), std::string::npos) << text;
  EXPECT_NE(text.find("Сообщениепрограммы:'abc'isnotavalidfloatingpointvalue."), std::string::npos)
      << text;
  EXPECT_NE(text.find("прерваноошибкой"), std::string::npos);
  EXPECT_EQ(text.find("ПотеринапряженияВ/%"), std::string::npos) << "no figures after an error";
}

// A file the sheet cannot go to is a usage error that leaves nothing behind,
// and a sheet it could not write leaves the old file as it was.
TEST_F(SheetFile, UnwritablePathIsAUsageErrorLeavingNoFile) {
  std::ofstream(path_) << "kept";
  for (const std::string& target : {path_ + "/sheet.pdf", std::string("/nonexistent/sheet.pdf")}) {
    const Ran ran = RunCommand({"dc", "--report", target});
    EXPECT_EQ(ran.status, 2);
    EXPECT_NE(ran.err.find("poteri dc: cannot write " + target), std::string::npos) << ran.err;
    EXPECT_FALSE(std::filesystem::exists(target));
  }
  EXPECT_EQ(Slurp(path_), "kept");
  const auto folder = std::filesystem::path(path_).parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(entry.path().string().find(path_ + "/"), std::string::npos);
}

// What stands at the path a sheet is asked for, and whether it takes the
// sheet: only a regular file does, through a link as well, and never the
// schedule being read.
struct TargetCase {
  std::string name;
  std::string made;  // "file", "link", "fifo", "folder", "device", "schedule", "schedule link"
  std::string err;   // empty when the sheet is written
};

class SheetTarget : public SheetFile, public testing::WithParamInterface<TargetCase> {
 protected:
  void TearDown() override {
    std::filesystem::remove_all(path_);
    std::filesystem::remove(schedule_);
    std::filesystem::remove(linked_);
  }

  // Makes what the case names at the sheet's path; false when it cannot.
  bool Make(const std::string& made) {
    std::ofstream(schedule_) << kSchedule;
    std::ofstream(linked_) << "kept";
    if (made == "file")
      std::ofstream(path_) << "kept";
    if (made == "schedule")
      std::ofstream(path_) << kSchedule;
    if (made == "link")
      std::filesystem::create_symlink(linked_, path_);
    if (made == "fifo")
      return mkfifo(path_.c_str(), 0600) == 0;
    if (made == "folder")
      std::filesystem::create_directory(path_);
    // As root a node of its own, which a fault would replace rather than
    // the machine's /dev/null; otherwise /dev/null, which it could not.
    if (made == "device" && geteuid() == 0)
      return mknod(path_.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    if (made == "device")
      std::filesystem::create_symlink("/dev/null", path_);
    if (made == "schedule link")
      std::filesystem::create_symlink(schedule_, path_);
    return true;
  }

  static constexpr const char* kSchedule = "power\n1000\n";
  const std::string schedule_ = path_ + ".csv";
  const std::string linked_ = path_ + ".target";
};

TEST_P(SheetTarget, OnlyARegularFileTakesTheSheet) {
  if (!Make(GetParam().made))
    GTEST_SKIP() << "cannot make a " << GetParam().made << " here";
  const auto before = std::filesystem::symlink_status(path_).type();
  const std::string schedule = GetParam().made == "schedule" ? path_ : schedule_;
  const Ran ran = RunCommand({"select", "--csv", schedule, "--report", path_});
  EXPECT_EQ(ran.out, "");
  if (!GetParam().made.empty()) {
    EXPECT_EQ(std::filesystem::symlink_status(path_).type(), before) << "the path was replaced";
  }
  EXPECT_EQ(Slurp(schedule), kSchedule);
  if (!GetParam().err.empty()) {
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.err, "poteri select: cannot write the sheet to " + path_ + ": " + GetParam().err +
                           " (see poteri select --help)\n");
    EXPECT_EQ(Slurp(linked_), "kept");
    return;
  }
  EXPECT_EQ(ran.status, 0) << ran.err;
  const std::string written = GetParam().made == "link" ? linked_ : path_;
  EXPECT_TRUE(Slurp(written).starts_with("%PDF-"));
}

const TargetCase kTargets[] = {
    {"NewFile", "", ""},
    {"FileReplaced", "file", ""},
    {"LinkedFileReplaced", "link", ""},
    {"NamedPipeRefused", "fifo", "it is a named pipe"},
    {"FolderRefused", "folder", "it is a folder"},
    {"DeviceRefused", "device", "it is a device"},
    {"ScheduleRefused", "schedule", "it is the schedule being read"},
    {"LinkToTheScheduleRefused", "schedule link", "it is the schedule being read"},
};

INSTANTIATE_TEST_SUITE_P(Report, SheetTarget, testing::ValuesIn(kTargets),
                         [](const auto& info) { return info.param.name; });

// The schedule read from standard input is that file too.
TEST(SheetTargetStandardInput, ScheduleIsNotReplaced) {
  const Ran ran = RunCommand({"select", "--csv", "-", "--report", InputFile()}, "power\n1000\n");
  EXPECT_EQ(ran.status, 2);
  EXPECT_NE(ran.err.find("it is the schedule being read"), std::string::npos) << ran.err;
  EXPECT_EQ(Slurp(InputFile()), "power\n1000\n");
}

TEST(SheetToStandardOutput, IsTheWholePdf) {
  const Ran ran = RunCommand({"select", "--report", "-"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_TRUE(ran.out.starts_with("%PDF-"));
  EXPECT_NE(ran.out.rfind("%%EOF"), std::string::npos);
  const Ran lost = RunCommand({"select", "--report", "-"}, Launch{.output = "/dev/full"});
  EXPECT_EQ(lost.status, 2);
  EXPECT_EQ(lost.err, "poteri select: cannot write standard output: No space left on device\n");
}

TEST(SheetArguments, ReportGoesWithNeitherJsonNorExplain) {
  const Ran ran = RunCommand({"dc", "--json", "--report", "x.pdf"});
  EXPECT_EQ(ran.status, 2);
  EXPECT_NE(ran.err.find("--report writes the sheet"), std::string::npos) << ran.err;
  EXPECT_FALSE(std::filesystem::exists("x.pdf"));
}

constexpr const char* kSchedule =
    "id,material,length,power,phases,laying\n"
    "\"ЩР-1, гр.1\",1,100,1000,1,0\n"
    "\"ЩР-1, гр.2\",0,100,10000,3,8\n"
    "\"ЩР-2, гр.1\",1,35.5,4k,1,0\n";

// A schedule's sheet lies across and lists every circuit with the figures
// of the CSV, the chosen section's permitted current and the bad row's error
// in words; the circuits' working is left to --detail.
// A disk that fills up while the sheet is written, at its start or only at
// its very last byte: the command says so and fails, and the sheet that was
// there is kept whole, or no file is left where there was none.
struct FullDiskCase {
  std::string name;
  std::vector<std::string> args;  // the path of the sheet follows
  bool old;                       // a sheet is there before
  rlim_t shortBy;                 // bytes the disk lacks for the whole sheet
};

class FullDisk : public SheetFile, public testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDisk, KeepsTheOldSheetAndSaysSo) {
  std::vector<std::string> args = GetParam().args;
  args.push_back(path_);
  ASSERT_NE(RunCommand(args, kSchedule).status, 2);
  const std::string whole = Slurp(path_);
  ASSERT_TRUE(whole.ends_with("%%EOF\n"));
  if (!GetParam().old)
    std::filesystem::remove(path_);
  // Standard error is a file too, and takes the notes and the message.
  constexpr rlim_t kNotes = 4096;
  const rlim_t limit =
      std::max(whole.size() - std::min<rlim_t>(GetParam().shortBy, whole.size()), kNotes);
  const Ran ran = RunCommand(args, Launch{.input = kSchedule, .fileSizeLimit = limit});
  EXPECT_EQ(ran.status, 2);
  EXPECT_NE(ran.err.find("poteri select: cannot write " + path_ + ": File too large\n"),
            std::string::npos)
      << ran.err;
  if (GetParam().old)
    EXPECT_EQ(Slurp(path_), whole);
  else
    EXPECT_FALSE(std::filesystem::exists(path_));
  const auto folder = std::filesystem::path(path_).parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_FALSE(entry.path().string().starts_with(path_ + ".")) << entry.path();
}

const FullDiskCase kFullDisks[] = {
    {"NewSummaryFullAtOnce", {"select", "--csv", "-", "--report"}, false, 1 << 30},
    {"NewSummaryShortOfTheLastByte", {"select", "--csv", "-", "--report"}, false, 1},
    {"OldSummaryKeptWhenShortOfHalf", {"select", "--csv", "-", "--report"}, true, 12000},
    {"OldSummaryKeptWhenShortOfTheLastByte", {"select", "--csv", "-", "--report"}, true, 1},
    {"OldDetailedSheetKept", {"select", "--csv", "-", "--detail", "--report"}, true, 1},
    {"OldCalculationSheetKept", {"select", "--power", "5000", "--report"}, true, 1},
};

INSTANTIATE_TEST_SUITE_P(Report, FullDisk, testing::ValuesIn(kFullDisks),
                         [](const auto& info) { return info.param.name; });

// The pages of a long sheet go to a temporary file as they are laid out; a
// disk too full for it is said, and no sheet is left.
TEST_F(SheetFile, LongSheetWithoutRoomForItsPagesIsRefused) {
  std::string schedule = "id,length,power,phases\n";
  for (int i = 0; i < 1000; ++i)
    schedule += "Щ-" + std::to_string(i) + "," + std::to_string(5 + i % 190) + "," +
                std::to_string(500 + i * 29 % 29000) + "," + (i % 3 ? "1" : "3") + "\n";
  const Ran ran = RunCommand({"select", "--csv", "-", "--detail", "--report", path_},
                             Launch{.input = schedule, .fileSizeLimit = 8 << 20});
  EXPECT_EQ(ran.status, 2);
  EXPECT_NE(ran.err.find("poteri select: cannot write " + path_ +
                         ": the pages laid out could not be kept in a temporary file: File too "
                         "large\n"),
            std::string::npos)
      << ran.err;
  EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(SheetFile, ScheduleListsEveryCircuitOnTheSummary) {
  const Ran ran =
      RunCommand({"select", "--csv", "-", "--report", path_, "--object", "Корпус 2"}, kSchedule);
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.out, "");
  const std::string info = Poppler("pdfinfo '" + path_ + "'");
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  EXPECT_NE(info.find("842 x 595"), std::string::npos) << info;
  EXPECT_NE(info.find("Subject:         Подбор кабеля: ведомость линий"), std::string::npos);

  const std::string summary = WithoutSpaces(Text());
  for (const std::string cell :
       {"ОбъектКорпус2",
        // The inputs every circuit shares, once; the phases differ, so the
        // voltage they preset is a column.
        "Длявсехлиний—Коэффициентмощности(cosφ):0,92;Допустимыепотеринапряжения:5%;"
        "Температура:35°С",
        "ЩР-1,гр.1Медь10010001фазаОткрытаяпроводка220", "2,506,694/3,0434,9407130Выбрано",
        "ЩР-1,гр.2Алюминий", "3806,0013,085/3,44316,514629,25Выбрано",
        "ЩР-2,гр.1Медь35,54k1фазаОткрытаяпроводка220————Ошибка.Поле«Мощностьнагрузки,Вт»:«4k»—"
        "нечисло.",
        "('4k'isnotavalidfloatingpointvalue.)"}) {
    EXPECT_NE(summary.find(cell), std::string::npos) << cell << "\nin\n" << summary;
  }
  EXPECT_EQ(summary.find("Ходрасчёта"), std::string::npos);
}

// With --detail each circuit's working follows the table, upright.
TEST_F(SheetFile, DetailAddsEachCircuitsWorking) {
  const Ran ran = RunCommand({"select", "--csv", "-", "--report", path_, "--detail"}, kSchedule);
  EXPECT_EQ(ran.status, 1);
  const std::string info = Poppler("pdfinfo -f 1 -l 2 '" + path_ + "'");
  EXPECT_NE(info.find("Page    1 size:  842 x 595"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    2 size:  595 x 842"), std::string::npos) << info;
  const std::string text = Text();
  EXPECT_EQ(Count(text, "Ход расчёта"), 3u);
  EXPECT_EQ(Count(text, "Выбрано"), 2u) << "in the table";
  EXPECT_EQ(Count(text, "выбрано"), 2u) << "in each working";
  EXPECT_NE(text.find("ЩР-2, гр.1 — Подбор кабеля"), std::string::npos);
  EXPECT_NE(text.find("не выполнялся после ошибки"), std::string::npos) << "stale selection shown";
}

// The phrase as the text of a sheet may hold it, its lines broken: at its
// spaces, or with a hyphen where "|" marks a place Russian hyphenates it.
std::regex Wrapped(const std::string& phrase) {
  std::string pattern;
  for (std::size_t i = 0; i < phrase.size();) {
    std::size_t length = 1;
    while (i + length < phrase.size() && (phrase[i + length] & 0xC0) == 0x80) ++length;
    const std::string character = phrase.substr(i, length);
    if (character == " ")
      pattern += "[ \\n]+";
    else if (character == "|")
      pattern += "(?:-\\n)?";
    else if (length > 1 || std::isalnum(static_cast<unsigned char>(character[0])))
      pattern += character;
    else
      pattern += "\\" + character;
    i += length;
  }
  return std::regex(pattern);
}

// A summary of every input in columns too narrow for many of their words:
// each is broken between words or by the rules of Russian hyphenation, with
// a hyphen, never between two letters without one ("Лини" over "я") nor
// where Russian does not hyphenate ("Допу-стим" over "ые"), and no figure
// is broken at all.
TEST_F(SheetFile, SummaryBreaksWordsOnlyWhereRussianDoes) {
  const Ran ran = RunCommand(
      {"select", "--csv", "-", "--report", path_},
      "id,material,length,power,current,cos,phases,voltage,loss,temperature,laying\n"
      "ЩР-1 гр.1 Освещение,Алюминий,45,1800,,0.95,1,230,2.5,25,Открытая проводка\n"
      "ЩР-2 гр.2 Вентиляция,Медь,85,,25,0.85,3,400,2.5,35,Один трёхжильный в трубе\n"
      "Котельная,Медь,40,12000,,0.92,3,400,150,25,\"Гр. прокладка в коробах, 5-6 кабелей\"\n");
  ASSERT_EQ(ran.status, 3) << ran.err;
  const std::string text = Text();
  const char* const phrases[] = {"Ли|ния",
                                 "Ма|те|ри|ал",
                                 "Алю|ми|ний",
                                 "Медь",
                                 "Дли|на ка|бе|ля, м",
                                 "Мощ|ность на|груз|ки, Вт",
                                 "Ко|эф|фи|ци|ент мощ|но|сти (cosφ)",
                                 "Чис|ло фаз",
                                 "1 фа|за",
                                 "3 фа|зы",
                                 "На|пря|же|ние, В",
                                 "До|пу|сти|мые по|те|ри на|пря|же|ния, %",
                                 "Тем|пе|ра|ту|ра, °С",
                                 "От|кры|тая про|вод|ка",
                                 "Гр. про|клад|ка в ко|ро|бах, 5-6 ка|бе|лей",
                                 "Се|че|ние ка|бе|ля, мм²",
                                 "Си|ла то|ка, А",
                                 "До|пу|сти|мый ток, А",
                                 "Вы|бра|но",
                                 "14722,432",
                                 "18,82664",
                                 "8,23799"};
  for (const char* phrase : phrases)
    EXPECT_TRUE(std::regex_search(text, Wrapped(phrase))) << phrase << " in\n" << text;
}

// A long schedule with long names: each page of its table holds whole rows
// (a row's name and its verdict on the same page) under the head row, and no
// word lies outside the page's content area, hidden or not.
TEST_F(SheetFile, LongScheduleKeepsRowsWholeInsideThePage) {
  std::string schedule = "id,length,power\n";
  constexpr int kCircuits = 120;
  for (int i = 0; i < kCircuits; ++i) {
    schedule += "\"Щ" + std::to_string(i) + " " + std::string(i % 7 * 9, 'x') + "\"," +
                std::to_string(10 + i) + "," + std::to_string(500 + 100 * i) + "\n";
  }
  const Ran ran = RunCommand({"select", "--csv", "-", "--report", path_}, schedule);
  ASSERT_NE(ran.status, 2) << ran.err;
  const std::string info = Poppler("pdfinfo '" + path_ + "'");
  const int pages = std::stoi(info.substr(info.find("Pages:") + 6));
  EXPECT_GT(pages, 2);
  EXPECT_LE(pages, 8) << "a summary of " << kCircuits << " circuits";
  int rows = 0;
  for (int page = 1; page <= pages; ++page) {
    const std::string text = Poppler("pdftotext -raw -f " + std::to_string(page) + " -l " +
                                     std::to_string(page) + " '" + path_ + "' -");
    const std::size_t names = Count(text, "Щ");
    EXPECT_EQ(names, Count(text, "Выбрано") + Count(text, "Необходимо")) << "page " << page;
    EXPECT_EQ(Count(text, "Итог"), 1u) << "the head on page " << page;
    rows += static_cast<int>(names);
  }
  EXPECT_EQ(rows, kCircuits);

  // Every word within the margins of 15 mm, 42.5 points, of an A4 page.
  const std::string words = Poppler("pdftotext -bbox '" + path_ + "' -");
  const std::regex box(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)")re");
  int counted = 0;
  for (auto word = std::sregex_iterator(words.begin(), words.end(), box);
       word != std::sregex_iterator(); ++word, ++counted) {
    const double x0 = std::stod((*word)[1]), y0 = std::stod((*word)[2]);
    const double x1 = std::stod((*word)[3]), y1 = std::stod((*word)[4]);
    EXPECT_TRUE(x0 >= 42 && y0 >= 42 && x1 <= 842 - 42 && y1 <= 595 - 42) << (*word).str();
  }
  EXPECT_GT(counted, 1000);
}

// The sheet's title block and the PDF's properties carry what the command
// gives; a field given empty or twice is refused.
TEST_F(SheetFile, TitleBlockFromTheCommand) {
  const Ran ran =
      RunCommand({"ac", "--report", path_, "--object", "ЖК «Северный»", "--line", "ЩР-1, гр.3",
                  "--author", "Иванов И. И.", "--checker", "Петров П. П."});
  ASSERT_EQ(ran.status, 0) << ran.err;
  const std::string text = WithoutSpaces(Text());
  for (const std::string cell :
       {"ОбъектЖК«Северный»", "ЛинияЩР-1,гр.3", "ВыполнилИвановИ.И.", "ПроверилПетровП.П."})
    EXPECT_NE(text.find(cell), std::string::npos) << cell << "\nin\n" << text;
  const std::string info = Poppler("pdfinfo '" + path_ + "'");
  for (const std::string line :
       {"Title:           Расчёт потерь напряжения — ЖК «Северный», ЩР-1, гр.3",
        "Author:          Иванов И. И.", "Subject:         Переменный ток"})
    EXPECT_NE(info.find(line + "\n"), std::string::npos) << line << "\nin\n" << info;

  for (const std::vector<std::string>& refused : std::vector<std::vector<std::string>>{
           {"ac", "--report", path_, "--object", ""},
           {"ac", "--report", path_, "--line", "a", "--line", "b"},
           {"ac", "--author", "Иванов"},
           {"ac", "--report", path_, "--detail"}}) {
    EXPECT_EQ(RunCommand(refused).status, 2) << refused.back();
  }
}

// Without its font a sheet would show boxes: it is refused, and no file is
// left behind.
TEST_F(SheetFile, MissingFontIsAnError) {
  const std::string config = path_ + ".fonts.conf";
  std::ofstream(config) << "<?xml version=\"1.0\"?><fontconfig><dir>/nonexistent</dir>"
                           "<cachedir>"
                        << path_ << ".cache</cachedir></fontconfig>\n";
  const Ran ran =
      RunCommand({"dc", "--report", path_}, Launch{.set = {"FONTCONFIG_FILE=" + config}});
  std::filesystem::remove(config);
  std::filesystem::remove_all(path_ + ".cache");
  EXPECT_EQ(ran.status, 2);
  EXPECT_NE(ran.err.find("the font DejaVu Sans is not installed (Debian package "
                         "fonts-dejavu-core)"),
            std::string::npos)
      << ran.err;
  EXPECT_FALSE(std::filesystem::exists(path_));
}

}  // namespace
}  // namespace poteri::cli
