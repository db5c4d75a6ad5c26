// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/working.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "calc/tabs.h"
#include "tests/support/row_name.h"

namespace poteri {
namespace {

// What the working shows of each handler after a sequence of runs.
enum class Shown { Never, StaleAfterError, Completed, Failed };

// A run's beginning ("+A"), its end ("-"), or its end by an error ("!").
struct RecorderCase {
  std::string name;
  // Steps in order, nested like brackets: "+A", "+B", "-", "!" begins A, begins B inside it, ends
  // B normally and ends A by an error. An end names no handler, since it closes the innermost run
  // still open.
  std::vector<std::string> script;
  // Handlers left out of this map are not compared, so a row lists each one whose state matters,
  // with Never for one that must have no run at all.
  std::map<std::string, Shown> shown;
  // GoogleTest finds this by argument-dependent lookup and prints a failing row by its name.
  friend void PrintTo(const RecorderCase& row, std::ostream* out) { *out << row.name; }
};

class RecorderTest : public testing::TestWithParam<RecorderCase> {};

// Turns the recorder's answers into one state. The order of the checks matters: a missing run is
// ruled out before it is dereferenced, and currency is asked before completion.
Shown ShownOf(const Recorder& recorder, const std::string& handler) {
  const Recorder::Run* run = recorder.LastRun(handler);
  if (!run)
    return Shown::Never;
  // A run that completed before a later recalculation failed still has its completed flag set.
  // Asked in the other order, it would be reported as Completed instead of StaleAfterError.
  if (!recorder.IsCurrent(*run))
    return Shown::StaleAfterError;
  return run->completed ? Shown::Completed : Shown::Failed;
}

// Only what ran in the latest recalculation is shown, with the error where it
// happened; a handler the failed recalculation never reached keeps no figures.
TEST_P(RecorderTest, ShowsOnlyTheLatestRecalculation) {
  // One recorder lives through the whole script, because the states under test depend on what
  // earlier recalculations left in it.
  Recorder recorder;
  for (const std::string& step : GetParam().script) {
    if (step[0] == '+') {
      recorder.Begin(step.substr(1));
    } else {
      // Whatever does not start with "+" is an end, and just the exact text "-" counts as a
      // completed one; "!" therefore passes false.
      recorder.End(step == "-");
    }
  }
  // The states are read once, after the last step; what the recorder would say halfway through the
  // script is not checked.
  for (const auto& [handler, shown] : GetParam().shown)
    EXPECT_EQ(ShownOf(recorder, handler), shown) << handler;
}

using enum Shown;

// A recalculation here is an outermost run with those nested in it. In the first row the last one
// runs A alone, yet B and C stay Completed, for without an error nothing goes stale. In
// NestedFailureWhileTheOuterGoesOn the second one runs A and B: "!" fails B, "-" completes A, and
// C, which ran just in the first, is stale. In the last row B is recalculated after A's failure,
// and A still shows as Failed.
const RecorderCase kRecorderCases[] = {
    {"NoErrorKeepsEveryLastRun",
     {"+A", "+B", "-", "-", "+C", "-", "+A", "-"},
     {{"A", Completed}, {"B", Completed}, {"C", Completed}, {"D", Never}}},
    {"ErrorInTheFirstHandlerLeavesTheLaterOnesStale",
     {"+A", "+B", "-", "-", "+A", "!"},
     {{"A", Failed}, {"B", StaleAfterError}}},
    {"ErrorInANestedHandlerFailsTheOuterOne",
     {"+A", "+B", "-", "-", "+C", "-", "+A", "+B", "!", "!"},
     {{"A", Failed}, {"B", Failed}, {"C", StaleAfterError}}},
    {"NestedFailureWhileTheOuterGoesOn",
     {"+A", "+B", "-", "+C", "-", "-", "+A", "+B", "!", "-"},
     {{"A", Completed}, {"B", Failed}, {"C", StaleAfterError}}},
    {"OuterFailsAfterItsNestedRunCompleted",
     {"+A", "+B", "-", "+C", "-", "-", "+A", "+B", "-", "!"},
     {{"A", Failed}, {"B", Completed}, {"C", StaleAfterError}}},
    {"ErrorThenACorrectInputThatRecalculatesAll",
     {"+A", "+B", "-", "-", "+A", "!", "+A", "+B", "-", "-"},
     {{"A", Completed}, {"B", Completed}}},
    {"ErrorThenARecalculationOfPartOnly",
     {"+A", "+B", "-", "-", "+C", "-", "+A", "!", "+B", "-"},
     {{"A", Failed}, {"B", Completed}, {"C", StaleAfterError}}},
};

INSTANTIATE_TEST_SUITE_P(Runs, RecorderTest, testing::ValuesIn(kRecorderCases),
                         RowName<RecorderCase>);

// One set of inputs for a tab. The rows serve both the checks of formulas and figures and the
// gathering of the working's words.
struct TabCase {
  std::string name;
  std::string tab;
  // Option texts by option name, as the user would give them; an option left out keeps the tab's
  // initial value, so {} runs the tab as it opens.
  Values values;
  friend void PrintTo(const TabCase& tab, std::ostream* out) { *out << tab.name; }
};

class WorkingTest : public testing::TestWithParam<TabCase> {
 protected:
  // Runs the row's calculation with the recorder attached and returns its working by value, so the
  // result outlives the local calculation. Explain needs both objects, hence the call before the
  // calculation goes out of scope. An error would cut the working short, so the rows must give
  // inputs that calculate without one.
  std::vector<HandlerWorking> Working() {
    const Calculation calculation(*FindTab(GetParam().tab), GetParam().values, &recorder_);
    EXPECT_EQ(calculation.Errors().size(), 0u);
    return Explain(calculation, recorder_);
  }

 private:
  // GoogleTest builds a new fixture for each test, so the recorder starts empty there. A second
  // call of Working() within one test would go on recording into the same one.
  Recorder recorder_;
};

// Compares bytes, not characters. In UTF-8 the bytes of Cyrillic and Greek letters and of signs
// such as "·" lie at 0x80 and above, outside both ranges, so a Cyrillic "А" is not taken for a
// Latin "A".
bool IsLatin(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool HasLatinLetter(const std::string& text) {
  return std::find_if(text.begin(), text.end(), IsLatin) != text.end();
}

// Four Latin letters in a row: a name of the code such as a field's or a
// table's, where a caption has at most "cosφ".
bool HasLatinWord(const std::string& text) {
  // Length of the current unbroken stretch of Latin letters. "cosφ" reaches 3 and is reset by the
  // first byte of "φ"; "KPonij" reaches 4 at "n" and is reported.
  int run = 0;
  for (char c : text) {
    run = IsLatin(c) ? run + 1 : 0;
    if (run == 4)
      return true;
  }
  return false;
}

// Every quantity a handler stores says how it was obtained, and every name in
// a formula is a quantity the handler stored before it, so the formula with
// its figures put in names nothing. A source is the window's caption or a
// Russian name, never an identifier of the code.
void ExpectExplained(const std::vector<WorkingStep>& steps, const std::string& where) {
  for (const WorkingStep& step : steps) {
    const std::string line = where + ": " + StepLine(step);
    // Both sides are booleans, so this demands exactly one of the two: a step with neither is
    // unexplained, and one with both would give two origins for the same quantity.
    EXPECT_NE(step.formula.empty(), step.source.empty()) << line;
    // A Latin letter here means that a name was left in the formula without its figure, as "P /
    // 220" would be instead of "1000 / 220".
    EXPECT_FALSE(HasLatinLetter(step.figures)) << line;
    EXPECT_FALSE(HasLatinWord(step.source)) << line;
  }
}

TEST_P(WorkingTest, EveryQuantityHasItsFormulaOrSource) {
  for (const HandlerWorking& run : Working()) {
    // Completion is demanded of every run Explain returns, since steps of a run that broke off
    // would pass the checks below while later ones were absent.
    EXPECT_TRUE(run.ran && run.completed) << run.handler;
    EXPECT_FALSE(HasLatinWord(run.title)) << run.handler;
    ExpectExplained(run.steps, run.title);
    // A selection keeps the steps for each section it tried under its candidates, apart from the
    // handler's own steps, so both lists have to be walked.
    for (const CandidateWorking& candidate : run.candidates)
      ExpectExplained(candidate.steps, run.title + ", " + candidate.section);
  }
}

// Reads a formula with its figures put in, as the working writes it: figures
// with a decimal comma, "·", "/", "+", "−", "√" before a figure or a
// bracket, and π.
class FiguresReader {
 public:
  // Keeps a view and not a copy: the text must outlive the reader. The reading is by recursive
  // descent, Sum over Product over Factor, which gives the operators their usual precedence.
  explicit FiguresReader(std::string_view text) : text_(text) {}

  // Meant for one call per reader, as the position is not rewound. Text left over after a full sum
  // is a failure, otherwise "2 3" would quietly pass as 2.
  double Value() {
    const double value = Sum();
    Skip();
    if (at_ != text_.size())
      ADD_FAILURE() << "unread: " << text_.substr(at_);
    return value;
  }

 private:
  // Adds and subtracts from left to right, so "10 − 2 − 3" gives 5. The minus looked for is the
  // sign "−", not the ASCII hyphen, which Number takes as part of a figure.
  double Sum() {
    double value = Product();
    for (;;) {
      if (Take("+")) {
        value += Product();
      } else if (Take("−")) {
        value -= Product();
      } else {
        return value;
      }
    }
  }
  // Multiplies and divides from left to right, as the formulas are written: "1000 / 220 / 0,92" is
  // (1000 / 220) / 0,92 = 4,94071, and "U · U / k / R" divides by both k and R.
  double Product() {
    double value = Factor();
    for (;;) {
      if (Take("·")) {
        value *= Factor();
      } else if (Take("/")) {
        value /= Factor();
      } else {
        return value;
      }
    }
  }
  // A root takes just the next factor: "√3 · 2" is 3,464, not √6 = 2,449. With a bracket it takes
  // the whole of it: "√(1 − 0,92 · 0,92)" = √0,1536 = 0,3919.
  double Factor() {
    if (Take("√"))
      return std::sqrt(Factor());
    if (Take("π"))
      return std::numbers::pi;
    if (Take("(")) {
      const double value = Sum();
      // A missing bracket is recorded as a failure and the reading goes on with the value so far,
      // so the test still reaches its remaining steps.
      if (!Take(")"))
        ADD_FAILURE() << "no closing bracket in " << text_;
      return value;
    }
    return Number();
  }
  // Collects digits, commas, "E" and "-" as one figure, so an exponent stays with its number:
  // "1,5E-3" becomes "1.5E-3", which is 0,0015.
  double Number() {
    Skip();
    std::string number;
    while (at_ < text_.size() &&
           std::string_view("0123456789,E-").find(text_[at_]) != std::string_view::npos) {
      // std::stod reads a point in the "C" locale; given "4,94" it would stop at the comma and
      // return 4.
      number += text_[at_] == ',' ? '.' : text_[at_];
      ++at_;
    }
    if (number.empty()) {
      ADD_FAILURE() << "no figure at " << text_.substr(at_);
      // Moving to the end lets the callers find no further operator and return. The early return
      // also keeps std::stod from an empty text, on which it throws.
      at_ = text_.size();
      return 0;
    }
    return std::stod(number);
  }
  // Consumes the token if it comes next after spaces, otherwise leaves it for the caller to try
  // another. Tokens such as "√" and "·" take several bytes in UTF-8, so the position moves by the
  // token's byte length.
  bool Take(std::string_view token) {
    Skip();
    if (!text_.substr(at_).starts_with(token))
      return false;
    at_ += token.size();
    return true;
  }
  void Skip() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }

  std::string_view text_;
  // Byte offset of the next unread character. It never passes the end of the text, which substr
  // requires; at the end itself substr gives an empty view.
  std::size_t at_ = 0;
};

void ExpectFiguresGiveTheValue(const std::vector<WorkingStep>& steps, const std::string& where) {
  for (const WorkingStep& step : steps) {
    // A quantity taken from a field or a table has a source and no formula, so there is nothing to
    // evaluate.
    if (step.formula.empty())
      continue;
    // The allowed difference is relative for values above 1 in magnitude and a flat 1e-5 below
    // that: about 0,032 for 3238,4, but 0,00001 for 0,028. It leaves room for the rounding of the
    // printed figures, which adds up over a formula.
    const double value = static_cast<double>(step.value);
    // The figures have seven significant digits.
    EXPECT_NEAR(FiguresReader(step.figures).Value(), value, 1e-5 * std::max(std::abs(value), 1.0))
        << where << ": " << StepLine(step);
  }
}

// Each formula the working shows, evaluated with the figures it shows, gives
// the value the handler stored: the text says what the code computed.
TEST_P(WorkingTest, EveryFormulaGivesItsValue) {
  for (const HandlerWorking& run : Working()) {
    ExpectFiguresGiveTheValue(run.steps, run.title);
    for (const CandidateWorking& candidate : run.candidates)
      ExpectFiguresGiveTheValue(candidate.steps, run.title + ", " + candidate.section);
  }
}

// The selection's verdicts as it gives them: every section before the chosen
// one refused, the chosen one last.
TEST_P(WorkingTest, SelectionGivesAVerdictOnEverySection) {
  for (const HandlerWorking& run : Working()) {
    // Handlers that try no sections have no verdicts. Skipping them also makes back() below valid,
    // as it needs a candidate to return.
    if (run.candidates.empty())
      continue;
    // Stops before the last candidate, whose verdict is checked separately; a selection that takes
    // the first section it tries skips the loop.
    for (std::size_t i = 0; i + 1 < run.candidates.size(); ++i) {
      EXPECT_TRUE(run.candidates[i].verdict == Verdict::FailsLoss ||
                  run.candidates[i].verdict == Verdict::FailsCurrent)
          << run.candidates[i].section;
    }
    // This requires a section to be found, so a row whose load no section can carry does not
    // belong in the table.
    EXPECT_EQ(run.candidates.back().verdict, Verdict::Chosen);
  }
}

// The rows take the branches that change a formula: what the load is given by, one or three
// phases, section or diameter. The grouped row draws 10000 / (380 · 0,92 · √3) ≈ 16,5 A, as three
// phases preset 380 V. List items count from 0, so laying "8" is row 9 in the working's words. A
// new row, or a changed input, can bring in words that kWordsCases must then list too.
const TabCase kTabCases[] = {
    {"DcBySectionAndPower", "dc", {}},
    {"DcByDiameterAndCurrent", "dc", {{"diameter", "1.2"}, {"current", "2"}}},
    {"DcByResistance", "dc", {{"resistance", "5"}}},
    {"AcByPowerOnePhase", "ac", {}},
    {"AcByCurrentThreePhases", "ac", {{"current", "10"}, {"phases", "3"}}},
    {"AcByPowerThreePhases", "ac", {{"phases", "3"}}},
    {"AcByCurrentOnePhase", "ac", {{"current", "3"}}},
    {"SelectionByPowerOnePhase", "select", {}},
    {"SelectionRefusingOnCurrent", "select", {{"current", "30"}, {"length", "10"}}},
    {"SelectionGroupedThreePhases",
     "select",
     {{"material", "0"}, {"power", "10000"}, {"phases", "3"}, {"laying", "8"}}},
};

INSTANTIATE_TEST_SUITE_P(Tabs, WorkingTest, testing::ValuesIn(kTabCases), RowName<TabCase>);

// The working's words: each step's name, unit and formula or source, and each
// handler's title, gathered over the runs above of each tab. The window, the
// command line's explanation and the sheet print these, so a changed unit,
// formula or source shows here; the figures are checked above.
std::string Words(const WorkingStep& step) {
  // Leaves out each part that is empty, with its punctuation: "I [А] = P / U" has no source, "k —
  // два провода линии" neither unit nor formula. The figures are left out so that a line does not
  // change with the inputs. The brackets are needed, as "+" binds tighter than "?:".
  return step.name + (step.unit.empty() ? "" : " [" + step.unit + "]") +
         (step.formula.empty() ? "" : " = " + step.formula) +
         (step.source.empty() ? "" : " — " + step.source);
}

std::set<std::string> WorkingWords(const std::string& tab) {
  // A set, because the same line comes back from many candidates and rows and has to be listed
  // once.
  std::set<std::string> words;
  for (const TabCase& row : kTabCases) {
    if (row.tab != tab)
      continue;
    // A new recorder for each row keeps one row's runs out of the next one's working. Declared
    // before the calculation that holds its address, it is also destroyed after it.
    Recorder recorder;
    const Calculation calculation(*FindTab(tab), row.values, &recorder);
    for (const HandlerWorking& run : Explain(calculation, recorder)) {
      words.insert(run.title);
      for (const WorkingStep& step : run.steps) words.insert(Words(step));
      for (const CandidateWorking& candidate : run.candidates)
        for (const WorkingStep& step : candidate.steps) words.insert(Words(step));
    }
  }
  return words;
}

struct WordsCase {
  std::string name;
  std::string tab;
  std::set<std::string> words;
  friend void PrintTo(const WordsCase& row, std::ostream* out) { *out << row.name; }
};

class WorkingWordsTest : public testing::TestWithParam<WordsCase> {};

TEST_P(WorkingWordsTest, AreTheProgramsOwn) {
  // The sets are compared in both directions line by line, so a failure names the lines that
  // differ instead of printing two long sets. A changed unit shows up twice: the new line as
  // unexpected and the old one as missing.
  const std::set<std::string> words = WorkingWords(GetParam().tab);
  for (const std::string& line : words)
    EXPECT_TRUE(GetParam().words.contains(line)) << "unexpected: " << line;
  for (const std::string& line : GetParam().words)
    EXPECT_TRUE(words.contains(line)) << "missing: " << line;
}

// Each list is the union over the tab's rows in kTabCases, so alternatives stand side by side. For
// "select", "P = I · U · Cos" has no variant with √3, since no row there gives a current with
// three phases. The copper line for «4,00» comes from the row with 30 A, as the default row stops
// at 2,50. Long entries are adjacent literals joined into one, so a comma dropped between two
// entries would merge them.
const WordsCase kWordsCases[] = {
    {"DirectCurrent",
     "dc",
     {
         "D [мм] = √(S / π) · 2",
         "D [мм] — поле «Диаметр»",
         "Delta [В] = k · R · P / U",
         "I [А] = P / U",
         "I [А] = U / (R + Rp)",
         "I [А] — поле «Сила тока»",
         "L [м] — поле «Длина кабеля»",
         "P [Вт] = I · U",
         "P [Вт] = U · U / (R + Rp)",
         "P [Вт] — поле «Мощность нагрузки»",
         "PDelta [%] = 100 · Delta / U",
         "POgr [Вт] = U · U / k / R",
         "R [Ом] = R0 · L / S · ((T − 20) · tks + 1)",
         "R [Ом] = U / I − Rp",
         "R [Ом] = U · U / P − Rp",
         "R [Ом] — поле «Сопротивление нагрузки»",
         "R0 [Ом·мм²/м] — таблица удельных сопротивлений, строка 1 «Алюминий»",
         "Rp [Ом] = 2 · R0 · l / S · ((T − 20) · tks + 1)",
         "S [мм²] = D · D · π / 4",
         "S [мм²] — поле «Сечение кабеля»",
         "T [°С] — поле «Температура»",
         "U [В] — поле «Напряжение»",
         "UN [В] = U − Delta",
         "k — два провода линии",
         "l [м] — поле «Длина кабеля»",
         "tks [1/°С] — таблица удельных сопротивлений, строка 1 «Алюминий»",
         "Нагрузка",
         "Потери напряжения",
         "Сечение и диаметр",
     }},
    {"AlternatingCurrent",
     "ac",
     {
         "Cos — поле «Коэффициент мощности (cosφ)»",
         "Delta [В] = (R · P + X · Q) · k / U",
         "I [А] = P / U / Cos",
         "I [А] = P / U / Cos / √3",
         "I [А] — поле «Сила тока»",
         "L [м] — поле «Длина кабеля»",
         "P [Вт] = I · U · Cos",
         "P [Вт] = I · U · Cos · √3",
         "P [Вт] — поле «Мощность нагрузки»",
         "PDelta [%] = 100 · Delta / U",
         "POgr [Вт] = (U · U / k − X · Q) / R",
         "Q [ВАр] = Sin · U · I",
         "Q [ВАр] = √3 · Sin · U · I",
         "R [Ом] = R0 · L / S · ((T − 20) · tks + 1)",
         "R0 [Ом·мм²/м] — материал «Медь»",
         "S [мм²] — поле «Сечение кабеля»",
         "Sin = √(1 − Cos · Cos)",
         "T [°С] — поле «Температура»",
         "U [В] — поле «Напряжение»",
         "UN [В] = U − Delta",
         "X [Ом] = x · L",
         "k — два провода линии",
         "k — три фазы: один провод при линейном напряжении",
         "tks [1/°С] — материал «Медь»",
         "x [Ом/м] — таблица сечений и индуктивных сопротивлений, строка 1 «0,50»",
         "Нагрузка",
         "Потери напряжения",
     }},
    {"Selection",
     "select",
     {
         "Cos — поле «Коэффициент мощности (cosφ)»",
         "DP [%] — поле «Допустимые потери напряжения»",
         "Delta [В] = (R · P + X · Q) · k / U",
         "I [А] = P / U / Cos",
         "I [А] = P / U / Cos / √3",
         "I [А] — поле «Сила тока»",
         "Iдоп [А] = Iтабл · KPonij",
         "Iтабл [А] — ПУЭ, табл. 1.3.4 «Допустимый длительный ток для проводов и шнуров с "
         "резиновой и поливинилхлоридной изоляцией с медными жилами», графа «открыто», строка "
         "«0,50»",
         "Iтабл [А] — ПУЭ, табл. 1.3.4 «Допустимый длительный ток для проводов и шнуров с "
         "резиновой и поливинилхлоридной изоляцией с медными жилами», графа «открыто», строка "
         "«0,75»",
         "Iтабл [А] — ПУЭ, табл. 1.3.4 «Допустимый длительный ток для проводов и шнуров с "
         "резиновой и поливинилхлоридной изоляцией с медными жилами», графа «открыто», строка "
         "«1,00»",
         "Iтабл [А] — ПУЭ, табл. 1.3.4 «Допустимый длительный ток для проводов и шнуров с "
         "резиновой и поливинилхлоридной изоляцией с медными жилами», графа «открыто», строка "
         "«1,50»",
         "Iтабл [А] — ПУЭ, табл. 1.3.4 «Допустимый длительный ток для проводов и шнуров с "
         "резиновой и поливинилхлоридной изоляцией с медными жилами», графа «открыто», строка "
         "«2,50»",
         "Iтабл [А] — ПУЭ, табл. 1.3.4 «Допустимый длительный ток для проводов и шнуров с "
         "резиновой и поливинилхлоридной изоляцией с медными жилами», графа «открыто», строка "
         "«4,00»",
         "Iтабл [А] — ПУЭ, табл. 1.3.5 «Допустимый длительный ток для проводов с резиновой и "
         "поливинилхлоридной изоляцией с алюминиевыми жилами», графа «открыто», строка «0,50»",
         "Iтабл [А] — ПУЭ, табл. 1.3.5 «Допустимый длительный ток для проводов с резиновой и "
         "поливинилхлоридной изоляцией с алюминиевыми жилами», графа «открыто», строка «0,75»",
         "Iтабл [А] — ПУЭ, табл. 1.3.5 «Допустимый длительный ток для проводов с резиновой и "
         "поливинилхлоридной изоляцией с алюминиевыми жилами», графа «открыто», строка «1,00»",
         "Iтабл [А] — ПУЭ, табл. 1.3.5 «Допустимый длительный ток для проводов с резиновой и "
         "поливинилхлоридной изоляцией с алюминиевыми жилами», графа «открыто», строка «1,50»",
         "Iтабл [А] — ПУЭ, табл. 1.3.5 «Допустимый длительный ток для проводов с резиновой и "
         "поливинилхлоридной изоляцией с алюминиевыми жилами», графа «открыто», строка «2,50»",
         "Iтабл [А] — ПУЭ, табл. 1.3.5 «Допустимый длительный ток для проводов с резиновой и "
         "поливинилхлоридной изоляцией с алюминиевыми жилами», графа «открыто», строка «4,00»",
         "Iтабл [А] — ПУЭ, табл. 1.3.5 «Допустимый длительный ток для проводов с резиновой и "
         "поливинилхлоридной изоляцией с алюминиевыми жилами», графа «открыто», строка «6,00»",
         "KPonij — таблица способов прокладки, строка 1 «Открытая проводка»",
         "KPonij — таблица способов прокладки, строка 9 «Гр. прокладка в коробах, 7-9 кабелей»",
         "L [м] — поле «Длина кабеля»",
         "P [Вт] = I · U · Cos",
         "P [Вт] — поле «Мощность нагрузки»",
         "PDelta [%] = 100 · Delta / U",
         "Q [ВАр] = Sin · U · I",
         "Q [ВАр] = √3 · Sin · U · I",
         "R [Ом] = R0 · L / S · ((T − 20) · tks + 1)",
         "R0 [Ом·мм²/м] — материал «Алюминий»",
         "R0 [Ом·мм²/м] — материал «Медь»",
         "S [мм²] — таблица сечений и индуктивных сопротивлений, строка 1 «0,50»",
         "S [мм²] — таблица сечений и индуктивных сопротивлений, строка 2 «0,75»",
         "S [мм²] — таблица сечений и индуктивных сопротивлений, строка 3 «1,00»",
         "S [мм²] — таблица сечений и индуктивных сопротивлений, строка 4 «1,50»",
         "S [мм²] — таблица сечений и индуктивных сопротивлений, строка 5 «2,50»",
         "S [мм²] — таблица сечений и индуктивных сопротивлений, строка 6 «4,00»",
         "S [мм²] — таблица сечений и индуктивных сопротивлений, строка 7 «6,00»",
         "Sin = √(1 − Cos · Cos)",
         "T [°С] — поле «Температура»",
         "U [В] — поле «Напряжение»",
         "UN [В] = U − Delta",
         "X [Ом] = x · L",
         "k — два провода линии",
         "k — три фазы: один провод при линейном напряжении",
         "tks [1/°С] — материал «Алюминий»",
         "tks [1/°С] — материал «Медь»",
         "x [Ом/м] — таблица сечений и индуктивных сопротивлений, строка 1 «0,50»",
         "x [Ом/м] — таблица сечений и индуктивных сопротивлений, строка 2 «0,75»",
         "x [Ом/м] — таблица сечений и индуктивных сопротивлений, строка 3 «1,00»",
         "x [Ом/м] — таблица сечений и индуктивных сопротивлений, строка 4 «1,50»",
         "x [Ом/м] — таблица сечений и индуктивных сопротивлений, строка 5 «2,50»",
         "x [Ом/м] — таблица сечений и индуктивных сопротивлений, строка 6 «4,00»",
         "x [Ом/м] — таблица сечений и индуктивных сопротивлений, строка 7 «6,00»",
         "Нагрузка",
         "Подбор сечения",
     }},
};

// The prefix is the same as for WorkingTest, but the full test names still differ, because
// GoogleTest puts the suite's name after it.
INSTANTIATE_TEST_SUITE_P(Tabs, WorkingWordsTest, testing::ValuesIn(kWordsCases),
                         RowName<WordsCase>);

}  // namespace
}  // namespace poteri
