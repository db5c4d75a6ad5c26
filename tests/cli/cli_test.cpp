// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/tabs.h"
#include "tests/cli/run_command.h"

namespace poteri::cli {
namespace {

// The value at a path of keys ("results.loadCurrent") in a document, or null
// where a key is missing.
nlohmann::json At(const nlohmann::json& document, const std::string& path) {
  // The walk moves a pointer down the document, so no subtree is copied until the value found is
  // returned at the end.
  const nlohmann::json* at = &document;
  // The bound is <= because the last key ends at the text's end, not at a dot. For
  // "results.loadCurrent" (19 characters) the first pass finds the dot at 7 and goes on from 8;
  // the second finds none, takes 19 as the end and sets start to 20, which ends the loop. An empty
  // path still makes one pass and looks up the key "".
  for (std::size_t start = 0; start <= path.size();) {
    // find gives npos, the largest size, when no dot is left; min turns it into the text's length,
    // so that substr and the step past the dot stay in range.
    const std::size_t dot = std::min(path.find('.', start), path.size());
    const std::string key = path.substr(start, dot - start);
    // Both checks must come before the lookup below: contains is false for a missing key, and
    // operator[] on a const document may not be given one. A null or plain value in the middle of
    // a path ends the walk here too, so At(shown, "text") of a null result is null and not an
    // error.
    if (!at->is_object() || !at->contains(key))
      return nullptr;
    at = &(*at)[key];
    start = dot + 1;
  }
  // Returned by value, so callers may pass a temporary document, as OddTextsStayValidJson does.
  return *at;
}

// The one document a command printed, parsed; a document that is not JSON
// fails the test.
nlohmann::json Document(const Ran& ran) {
  // A document spread over several lines, or a second one on a line of its own, would raise the
  // count. The check is an EXPECT and not an ASSERT because a function that returns a value cannot
  // use gtest's fatal assertions.
  EXPECT_EQ(std::count(ran.out.begin(), ran.out.end(), '\n'), 1) << ran.out;
  // With false as the last argument a bad text comes back as a discarded value instead of an
  // exception, so the check below can fail with the raw output in its message.
  const nlohmann::json document = nlohmann::json::parse(ran.out, nullptr, false);
  EXPECT_FALSE(document.is_discarded()) << ran.out;
  return document;
}

// A command and the texts its inputs and results must show afterwards, as
// the window shows them after the same entries; "" for an input the tab did
// not read or a result it did not compute.
struct FiguresCase {
  // Becomes the last part of the test's name, so it must be unique within the table and hold
  // nothing but letters, digits and underscores, as gtest demands.
  std::string name;
  // The subcommand and its options, without --json: the test adds that itself.
  std::vector<std::string> args;
  // Keys are paths for At, down to the input or result but without the final "text", which the
  // test looks up itself. Numbers are texts in the window's form, with a decimal comma and
  // trailing zeros where the window shows them: "16,00", but "60".
  std::map<std::string, std::string> texts;
  // Setting it changes three expectations at once: exit status 3 instead of 0, "no-result" instead
  // of "ok", and this text instead of null under "message".
  std::optional<std::string> message = std::nullopt;
};

// Holds no state of its own; it ties the name of the suite to its parameter type, and each row of
// kFigures becomes a test of its own.
class Figures : public testing::TestWithParam<FiguresCase> {};

// Runs the command for its JSON form and checks the status and the message along with the listed
// figures. Paths a case does not list go unchecked, so a case names just those its options bear
// on.
TEST_P(Figures, MatchTheWindow) {
  // A copy, since the parameter is const and --json has to be added.
  std::vector<std::string> args = GetParam().args;
  args.push_back("--json");
  const Ran ran = RunCommand(args);
  // A message in place of figures is no figures.
  EXPECT_EQ(ran.status, GetParam().message ? 3 : 0) << ran.err;
  // A message in place of figures belongs to the document, not to standard error, so this holds
  // for the cases with a message as well.
  EXPECT_EQ(ran.err, "");
  // The document is const, so a lookup in output that did not parse to an object throws, and gtest
  // reports that as a failure instead of adding the key silently.
  const nlohmann::json document = Document(ran);
  EXPECT_EQ(document["status"], GetParam().message ? "no-result" : "ok");
  EXPECT_EQ(document["errors"], nlohmann::json::array());
  for (const auto& [path, text] : GetParam().texts) {
    const nlohmann::json shown = At(document, path);
    // An absent figure must be null as a whole, not an object with an empty text. At gives null
    // for an unknown key too, so a path paired with "" has to be spelled as the document spells
    // it.
    if (text.empty())
      EXPECT_TRUE(shown.is_null()) << path << " is " << shown;
    else
      EXPECT_EQ(At(shown, "text"), text) << path;
  }
  // Compared in cases without a message too, where a default-made json, which is null, stands for
  // none: a computed result must not carry a leftover message.
  EXPECT_EQ(document["message"],
            GetParam().message ? nlohmann::json(*GetParam().message) : nlohmann::json());
}

// The dc figures start from 12 V, 50 W and 100 m of 2,5 mm² aluminium at 35 °C. One wire then has
// 1,18384 Ω, both 2,36768 Ω, so 50 W draws 50 / 12 = 4,16667 A, loses 9,865 V and leaves 2,135 V.
// A load of 1 Ω draws 12 / 3,36768 = 3,56328 A. No more than 12 · 12 / 2 / 1,18384 = 60,819 W can
// be drawn: 60 W (5 A) still computes, while 100 W yields the message and, of the figures checked,
// just the current. A changed default or rounding rule shifts many rows together.
const FiguresCase kFigures[] = {
    {"DcStartUp",
     {"dc"},
     {{"results.conductorDiameter", "1,784"},
      {"results.loadCurrent", "4,16667"},
      {"results.loadResistance", "0,51232"},
      {"results.wireResistance", "1,184"},
      {"results.lossVolts", "9,865"},
      {"results.lossPercent", "82,211"},
      {"results.loadVoltage", "2,135"}}},
    {"DcByCurrent",
     {"dc", "--current", "5"},
     {{"results.loadPower", "60"},
      {"results.loadResistance", "0,03232"},
      {"results.wireResistance", "1,184"},
      {"results.lossVolts", "11,838"},
      {"results.lossPercent", "98,653"},
      {"results.loadVoltage", "0,162"}}},
    {"DcByResistance",
     {"dc", "--resistance", "1"},
     {{"results.loadPower", "42,759"},
      {"results.loadCurrent", "3,56328"},
      {"results.lossVolts", "8,437"},
      {"results.lossPercent", "70,305"},
      {"results.loadVoltage", "3,563"}}},
    {"DcByDiameter",
     {"dc", "--diameter", "1", "--power", "5"},
     {{"inputs.diameter", "1"}, {"inputs.section", ""}, {"results.conductorSection", "0,785"}}},
    {"DcPointTakenForComma",
     {"dc", "--section", "0.5", "--power", "5"},
     {{"inputs.section", "0,5"}, {"results.conductorDiameter", "0,798"}}},
    {"DcMaterialWithSection",
     {"dc", "--material", "Медь", "--section", "0.5", "--power", "5"},
     {{"inputs.material", "Медь"},
      {"inputs.section", "0,5"},
      {"results.conductorDiameter", "0,798"}}},
    {"DcMaterialByName",
     {"dc", "--material", "Медь"},
     {{"results.wireResistance", "0,732"},
      {"results.lossVolts", "6,101"},
      {"results.lossPercent", "50,845"},
      {"results.loadVoltage", "5,899"}}},
    {"DcPowerOverLimit",
     {"dc", "--power", "100"},
     {{"results.loadCurrent", "8,33333"},
      {"results.loadResistance", ""},
      {"results.lossVolts", ""},
      {"results.loadVoltage", ""}},
     "Максимальная мощность, в данном случае, с учётом сопротивления кабеля не может превышать "
     "60,819 Вт"},
    {"AcStartUp",
     {"ac"},
     {{"results.loadCurrent", "4,94071"},
      {"results.lossVolts", "33,332"},
      {"results.lossPercent", "15,151"},
      {"results.wireResistance", "3,661"},
      {"results.reactivePower", "425,998"},
      {"results.loadVoltage", "186,668"}}},
    {"AcTwoPhases",
     {"ac", "--phases", "2"},
     {{"inputs.voltage", "380"},
      {"results.loadCurrent", "2,86041"},
      {"results.lossVolts", "19,297"},
      {"results.lossPercent", "5,078"},
      {"results.loadVoltage", "360,703"}}},
    {"AcThreePhases",
     {"ac", "--phases", "3"},
     {{"results.loadCurrent", "1,65146"},
      {"results.lossVolts", "9,649"},
      {"results.lossPercent", "2,539"},
      {"results.loadVoltage", "370,351"}}},
    {"AcThreePhasesByCurrent",
     {"ac", "--phases", "3", "--current", "10"},
     {{"inputs.current", "10"}, {"inputs.power", ""}, {"results.loadPower", "6055,25"}}},
    {"AcVoltageTypedAfterPhasesStands",
     {"ac", "--voltage", "220", "--phases", "2"},
     {{"inputs.phases", "2 фазы"},
      {"inputs.voltage", "220"},
      {"results.loadCurrent", "4,94071"},
      {"results.lossVolts", "33,332"}}},
    {"AcSectionWithPoint",
     {"ac", "--section", "2.50"},
     {{"inputs.section", "2,50"}, {"results.lossVolts", "6,694"}}},
    // A cross-section is its value however written, an index only after "#".
    {"AcSectionByValue", {"ac", "--section", "16"}, {{"inputs.section", "16,00"}}},
    {"AcSectionByValueWithComma", {"ac", "--section", "16,00"}, {{"inputs.section", "16,00"}}},
    {"AcSectionByValueWithPoint", {"ac", "--section", "16.0"}, {{"inputs.section", "16,00"}}},
    {"AcSectionByShortValue", {"ac", "--section", "2.5"}, {{"inputs.section", "2,50"}}},
    {"AcSectionFourIsFourNotTheFifthItem", {"ac", "--section", "4"}, {{"inputs.section", "4,00"}}},
    {"AcSectionByMarkedIndex", {"ac", "--section", "#4"}, {{"inputs.section", "2,50"}}},
    {"MaterialByIndexAsBefore", {"dc", "--material", "14"}, {{"inputs.material", "Медь"}}},
    {"MaterialByMarkedIndex",
     {"dc", "--material", "#23", "--power", "10"},
     {{"inputs.material", "Никель"}}},
    {"MaterialInAnyCase",
     {"dc", "--material", "нИКЕЛЬ", "--power", "10"},
     {{"inputs.material", "Никель"}}},
    {"MaterialByTheStartOfOneName", {"dc", "--material", "мед"}, {{"inputs.material", "Медь"}}},
    {"LayingByTheStartOfOneName",
     {"select", "--laying", "гр. прокладка в коробах, 7"},
     {{"inputs.laying", "Гр. прокладка в коробах, 7-9 кабелей"}}},
    {"AcPowerOverLimit",
     {"ac", "--power", "7000"},
     {{"results.loadCurrent", "34,58498"}, {"results.lossVolts", ""}},
     "Максимальная мощность в данном случае, с учётом сопротивления кабеля не может превышать "
     "6599,657 Вт"},
    {"SelectStartUp",
     {"select"},
     {{"results.loadCurrent", "4,94071"},
      {"results.section", "2,50"},
      {"results.lossVolts", "6,694"},
      {"results.lossPercent", "3,043"},
      {"results.wireResistance", "0,732"},
      {"results.loadVoltage", "213,306"}}},
    {"SelectTwoPhases",
     {"select", "--phases", "2"},
     {{"inputs.voltage", "380"}, {"results.loadCurrent", "2,86041"}}},
    {"SelectThreePhasesGroupedByName",
     {"select", "--material", "0", "--power", "10000", "--phases", "3", "--laying",
      "Гр. прокладка в коробах, 7-9 кабелей"},
     {{"inputs.voltage", "380"},
      {"results.loadCurrent", "16,5146"},
      {"results.section", "6,00"},
      {"results.lossVolts", "13,085"},
      {"results.lossPercent", "3,443"},
      {"results.wireResistance", "0,493"},
      {"results.loadVoltage", "366,915"}}},
    {"SelectByCurrentSkipsSectionAtItsLimit",
     {"select", "--current", "30", "--length", "10"},
     {{"results.loadPower", "6072"},
      {"results.section", "4,00"},
      {"results.lossVolts", "2,549"},
      {"results.lossPercent", "1,159"},
      {"results.wireResistance", "0,046"},
      {"results.loadVoltage", "217,451"}}},
    {"SelectNeedsMoreThanTheTable",
     {"select", "--material", "Алюминий", "--length", "1000", "--power", "2000", "--loss", "1"},
     {{"results.section", ""}, {"results.lossVolts", ""}},
     "Необходимо сечение кабеля более 120 кв.мм"},
};

// The lambda names each test after its case, so one can be run alone with a filter such as
// Command/Figures.MatchTheWindow/DcStartUp; without it gtest would number them, and an inserted
// case would rename those after it.
INSTANTIATE_TEST_SUITE_P(Command, Figures, testing::ValuesIn(kFigures),
                         [](const auto& info) { return info.param.name; });

// A command that must stop with the given status, its reason on standard
// error and, when it cannot run at all, nothing on standard output.
struct ExitCase {
  // Used as the test's name, under the same limits as in FiguresCase.
  std::string name;
  std::vector<std::string> args;
  // In these cases 1 means that a text was not a number and the form stopped on it, 2 that the
  // command was refused before it computed.
  int status;
  // Searched for anywhere in standard error, so a case may give just the telling part; one that
  // ends in "\n" also fixes how the line ends.
  std::string err;
  std::string out = "";  // a text standard output must hold; empty: nothing at all
};

class Exits : public testing::TestWithParam<ExitCase> {};

// Checks both streams: the reason must be on standard error, and standard output must either hold
// the case's text or be empty.
TEST_P(Exits, WithStatusAndReason) {
  const Ran ran = RunCommand(GetParam().args);
  EXPECT_EQ(ran.status, GetParam().status);
  EXPECT_NE(ran.err.find(GetParam().err), std::string::npos) << ran.err;
  // One newline means one line: a cause told twice, or an argument's own line break passed
  // through, would raise the count.
  EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
  // An empty text is a demand for silence, not a check left out. A case whose command does print
  // something has to say what, or it fails here.
  if (GetParam().out.empty()) {
    EXPECT_EQ(ran.out, "");
  } else {
    EXPECT_NE(ran.out.find(GetParam().out), std::string::npos) << ran.out;
  }
}

// The same kind of slip can end in 1 or 2. "--length abc" reaches the form, which fails on it, so
// the table is still printed; "--length -50" and the list entry "--section 2,5мм" are refused
// beforehand, with nothing on standard output. The list of sections has 18 items, #0 to #17, which
// makes #18 the first index past it; --laying ends at 11, hence the 12. In the control character
// cases a single backslash puts the raw byte into the argument, and the doubled one expects the
// four visible characters \x1b or \x07 in its place.
const ExitCase kExits[] = {
    // The table shows the inputs as given and no figure: the error may have
    // ended the handlers before they wrote them.
    {"NotANumberReported",
     {"ac", "--length", "abc"},
     1,
     "'abc' is not a valid floating point value.\n",
     "Длина кабеля, м              abc\n"
     "Сечение кабеля, мм²          0,50\n"
     "Мощность нагрузки, Вт        1000\n"
     "Нагрузка задана              Расчет по мощности\n"
     "Напряжение, В                220\n"
     "Число фаз                    1 фаза\n"
     "Коэффициент мощности (cosφ)  0,92\n"
     "Температура, °С              35\n"
     "\n"
     "Сила тока, А                 —\n"
     "Потери напряжения, В / %     —\n"
     "Сопротивление провода, Ом    —\n"
     "Реактивная мощность, ВАр     —\n"
     "Напряжение на нагрузке, В    —\n"},
    {"UnknownOption", {"dc", "--bogus", "1"}, 2, "unknown option --bogus"},
    {"MissingValue", {"dc", "--length"}, 2, "--length needs a value"},
    {"BothOfAPair",
     {"dc", "--section", "1", "--diameter", "2"},
     2,
     "--section and --diameter exclude each other"},
    {"PowerAndCurrent",
     {"select", "--power", "1", "--current=2"},
     2,
     "--power and --current exclude each other"},
    {"DcPowerAndCurrent",
     {"dc", "--power", "1", "--current", "2"},
     2,
     "--power and --current exclude each other"},
    {"UnknownItem",
     {"select", "--laying", "12"},
     2,
     "no index '12' in the list of --laying: Открытая проводка; Два одножильных в трубе;"},
    {"PhasesOutOfRange", {"ac", "--phases", "4"}, 2, "the number of phases is 1, 2 or 3, not '4'"},
    {"SectionThatIsNoItemListsThem",
     {"ac", "--section", "3"},
     2,
     "no cross-section '3' in the list of --section: 0,50; 0,75; 1,00; 1,50; 2,50; 4,00; 6,00; "
     "10,00; 16,00; 25,00; 35,00; 50,00; 70,00; 95,00; 120,00; 150,00; 185,00; 240,00; or "
     "#0-#17 by index"},
    {"SectionIndexPastTheList", {"ac", "--section", "#18"}, 2, "no index '#18' in the list"},
    {"SectionNotANumber", {"ac", "--section", "2,5мм"}, 2, "no cross-section '2,5мм'"},
    {"NamePrefixOfSeveralItems",
     {"dc", "--material", "нейз"},
     2,
     "'нейз' begins more than one item of --material: Нейзильбер МНЦ14-25; Нейзильбер МНЦ18-24; "
     "Нейзильбер МНЦ30-26 (see poteri dc --help)\n"},
    {"NoItemOfThatName", {"select", "--material", "Сталь"}, 2, "no item 'Сталь' in the list"},
    // A quantity that cannot be below zero is refused before any figure,
    // named by its option; a temperature may be.
    {"NegativeLength",
     {"select", "--length", "-50"},
     2,
     "poteri select: значение --length не может быть меньше нуля: -50 (see poteri select --help)"},
    {"NegativeCurrent", {"select", "--current", "-10"}, 2, "--current не может быть меньше нуля"},
    {"NegativePower", {"ac", "--power", "-1.5"}, 2, "--power не может быть меньше нуля: -1.5"},
    {"NegativeVoltage", {"select", "--voltage", "-220"}, 2, "--voltage не может быть меньше нуля"},
    {"NegativeResistance", {"dc", "--resistance", "-4"}, 2, "--resistance не может быть"},
    {"NegativeSection", {"dc", "--section", "-2.5"}, 2, "--section не может быть меньше нуля"},
    {"NegativeDiameter", {"dc", "--diameter", "-1e-3"}, 2, "--diameter не может быть"},
    {"NegativeAllowedLoss", {"select", "--loss", "-5"}, 2, "--loss не может быть меньше нуля"},
    {"NegativeSectionOfAList", {"ac", "--section", "-4"}, 2, "no cross-section '-4'"},
    {"UnknownSubcommand", {"cable"}, 2, "unknown subcommand 'cable'"},
    {"UnreadableSchedule",
     {"select", "--csv", "/nonexistent/lines.csv"},
     2,
     "cannot read /nonexistent/lines.csv"},
    {"ScheduleWithOtherInputs",
     {"select", "--csv", "-", "--power", "5"},
     2,
     "--csv takes every input"},
    // "--" ends the options, and a subcommand takes no other word.
    {"WordAfterTheEndOfOptions",
     {"select", "--", "--power", "5"},
     2,
     "poteri select: unexpected argument '--power' (see poteri select --help)\n"},
    {"HelpAfterTheEndOfOptionsIsAWord", {"select", "--", "--help"}, 2, "unexpected argument"},
    {"VersionWithAnotherWord",
     {"--version", "extra"},
     2,
     "poteri: --version takes no argument, and 'extra' is one (see poteri --help)\n"},
    // Asked for JSON, a command that cannot run answers in JSON too.
    {"UsageErrorInJson",
     {"select", "--material", "xyz", "--json"},
     2,
     "no item 'xyz' in the list of --material",
     "{\"schema\":1,\"tab\":\"select\",\"status\":\"usage-error\",\"inputs\":{},"},
    // A terminal shows an argument's control characters written out.
    {"ControlCharactersOfAnItemShown",
     {"select", "--material", "\x1b[31m"},
     2,
     "no item '\\x1b[31m' in the list of --material"},
    {"ControlCharactersOfAValueShown",
     {"select", "--power", "1\x07"},
     1,
     "'1\\x07' is not a valid floating point value.\n",
     "Мощность нагрузки, Вт            1\\x07\n"},
    {"JsonAfterTheEndOfOptionsIsAWord", {"dc", "--", "--json"}, 2, "unexpected argument"},
};

INSTANTIATE_TEST_SUITE_P(Command, Exits, testing::ValuesIn(kExits),
                         [](const auto& info) { return info.param.name; });

// Compares two runs instead of fixed figures, so a change of defaults or layout does not touch it:
// a closing "--" with no word after it must leave the output the same to the byte.
TEST(EndOfOptions, LastEndsNothingMore) {
  EXPECT_EQ(RunCommand({"select", "--power", "5", "--"}).out,
            RunCommand({"select", "--power", "5"}).out);
}

// Every example the manual page gives runs as written and computes (a
// schedule may hold a circuit without figures): the shell's redirection is
// left out, and the schedule it names is the one in docs/.
TEST(Examples, RunAsTheManualGivesThem) {
  // The examples come from the tab table itself, so one added there is run here without a change
  // to this test.
  for (const poteri::Tab& tab : poteri::Tabs()) {
    for (const poteri::Example& example : tab.examples) {
      // An example's arguments leave out the subcommand, so it is put first here.
      std::vector<std::string> args{std::string(tab.command)};
      // Words are split at white space alone. Quotes mean nothing to the stream, so an example
      // whose value is a quoted name with spaces would arrive here in pieces.
      std::istringstream words{std::string(example.arguments)};
      // Stops at a ">" that stands as a word of its own, which drops it and the file name after
      // it. The file name lines.csv is replaced only where it is a whole word. POTERI_DOCS has to
      // be a string literal, because it is joined to "/lines.csv" by the compiler.
      for (std::string word; words >> word && word != ">";)
        args.push_back(word == "lines.csv" ? POTERI_DOCS "/lines.csv" : word);
      const Ran ran = RunCommand(args);
      // 3 is let through for results replaced by a message; 1 and 2 would mean that the manual
      // shows a text that is no number or a command that is refused.
      EXPECT_TRUE(ran.status == 0 || ran.status == 3)
          << example.arguments << ": status " << ran.status << "\n"
          << ran.err;
    }
  }
}

// A command that succeeds and must print these lines.
struct PrintCase {
  // Used as the test's name, under the same limits as in FiguresCase.
  std::string name;
  std::vector<std::string> args;
  // Each is matched up to the end of its line, but its start is left open: a text may be the tail
  // of a longer line. A case that must fix the start as well begins its text with "\n".
  std::vector<std::string> lines;
  // Left at 0 by the cases that compute or print help; a table that ends in a message instead of
  // figures sets 3.
  int status = 0;
};

class Prints : public testing::TestWithParam<PrintCase> {};

// Looks for each line on its own, so neither their order nor the lines between them are checked.
// The whole output is printed on a failure, since a difference in the padding is hard to see
// otherwise.
TEST_P(Prints, TheLines) {
  const Ran ran = RunCommand(GetParam().args);
  EXPECT_EQ(ran.status, GetParam().status) << ran.err;
  for (const std::string& line : GetParam().lines) {
    // The added newline keeps a short text from matching the start of a longer one: a line that
    // ends in "2" would otherwise also be found in one that goes on with "2,5".
    EXPECT_NE(ran.out.find(line + "\n"), std::string::npos) << line << "\nin\n" << ran.out;
  }
}

// The --explain cases hold the working in full. A quantity has its description in brackets where
// first used and its bare symbol later. Selection takes sections in rising order and asks two
// things: the loss must be below the allowed one, then the permissible current must exceed the
// load's. At start-up 1,50 fails with 5,061 % ≥ 5 %, and its current is not looked at; 2,50 passes
// with 3,043 % and 30 A > 4,94071 A. Equality is a refusal: at a load of 30 A the same 30 A is not
// enough, and 4,00 with 41 A is taken. Grouped laying lowers 39 A to 39 · 0,75 = 29,25 A.
const PrintCase kPrints[] = {
    {"TableUnderWindowCaptions",
     {"dc"},
     {"Постоянный ток", "Проводник задан             Расчёт по сечению",
      "Нагрузка задана             Расчёт по мощности", "Диаметр, мм                 1,784",
      "Потери напряжения, В / %    9,865 / 82,211", "Напряжение на нагрузке, В   2,135"}},
    {"TableWithMessage",
     {"dc", "--power", "100"},
     {"Потери напряжения, В / %    —",
      "Максимальная мощность, в данном случае, с учётом сопротивления кабеля не может превышать "
      "60,819 Вт"},
     3},
    // Every input as the tab used it, given or initial, a list's item by name.
    {"TableShowsEveryInputUsed",
     {"ac", "--section", "16", "--phases", "3", "--material", "0"},
     {"Переменный ток", "Материал                     Алюминий",
      "Длина кабеля, м              100,00", "Сечение кабеля, мм²          16,00",
      "Мощность нагрузки, Вт        1000", "Нагрузка задана              Расчет по мощности",
      "Напряжение, В                380", "Число фаз                    3 фазы",
      "Коэффициент мощности (cosφ)  0,92", "Температура, °С              35",
      "\nСила тока, А                 1,65146"}},
    {"TableShowsTheModeAndItsInputOnly",
     {"dc", "--diameter", "2", "--current", "1", "--voltage", "48"},
     {"Проводник задан             Расчёт по диаметру", "Диаметр, мм                 2",
      "Нагрузка задана             Расчёт по силе тока", "Сила тока, А                1",
      "\nСечение кабеля, мм²         3,142", "Мощность нагрузки, Вт       48"}},
    {"ProgramHelp",
     {"--help"},
     {"  poteri select     The smallest cross-section within the allowed loss and the"}},
    {"VersionWithLicence",
     {"--version"},
     {"License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>."}},
    {"ProgramHelpWithWindowOptions",
     {"--help"},
     {"  or:  poteri dc|ac|select [options]", "  --screenshot FOLDER",
      "                    and selection.png, and end"}},
    {"SubcommandHelpListsItems",
     {"select", "--help"},
     {"Items of --laying:", "  8                 Гр. прокладка в коробах, 7-9 кабелей"}},
    {"CompletionOfOptionsNamesWhatTheyTake",
     {"--complete", "select"},
     {"--laying item", "--loss text", "--csv file", "--json"}},
    {"CompletionOfProgramWords", {"--complete"}, {"select", "--screenshot folder", "--version"}},
    {"CompletionOfItemsByText",
     {"--complete", "select", "--laying"},
     {"Открытая проводка", "Гр. прокладка в коробах, 7-9 кабелей"}},
    {"SubcommandHelpWithUnits",
     {"select", "--help"},
     {"  --loss T          allowed voltage loss, % (default 5)",
      "  --laying M        cable laying; items 0-11 (default 0: Открытая проводка)"}},
    {"ExplainResistanceWithItsFigures",
     {"dc", "--explain"},
     {"  ρ (удельное сопротивление материала жилы при 20 °C) = 0,028 Ом·мм²/м — таблица удельных "
      "сопротивлений, строка 1 «Алюминий»",
      "  R (активное сопротивление жилы на длине линии) = ρ · L / S · ((t − 20) · α + 1) = 0,028 · "
      "100 / 2,5 · ((35 − 20) · 0,0038 + 1) = 1,18384 Ом"}},
    {"ExplainSelectionRejectsOnLoss",
     {"select", "--explain"},
     {"  1,50 мм²: потери 5,061 % ≥ 5 % — не проходит по потерям напряжения (допустимый ток 23 · 1 "
      "А не проверялся)",
      "  2,50 мм²: потери 3,043 % < 5 %, допустимый ток 30 · 1 = 30 А > 4,94071 А — выбрано"}},
    {"ExplainSelectionRejectsOnCurrent",
     {"select", "--current", "30", "--length", "10", "--explain"},
     {"  2,50 мм²: потери 1,848 % < 5 %, допустимый ток 30 · 1 = 30 А ≤ 30 А — не проходит по "
      "допустимому току",
      "  4,00 мм²: потери 1,159 % < 5 %, допустимый ток 41 · 1 = 41 А > 30 А — выбрано"}},
    {"ExplainGroupedLayingDerates",
     {"select", "--material", "0", "--power", "10000", "--phases", "3", "--laying", "8",
      "--explain"},
     {"  4,00 мм²: потери 5,153 % ≥ 5 % — не проходит по потерям напряжения (допустимый ток 32 · "
      "0,75 А не проверялся)",
      "  6,00 мм²: потери 3,443 % < 5 %, допустимый ток 39 · 0,75 = 29,25 А > 16,5146 А — выбрано",
      "    k (коэффициент схемы сети) = 1 — три фазы: один провод при линейном напряжении"}},
    // The permissible current is found in the rules by its table (the
    // material's), its column (the laying) and its row (the section); grouped
    // laying in ducts takes the open-wiring column.
    {"ExplainNamesTheRulesTableAluminiumFourInAPipe",
     {"select", "--material", "0", "--laying", "3", "--explain"},
     {"    Iтабл (длительно допустимый ток по таблице) = 19 А — ПУЭ, табл. 1.3.5 «Допустимый "
      "длительный ток для проводов с резиновой и поливинилхлоридной изоляцией с алюминиевыми "
      "жилами», графа «в одной трубе четырех одножильных», строка «2,50»"}},
    {"ExplainNamesTheRulesTableCopperThreeCoreInAPipe",
     {"select", "--laying", "5", "--explain"},
     {"    Iтабл (длительно допустимый ток по таблице) = 21 А — ПУЭ, табл. 1.3.4 «Допустимый "
      "длительный ток для проводов и шнуров с резиновой и поливинилхлоридной изоляцией с "
      "медными жилами», графа «в одной трубе одного трехжильного», строка «2,50»"}},
    {"ExplainNamesTheRulesTableGroupedInDucts",
     {"select", "--material", "0", "--power", "10000", "--phases", "3", "--laying", "8",
      "--explain"},
     {"    Iтабл (длительно допустимый ток по таблице) = 39 А — ПУЭ, табл. 1.3.5 «Допустимый "
      "длительный ток для проводов с резиновой и поливинилхлоридной изоляцией с алюминиевыми "
      "жилами», графа «открыто», строка «6,00»"}},
    // Every quantity of every handler of a tab at start-up, under its symbol,
    // defined where first used, with its formula or where it was read from.
    {"ExplainDcEveryQuantity",
     {"dc", "--explain"},
     {"Сечение и диаметр",
      "  S (сечение жилы) = 2,5 мм² — поле «Сечение кабеля»",
      "  d (диаметр жилы) = √(S / π) · 2 = √(2,5 / π) · 2 = 1,784124 мм",
      "Нагрузка",
      "  U (напряжение сети) = 12 В — поле «Напряжение»",
      "  L (длина линии) = 100 м — поле «Длина кабеля»",
      "  S = 2,5 мм² — поле «Сечение кабеля»",
      "  t (температура жилы, °C) = 35 °С — поле «Температура»",
      "  ρ (удельное сопротивление материала жилы при 20 °C) = 0,028 Ом·мм²/м — таблица удельных "
      "сопротивлений, строка 1 «Алюминий»",
      "  α (температурный коэффициент сопротивления материала) = 0,0038 1/°С — таблица удельных "
      "сопротивлений, строка 1 «Алюминий»",
      "  Rл (сопротивление обоих проводов линии) = 2 · ρ · L / S · ((t − 20) · α + 1) = 2 · 0,028 "
      "· 100 / 2,5 · ((35 − 20) · 0,0038 + 1) = 2,36768 Ом",
      "  P (активная мощность нагрузки) = 50 Вт — поле «Мощность нагрузки»",
      "  I (ток нагрузки) = P / U = 50 / 12 = 4,166667 А",
      "  Rн (сопротивление нагрузки) = U · U / P − Rл = 12 · 12 / 50 − 2,36768 = 0,51232 Ом",
      "Потери напряжения",
      "  U = 12 В — поле «Напряжение»",
      "  L = 100 м — поле «Длина кабеля»",
      "  S = 2,5 мм² — поле «Сечение кабеля»",
      "  t = 35 °С — поле «Температура»",
      "  P = 50 Вт — поле «Мощность нагрузки»",
      "  ρ = 0,028 Ом·мм²/м — таблица удельных сопротивлений, строка 1 «Алюминий»",
      "  α = 0,0038 1/°С — таблица удельных сопротивлений, строка 1 «Алюминий»",
      "  R (активное сопротивление жилы на длине линии) = ρ · L / S · ((t − 20) · α + 1) = 0,028 · "
      "100 / 2,5 · ((35 − 20) · 0,0038 + 1) = 1,18384 Ом",
      "  k (коэффициент схемы сети) = 2 — два провода линии",
      "  ΔU (потеря напряжения в линии) = k · R · P / U = 2 · 1,18384 · 50 / 12 = 9,865333 В",
      "  Pпред (мощность, при которой теряется всё напряжение сети) = U · U / k / R = 12 · 12 / 2 "
      "/ 1,18384 = 60,81903 Вт",
      "  ΔU% (потеря напряжения в процентах от U) = 100 · ΔU / U = 100 · 9,865333 / 12 = 82,21111 "
      "%",
      "  Uн (напряжение у нагрузки) = U − ΔU = 12 − 9,865333 = 2,134667 В"}},
    {"ExplainAcEveryQuantity",
     {"ac", "--explain"},
     {"Нагрузка",
      "  U (напряжение сети) = 220 В — поле «Напряжение»",
      "  cos φ (коэффициент мощности нагрузки) = 0,92 — поле «Коэффициент мощности (cosφ)»",
      "  P (активная мощность нагрузки) = 1000 Вт — поле «Мощность нагрузки»",
      "  I (ток нагрузки) = P / U / cos φ = 1000 / 220 / 0,92 = 4,940711 А",
      "Потери напряжения",
      "  U = 220 В — поле «Напряжение»",
      "  cos φ = 0,92 — поле «Коэффициент мощности (cosφ)»",
      "  sin φ (синус угла сдвига фаз) = √(1 − cos φ · cos φ) = √(1 − 0,92 · 0,92) = 0,3919184",
      "  I = 4,94071 А — поле «Сила тока»",
      "  L (длина линии) = 100 м — поле «Длина кабеля»",
      "  S (сечение жилы) = 0,5 мм² — поле «Сечение кабеля»",
      "  t (температура жилы, °C) = 35 °С — поле «Температура»",
      "  P = 1000 Вт — поле «Мощность нагрузки»",
      "  ρ (удельное сопротивление материала жилы при 20 °C) = 0,0172 Ом·мм²/м — материал «Медь»",
      "  α (температурный коэффициент сопротивления материала) = 0,00428 1/°С — материал «Медь»",
      "  R (активное сопротивление жилы на длине линии) = ρ · L / S · ((t − 20) · α + 1) = 0,0172 "
      "· 100 / 0,5 · ((35 − 20) · 0,00428 + 1) = 3,660848 Ом",
      "  x₀ (удельное индуктивное сопротивление линии) = 0,000133 Ом/м — таблица сечений и "
      "индуктивных сопротивлений, строка 1 «0,50»",
      "  X (индуктивное сопротивление линии) = x₀ · L = 0,000133 · 100 = 0,0133 Ом",
      "  k (коэффициент схемы сети) = 2 — два провода линии",
      "  Q (реактивная мощность нагрузки) = sin φ · U · I = 0,3919184 · 220 · 4,94071 = 425,9981 "
      "ВАр",
      "  ΔU (потеря напряжения в линии) = (R · P + X · Q) · k / U = (3,660848 · 1000 + 0,0133 · "
      "425,9981) · 2 / 220 = 33,33194 В",
      "  Pпред (мощность, при которой теряется всё напряжение сети) = (U · U / k − X · Q) / R = "
      "(220 · 220 / 2 − 0,0133 · 425,9981) / 3,660848 = 6608,943 Вт",
      "  ΔU% (потеря напряжения в процентах от U) = 100 · ΔU / U = 100 · 33,33194 / 220 = 15,15088 "
      "%",
      "  Uн (напряжение у нагрузки) = U − ΔU = 220 − 33,33194 = 186,6681 В"}},
    {"ExplainSelectionEveryQuantity",
     {"select", "--explain"},
     {"Нагрузка",
      "  U (напряжение сети) = 220 В — поле «Напряжение»",
      "  cos φ (коэффициент мощности нагрузки) = 0,92 — поле «Коэффициент мощности (cosφ)»",
      "  P (активная мощность нагрузки) = 1000 Вт — поле «Мощность нагрузки»",
      "  I (ток нагрузки) = P / U / cos φ = 1000 / 220 / 0,92 = 4,940711 А",
      "Подбор сечения",
      "  U = 220 В — поле «Напряжение»",
      "  cos φ = 0,92 — поле «Коэффициент мощности (cosφ)»",
      "  sin φ (синус угла сдвига фаз) = √(1 − cos φ · cos φ) = √(1 − 0,92 · 0,92) = 0,3919184",
      "  I = 4,94071 А — поле «Сила тока»",
      "  L (длина линии) = 100 м — поле «Длина кабеля»",
      "  t (температура жилы, °C) = 35 °С — поле «Температура»",
      "  P = 1000 Вт — поле «Мощность нагрузки»",
      "  ΔUдоп% (допустимая потеря напряжения, % от U) = 5 % — поле «Допустимые потери напряжения»",
      "  Kп (поправочный коэффициент на способ прокладки) = 1 — таблица способов прокладки, строка "
      "1 «Открытая проводка»",
      "  ρ (удельное сопротивление материала жилы при 20 °C) = 0,0172 Ом·мм²/м — материал «Медь»",
      "  α (температурный коэффициент сопротивления материала) = 0,00428 1/°С — материал «Медь»",
      "  0,50 мм²: потери 15,151 % ≥ 5 % — не проходит по потерям напряжения (допустимый ток 11 · "
      "1 А не проверялся)",
      "  0,75 мм²: потери 10,107 % ≥ 5 % — не проходит по потерям напряжения (допустимый ток 15 · "
      "1 А не проверялся)",
      "  1,00 мм²: потери 7,584 % ≥ 5 % — не проходит по потерям напряжения (допустимый ток 17 · 1 "
      "А не проверялся)",
      "  1,50 мм²: потери 5,061 % ≥ 5 % — не проходит по потерям напряжения (допустимый ток 23 · 1 "
      "А не проверялся)",
      "  2,50 мм²: потери 3,043 % < 5 %, допустимый ток 30 · 1 = 30 А > 4,94071 А — выбрано",
      "    S (сечение жилы) = 2,5 мм² — таблица сечений и индуктивных сопротивлений, строка 5 "
      "«2,50»",
      "    R (активное сопротивление жилы на длине линии) = ρ · L / S · ((t − 20) · α + 1) = "
      "0,0172 · 100 / 2,5 · ((35 − 20) · 0,00428 + 1) = 0,7321696 Ом",
      "    x₀ (удельное индуктивное сопротивление линии) = 0,000099 Ом/м — таблица сечений и "
      "индуктивных сопротивлений, строка 5 «2,50»",
      "    X (индуктивное сопротивление линии) = x₀ · L = 0,000099 · 100 = 0,0099 Ом",
      "    k (коэффициент схемы сети) = 2 — два провода линии",
      "    Q (реактивная мощность нагрузки) = sin φ · U · I = 0,3919184 · 220 · 4,94071 = 425,9981 "
      "ВАр",
      "    ΔU (потеря напряжения в линии) = (R · P + X · Q) · k / U = (0,7321696 · 1000 + 0,0099 · "
      "425,9981) · 2 / 220 = 6,694427 В",
      "    ΔU% (потеря напряжения в процентах от U) = 100 · ΔU / U = 100 · 6,694427 / 220 = "
      "3,042921 %",
      "    Iтабл (длительно допустимый ток по таблице) = 30 А — ПУЭ, табл. 1.3.4 «Допустимый "
      "длительный ток для проводов и шнуров с резиновой и поливинилхлоридной изоляцией с "
      "медными жилами», графа «открыто», строка «2,50»",
      "    Iдоп (допустимый ток с поправкой на прокладку) = Iтабл · Kп = 30 · 1 = 30 А",
      "    Uн (напряжение у нагрузки) = U − ΔU = 220 − 6,694427 = 213,3056 В"}},
};

// As lines a case does not list pass unseen, a quantity added to the working has to be added to
// the matching EveryQuantity case to be covered.
INSTANTIATE_TEST_SUITE_P(Command, Prints, testing::ValuesIn(kPrints),
                         [](const auto& info) { return info.param.name; });

// Values the shell cannot take from a list get no words, so it offers none.
TEST(Completion, PhasesAsNumbersAndNothingForTexts) {
  // One word to a line, in a form the option itself accepts: the numbers 1 to 3, not the captions
  // such as "2 фазы" that the window shows.
  EXPECT_EQ(RunCommand({"--complete", "ac", "--phases"}).out, "1\n2\n3\n");
  // A length is free text with no list behind it. The two lines below ask the same silence for an
  // option and a subcommand that do not exist: words printed there would be offered to the user as
  // completions.
  EXPECT_EQ(RunCommand({"--complete", "ac", "--length"}).out, "");
  EXPECT_EQ(RunCommand({"--complete", "ac", "--nonsense"}).out, "");
  EXPECT_EQ(RunCommand({"--complete", "cable"}).out, "");
}

// The same choice that the ExplainSelection cases read as text, taken here from the JSON: the
// candidates in the order tried, each with its verdict, up to and including the chosen one.
TEST(Explain, JsonNamesEachCandidatesVerdict) {
  const Ran ran = RunCommand({"select", "--explain", "--json"});
  EXPECT_EQ(ran.status, 0);
  // Copied into a value on purpose: the lookup gives a reference into the temporary document,
  // which is gone at the end of this statement.
  const nlohmann::json explain = Document(ran)["explain"];
  // Fatal, since the lines below index into the array: entry 0 is the load's handler, entry 1 the
  // selection's.
  ASSERT_EQ(explain.size(), 2u) << explain;
  EXPECT_EQ(explain[1]["handler"], "RaschetS");
  // A reference will do here, because explain outlives it.
  const nlohmann::json& tried = explain[1]["candidates"];
  // Five are tried at start-up: 0,50, 0,75, 1,00 and 1,50 fail on loss, and 2,50 is chosen. The
  // search must not go on to 4,00.
  ASSERT_EQ(tried.size(), 5u) << "tried past the choice, or stopped before it: " << tried;
  EXPECT_EQ(tried[3]["section"], "1,50");
  EXPECT_EQ(tried[3]["verdict"], "loss");
  // The JSON carries the loss as a number that need not be rounded. Half a unit of the third
  // decimal is the widest difference that still agrees with the 5,061 of the text.
  EXPECT_NEAR(tried[3]["loss"].get<double>(), 5.061, 0.0005);
  EXPECT_EQ(tried[4]["section"], "2,50");
  EXPECT_EQ(tried[4]["verdict"], "chosen");
  EXPECT_NEAR(tried[4]["loss"].get<double>(), 3.043, 0.0005);
  // The table's 30 A times the laying factor, which is 1 for open wiring. The comparison holds
  // whether the number is written as an integer or as a fraction.
  EXPECT_EQ(tried[4]["permitted"], 30);
}

// A power the form cannot read stops the load's derivation where it is read;
// the selection that last ran on the default power is not shown as this
// calculation's.
TEST(Explain, JsonAfterAnErrorShowsOnlyWhatRan) {
  // "4k" is passed on to the form as text, so this ends in status 1 with a document, not in a
  // usage error.
  const Ran ran = RunCommand({"select", "--power", "4k", "--explain", "--json"});
  EXPECT_EQ(ran.status, 1);
  const nlohmann::json explain = Document(ran)["explain"];
  // A handler that did not run for this input still has its entry, so a reader finds the selection
  // at index 1 either way.
  ASSERT_EQ(explain.size(), 2u) << explain;
  EXPECT_EQ(explain[0]["handler"], "MoshnostSChange");
  EXPECT_EQ(explain[0]["title"], "Нагрузка");
  // ran and completed are told apart: this handler began with the user's input and broke off at
  // the text it could not read.
  EXPECT_EQ(explain[0]["ran"], true);
  EXPECT_EQ(explain[0]["completed"], false);
  // The entry is compared whole, so a further key, such as a list of candidates from the run on
  // the defaults, fails the test as surely as a wrong flag would. The order of the keys does not
  // matter.
  EXPECT_EQ(explain[1], nlohmann::json::parse(R"({"handler":"RaschetS","title":"Подбор сечения",
      "ran":false,"completed":false,"afterError":true,"steps":[]})"));
}

// An input emptied after the section is derived leaves the loss
// uncalculated: the working shows no figures of the run before it.
TEST(Explain, EmptiedLengthShowsNoEarlierLoss) {
  // An empty value is accepted as an emptied field. It is not treated as a text that is no number,
  // so the run ends in 3, without a result, and not in 1.
  const Ran ran = RunCommand({"dc", "--section", "2.5", "--length", "", "--explain", "--json"});
  EXPECT_EQ(ran.status, 3) << ran.err;
  const nlohmann::json explain = Document(ran)["explain"];
  // dc has three handlers, shown in this order: section and diameter, load, loss. The last is the
  // one examined here.
  ASSERT_EQ(explain.size(), 3u) << explain;
  EXPECT_EQ(explain[2]["handler"], "RaschetDC");
  // The section was given first and the loss can have been derived then with the initial 100 m;
  // those steps must not survive the emptied length.
  EXPECT_EQ(explain[2]["steps"], nlohmann::json::array()) << explain[2];
  // The text form has to agree. ΔU stands in the loss derivation's own lines, so its absence from
  // the whole output shows that none of them was printed.
  EXPECT_EQ(RunCommand({"dc", "--section", "2.5", "--length", "", "--explain"}).out.find("ΔU"),
            std::string::npos);
}

// Every candidate fails over 10 km: the selection tries the fifteen sections
// that have permissible currents, and no other.
TEST(Explain, SelectionTriesTheFifteenSectionsOfTheTable) {
  // At a hundred times the initial length even the largest section loses too much, so the search
  // runs to the end of its table and nothing stops it early.
  const Ran ran = RunCommand({"select", "--length", "10000", "--explain", "--json"});
  EXPECT_EQ(ran.status, 3);
  const nlohmann::json document = Document(ran);
  EXPECT_EQ(document["message"], "Необходимо сечение кабеля более 120 кв.мм");
  std::vector<std::string> tried;
  // Entry 1 is the selection; the load's handler before it has no part in this.
  for (const nlohmann::json& candidate : document["explain"][1]["candidates"]) {
    // The text is converted to a string here, which throws if the section is written as anything
    // else.
    tried.push_back(candidate["section"]);
    EXPECT_EQ(candidate["verdict"], "loss") << candidate;
  }
  // Comparing the whole list fixes the order as well as the members. The --section list of ac goes
  // on to 150,00, 185,00 and 240,00; selection must end at 120,00, the figure its message names.
  EXPECT_EQ(tried, (std::vector<std::string>{"0,50", "0,75", "1,00", "1,50", "2,50", "4,00", "6,00",
                                             "10,00", "16,00", "25,00", "35,00", "50,00", "70,00",
                                             "95,00", "120,00"}));
  const Ran text = RunCommand({"select", "--length", "10000", "--explain"});
  // 150,00 is the next section in the longer list, so it would be the first to show up if the
  // search ran on.
  EXPECT_EQ(text.out.find("150,00"), std::string::npos) << text.out;
  // The last candidate must be rejected for its loss, 7,571 % against the allowed 5 %, and not
  // dropped without a line.
  EXPECT_NE(text.out.find("  120,00 мм²: потери 7,571 % ≥ 5 %"), std::string::npos) << text.out;
}

// One document, one spelling of each unit: the working's quantities in JSON
// carry the international symbols of its inputs and results, whatever the
// working's text writes.
TEST(Explain, JsonUnitsAreTheInternationalSymbols) {
  // The text of the working writes Ом and мм² where this form must write Ω and mm², so both
  // spellings are right, each in its own output.
  const nlohmann::json explain = Document(RunCommand({"dc", "--explain", "--json"}))["explain"];
  // Keyed by name, so a quantity read by several handlers takes one place, with the unit written
  // last. Upper and lower case are different keys: L and l are two entries.
  std::map<std::string, std::string> units;
  for (const nlohmann::json& run : explain) {
    // Handlers are gone through together: the units have to hold across the document, not within
    // one derivation.
    for (const nlohmann::json& step : run["steps"]) units[step["name"]] = step["unit"];
  }
  // The maps must be equal, so a quantity added to the dc working, or renamed, has to be entered
  // here with its unit. A quantity without a unit carries "" and is not left out.
  EXPECT_EQ(units, (std::map<std::string, std::string>{{"D", "mm"},
                                                       {"Delta", "V"},
                                                       {"I", "A"},
                                                       {"L", "m"},
                                                       {"P", "W"},
                                                       {"PDelta", "%"},
                                                       {"POgr", "W"},
                                                       {"R", "Ω"},
                                                       {"R0", "Ω·mm²/m"},
                                                       {"l", "m"},
                                                       {"Rp", "Ω"},
                                                       {"S", "mm²"},
                                                       {"T", "°C"},
                                                       {"U", "V"},
                                                       {"UN", "V"},
                                                       {"k", ""},
                                                       {"tks", "1/°C"}}));
  // The first candidate, 0,50, is enough, since its steps are built for a section like those of
  // the later ones. It is copied out for the same reason as above: the document is a temporary.
  const nlohmann::json selection =
      Document(RunCommand({"select", "--explain", "--json"}))["explain"][1]["candidates"][0];
  for (const nlohmann::json& step : selection["steps"]) {
    // These names do not occur in the dc working checked above, so their units are compared here
    // wherever the candidate's steps have them; the rest are passed over.
    if (step["name"] == "x" || step["name"] == "Q" || step["name"] == "Iтабл") {
      EXPECT_EQ(step["unit"], step["name"] == "x" ? "Ω/m" : step["name"] == "Q" ? "var" : "A");
    }
  }
}

// The selection at start-up, whole: the options by name with their numbers
// and items, the results by name with the figures the window shows.
TEST(Json, WholeDocumentOfTheSelectionAtStartUp) {
  // No options but --json, so the inputs in the answer are the tab's initial ones.
  const Ran ran = RunCommand({"select", "--json"});
  EXPECT_EQ(ran.status, 0);
  // Equality covers the whole document, so an added or renamed key has to be entered here too; the
  // order of keys is free. Each "value" is the figure as shown, not the exact one: 6.694, where
  // the working has 6,694427. A list item gives its index and name, and phases a value besides, 1
  // at index 0. Inputs hold the power and no current, because the load is set by power.
  EXPECT_EQ(Document(ran), nlohmann::json::parse(R"({
    "schema": 1, "tab": "select", "status": "ok",
    "inputs": {
      "material": {"index": 1, "name": "Медь", "text": "Медь", "unit": ""},
      "length": {"value": 100, "text": "100,00", "unit": "m"},
      "power": {"value": 1000, "text": "1000", "unit": "W"},
      "cos": {"value": 0.92, "text": "0,92", "unit": ""},
      "phases": {"value": 1, "index": 0, "name": "1 фаза", "text": "1 фаза", "unit": ""},
      "voltage": {"value": 220, "text": "220", "unit": "V"},
      "loss": {"value": 5, "text": "5", "unit": "%"},
      "temperature": {"value": 35, "text": "35", "unit": "°C"},
      "laying": {"index": 0, "name": "Открытая проводка", "text": "Открытая проводка", "unit": ""}
    },
    "results": {
      "section": {"value": 2.5, "text": "2,50", "unit": "mm²"},
      "lossVolts": {"value": 6.694, "text": "6,694", "unit": "V"},
      "lossPercent": {"value": 3.043, "text": "3,043", "unit": "%"},
      "wireResistance": {"value": 0.732, "text": "0,732", "unit": "Ω"},
      "loadVoltage": {"value": 213.306, "text": "213,306", "unit": "V"},
      "loadCurrent": {"value": 4.94071, "text": "4,94071", "unit": "A"},
      "loadPower": {"value": 1000, "text": "1000", "unit": "W"}
    },
    "message": null, "errors": []})"));
}

// After an error no result is given, not even those the defaults gave before
// it; the inputs are as given.
TEST(Json, AfterAnErrorEveryResultIsNull) {
  const Ran ran = RunCommand({"select", "--power", "abc", "--json"});
  EXPECT_EQ(ran.status, 1);
  // Compared whole, where the Exits cases search for a part: nothing may stand before or after the
  // reason.
  EXPECT_EQ(ran.err, "'abc' is not a valid floating point value.\n");
  const nlohmann::json document = Document(ran);
  EXPECT_EQ(document["status"], "error");
  EXPECT_EQ(document["errors"],
            nlohmann::json::array({"'abc' is not a valid floating point value."}));
  // The text is kept as typed and the value is null, so a reader can tell an unreadable input from
  // one that was not given; the unit stays.
  EXPECT_EQ(document["inputs"]["power"],
            nlohmann::json::parse(R"({"value": null, "text": "abc", "unit": "W"})"));
  // The keys must remain, as many as in a successful answer; without the count an empty object
  // would pass the loop below.
  EXPECT_EQ(document["results"].size(), 7u);
  for (const auto& [name, result] : document["results"].items())
    EXPECT_TRUE(result.is_null()) << name << ": " << result;
}

// A text that is not a number fails again each time a later value makes the
// handlers read it, as many times as values follow it; every output tells
// the cause once, and two causes apart.
TEST(Json, EachCauseOnceInEveryOutput) {
  // Two different bad texts, so that the messages differ and leaving out repeats cannot merge
  // them.
  const std::string power = "'4k' is not a valid floating point value.";
  const std::string length = "'abc' is not a valid floating point value.";
  // Three runs: one bad text alone, the same one followed by three values that make the handlers
  // read it again, and two bad texts. The last expects the length's error before the power's
  // although --power is typed first, so the order is not that of the command line.
  for (const auto& [args, errors] :
       {std::pair{std::vector<std::string>{"select", "--power", "4k"}, std::vector{power}},
        std::pair{std::vector<std::string>{"select", "--power", "4k", "--cos", "0.9", "--voltage",
                                           "230", "--loss", "4"},
                  std::vector{power}},
        std::pair{std::vector<std::string>{"select", "--power", "4k", "--length", "abc"},
                  std::vector{length, power}}}) {
    // Standard error must be these messages, a line each, in the same order as in the JSON.
    std::string said;
    for (const std::string& error : errors) said += error + "\n";
    // args stays as it is, because the same command is run again below without --json.
    std::vector<std::string> json = args;
    json.push_back("--json");
    const Ran ran = RunCommand(json);
    // The number of words tells which of the three runs failed: 3, 9 or 5.
    EXPECT_EQ(Document(ran)["errors"], nlohmann::json(errors)) << args.size();
    EXPECT_EQ(ran.err, said);
    // Without --json the table takes the document's place on standard output; what standard error
    // says must not depend on that.
    EXPECT_EQ(RunCommand(args).err, said);
  }
  // The second argument is the text given on standard input, which "--csv -" reads.
  const Ran row = RunCommand({"select", "--csv", "-"}, "power,cos,voltage,loss\n4k,0.9,230,4\n");
  // A schedule's row says it in Russian, by its column, the message beside.
  const std::string said =
      "Столбец «power»: «4k» — не число. Число пишется цифрами, дробная часть — после запятой "
      "или точки. (" +
      power + ")";
  // 4 and 35 are the loss from the row and the initial temperature. The nine commas after the
  // laying leave eight fields empty, section to message, and the error is the last. It is quoted
  // because its text contains commas.
  EXPECT_TRUE(row.out.ends_with(",4,35,Открытая проводка,,,,,,,,,\"" + said + "\"\n")) << row.out;
  EXPECT_EQ(row.err, "строка 2: " + said +
                         "\nитого строк: 1; рассчитано: 0; без результата: 0; с ошибкой: 1\n");
  // In JSON a schedule is still one document, and its errors hold the bare cause, without the
  // Russian wording that the row's own line adds.
  const Ran lines =
      RunCommand({"select", "--csv", "-", "--json"}, "power,cos,voltage,loss\n4k,0.9,230,4\n");
  EXPECT_EQ(Document(lines)["errors"], nlohmann::json({power}));
}

// The message an earlier entry left in the memo is not this run's when a
// later one ends in an error.
TEST(Json, AfterAnErrorNoMessage) {
  // The order matters: 100 W at the initial 12 V is over the 60,819 W limit and leaves a message
  // first; then the unreadable voltage ends the run. The error has to win, with status 1 and not
  // 3.
  const Ran ran = RunCommand({"dc", "--power", "100", "--voltage", "abc", "--json"});
  EXPECT_EQ(ran.status, 1);
  const nlohmann::json document = Document(ran);
  EXPECT_EQ(document["status"], "error");
  EXPECT_TRUE(document["message"].is_null()) << document["message"];
}

// Quotes and bytes that are not UTF-8 in a text still make valid JSON.
TEST(Json, OddTextsStayValidJson) {
  // The argument ends in a quotation mark, which has to be escaped inside the JSON string.
  // Document fails the test if the output does not parse, and the comparison then shows that the
  // mark came back unchanged.
  const Ran quoted = RunCommand({"select", "--cos", "0,9\"", "--json"});
  EXPECT_EQ(quoted.status, 1);
  EXPECT_EQ(Document(quoted)["errors"],
            nlohmann::json::array({"'0,9\"' is not a valid floating point value."}));
  // The byte FF cannot occur in UTF-8, so it cannot be written into JSON as it is.
  const Ran broken = RunCommand({"ac", "--length", "1\xFF", "--json"});
  EXPECT_EQ(broken.status, 1);
  // The bad byte turns into the replacement character U+FFFD, while the readable 1 before it
  // stays.
  EXPECT_EQ(At(Document(broken), "inputs.length.text"), "1\uFFFD");
}

// Each row fills its input columns with the values it used, the initial ones
// for empty cells, and a row that cannot be computed keeps them as given.
TEST(Schedule, EachRowOnAFreshFormBadRowsInTheirOwnLine) {
  // Each row tries one thing: empty cells, a quoted cell with a comma in it, a text that is no
  // number, a row shorter than the header, a line ended by CR LF, and a quote left open to the end
  // of the input. The good row after the bad ones shows that reading goes on.
  const Ran ran = RunCommand({"select", "--csv", "-"},
                             "id,material,power,phases,laying\n"
                             "start,,,,\n"
                             "\"group, 7-9\",0,10000,3,\"Гр. прокладка в коробах, 7-9 кабелей\"\n"
                             "bad,1,\"1,5x\",1,0\n"
                             "short,1\n"
                             "after,1,1000,1,0\r\n"
                             "\"open,1\n");
  // Rows in error make the status 2, although three others were computed.
  EXPECT_EQ(ran.status, 2);
  // Each bad row has one line here, with its line number and its id in «». The break inside the
  // unclosed cell is shown as a space, so that the report stays one line to a row. The totals must
  // add up: 3 computed + 0 without a result + 3 in error = 6.
  EXPECT_EQ(ran.err,
            "строка 4 «bad»: Столбец «power»: «1,5x» — не число. Число пишется цифрами, дробная "
            "часть — после запятой или точки. ('1,5x' is not a valid floating point value.)\n"
            "строка 5 «short»: В строке таблицы не столько полей, сколько столбцов в заголовке. (2 "
            "fields where the header has 5)\n"
            "строка 7 «open,1 »: Кавычки в строке таблицы расставлены неверно. (a quoted field is "
            "not closed)\n"
            "итого строк: 6; рассчитано: 3; без результата: 0; с ошибкой: 3\n");
  // "bad" reached the form, so its other inputs are filled in (index 1 became Медь, the empty
  // length 100,00) with the bad text kept. "short" never did, so its cells stand as read and the
  // rest is blank. The unclosed cell takes the remaining input into the first column, its line
  // break included. "group" moved the voltage to 380, yet the later rows have 220 again, as each
  // starts on a fresh form. No CR is left in the "after" row.
  EXPECT_EQ(
      ran.out,
      "id,material,length,power,current,cos,phases,voltage,loss,temperature,laying,section,"
      "lossVolts,lossPercent,wireResistance,loadVoltage,loadCurrent,loadPower,message,error\n"
      "start,Медь,\"100,00\",1000,,\"0,92\",1,220,5,35,Открытая проводка,\"2,50\",\"6,694\","
      "\"3,043\",\"0,732\",\"213,306\",\"4,94071\",1000,,\n"
      "\"group, 7-9\",Алюминий,\"100,00\",10000,,\"0,92\",3,380,5,35,\"Гр. прокладка в "
      "коробах, 7-9 кабелей\",\"6,00\",\"13,085\",\"3,443\",\"0,493\",\"366,915\",\"16,5146\","
      "10000,,\n"
      "bad,Медь,\"100,00\",\"1,5x\",,\"0,92\",1,220,5,35,Открытая проводка,,,,,,,,,\"Столбец "
      "«power»: «1,5x» — не число. Число пишется цифрами, дробная часть — после запятой или точки. "
      "('1,5x' is not a valid floating point value.)\"\n"
      "short,1,,,,,,,,,,,,,,,,,,\"В строке таблицы не столько полей, сколько столбцов в заголовке. "
      "(2 fields where the header has 5)\"\n"
      "after,Медь,\"100,00\",1000,,\"0,92\",1,220,5,35,Открытая проводка,\"2,50\",\"6,694\","
      "\"3,043\",\"0,732\",\"213,306\",\"4,94071\",1000,,\n"
      "\"open,1\n\",,,,,,,,,,,,,,,,,,,Кавычки в строке таблицы расставлены неверно. (a quoted "
      "field is not closed)\n");
}

// A quantity below zero refuses its row, which keeps its cells as given; a
// temperature below zero is one.
TEST(Schedule, ANegativeQuantityRefusesItsRow) {
  // The first row is the counterpart: −10 is a temperature and must compute, while the same sign
  // in front of a length or a current refuses the row.
  const Ran ran = RunCommand({"select", "--csv", "-"},
                             "id,length,current,temperature\n"
                             "cold,50,,-10\n"
                             "back,-50,,\n"
                             "load,50,-16,\n");
  EXPECT_EQ(ran.status, 2);
  // The wording in brackets names the option, the one before it the column. The totals show that
  // "cold" was computed and that a refused row does not stop those after it.
  EXPECT_EQ(ran.err,
            "строка 3 «back»: Столбец «length»: значение не может быть меньше нуля. (значение "
            "--length не может быть меньше нуля: -50)\n"
            "строка 4 «load»: Столбец «current»: значение не может быть меньше нуля. (значение "
            "--current не может быть меньше нуля: -16)\n"
            "итого строк: 3; рассчитано: 1; без результата: 0; с ошибкой: 2\n");
  // The other inputs stay blank instead of showing initial values, since the row was refused
  // before a form was filled. The error has no comma in it and so stands without quotes.
  EXPECT_NE(ran.out.find("\nback,,-50,,,,,,,,,,,,,,,,,Столбец «length»: значение не может быть "
                         "меньше нуля. (значение --length не может быть меньше нуля: -50)\n"),
            std::string::npos)
      << ran.out;
  // Checked up to the current alone: id, an empty material, the length 50, an empty power, then
  // −16 as given.
  EXPECT_NE(ran.out.find("\nload,,50,,-16,,,,,"), std::string::npos) << ran.out;
}

TEST(Schedule, AcRowsKeepTheirMessageAndPairRule) {
  // Two rows with different outcomes: 7000 W is over the 6599,657 W limit and ends in a message,
  // while a power and a current in one row break the same rule as the two options on a command
  // line.
  const Ran ran = RunCommand({"ac", "--csv", "-"},
                             "power,current\n"
                             "7000,\n"
                             "1,2\n");
  // The second row's error decides this; the message in the first is not an error.
  EXPECT_EQ(ran.status, 2);
  // Message and error are separate columns, and a row fills one of them at most here. The first
  // keeps its inputs and the load's own figures, 7000 / 220 / 0,92 = 34,58498 A, with the loss
  // columns empty; the second keeps nothing but its two cells.
  EXPECT_EQ(
      ran.out,
      "material,length,section,power,current,phases,voltage,cos,temperature,lossVolts,"
      "lossPercent,wireResistance,reactivePower,loadVoltage,loadCurrent,loadPower,message,"
      "error\n"
      "Медь,\"100,00\",\"0,50\",7000,,1,220,\"0,92\",35,,,,,,\"34,58498\",7000,\"Максимальная "
      "мощность в данном случае, с учётом сопротивления кабеля не может превышать 6599,657 "
      "Вт\",\n"
      ",,,1,2,,,,,,,,,,,,,\"Заданы величины, которые исключают друг друга: задайте одну из них. "
      "(the options --power and --current exclude each other)\"\n");
}

// A column that misses an input's name by a slip is no note to pass over:
// the input would be computed from its initial value unseen.
TEST(Schedule, MisspeltColumnWritesNothing) {
  // Two kinds of slip: swapped letters, and a capital where the name is written small. Case
  // therefore counts in a column's name, and the answer suggests the right one. "id" stands beside
  // both and is not complained about, as it resembles no input.
  for (const auto& [header, said] :
       {std::pair{"id,lenght", "столбец «lenght» таблице не известен; может быть, «length»?"},
        std::pair{"id,Power", "столбец «Power» таблице не известен; может быть, «power»?"}}) {
    const Ran ran = RunCommand({"select", "--csv", "-"}, std::string(header) + "\na,5\n");
    EXPECT_EQ(ran.status, 2);
    // The header is judged before a row is written, so a caller who redirects the output does not
    // get a half-made table.
    EXPECT_EQ(ran.out, "");
    EXPECT_NE(ran.err.find(said), std::string::npos) << ran.err;
  }
}

}  // namespace
}  // namespace poteri::cli
