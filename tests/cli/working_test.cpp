// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "calc/description.h"
#include "cli/explain.h"
#include "tests/support/row_name.h"

namespace poteri::cli {
namespace {

// What the working shows of each handler after a sequence of runs.
enum class Shown { Never, StaleAfterError, Completed, Failed };

// A run's beginning ("+A"), its end ("-"), or its end by an error ("!").
struct RecorderCase {
  std::string name;
  std::vector<std::string> script;
  std::map<std::string, Shown> shown;
};

class RecorderTest : public testing::TestWithParam<RecorderCase> {};

Shown ShownOf(const Recorder& recorder, const std::string& handler) {
  const Recorder::Run* run = recorder.LastRun(handler);
  if (!run)
    return Shown::Never;
  if (!recorder.IsCurrent(*run))
    return Shown::StaleAfterError;
  return run->completed ? Shown::Completed : Shown::Failed;
}

// Only what ran in the latest recalculation is shown, with the error where it
// happened; a handler the failed recalculation never reached keeps no figures.
TEST_P(RecorderTest, ShowsOnlyTheLatestRecalculation) {
  Recorder recorder;
  for (const std::string& step : GetParam().script) {
    if (step[0] == '+') {
      recorder.Begin(step.substr(1));
    } else {
      recorder.End(step == "-");
    }
  }
  for (const auto& [handler, shown] : GetParam().shown)
    EXPECT_EQ(ShownOf(recorder, handler), shown) << handler;
}

using enum Shown;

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

struct TabCase {
  std::string name;
  std::string tab;
  Values values;
};

class WorkingTest : public testing::TestWithParam<TabCase> {
 protected:
  std::vector<HandlerWorking> Working() {
    const Calculation calculation(*FindTab(GetParam().tab), GetParam().values, &recorder_);
    EXPECT_EQ(calculation.Errors().size(), 0u);
    return Explain(calculation, recorder_);
  }

 private:
  Recorder recorder_;
};

bool IsLatin(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool HasLatinLetter(const std::string& text) {
  return std::find_if(text.begin(), text.end(), IsLatin) != text.end();
}

// Four Latin letters in a row: a name of the code such as a field's or a
// table's, where a caption has at most "cosφ".
bool HasLatinWord(const std::string& text) {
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
    EXPECT_NE(step.formula.empty(), step.source.empty()) << line;
    EXPECT_FALSE(HasLatinLetter(step.figures)) << line;
    EXPECT_FALSE(HasLatinWord(step.source)) << line;
  }
}

TEST_P(WorkingTest, EveryQuantityHasItsFormulaOrSource) {
  for (const HandlerWorking& run : Working()) {
    EXPECT_TRUE(run.ran && run.completed) << run.handler;
    EXPECT_FALSE(HasLatinWord(run.title)) << run.handler;
    ExpectExplained(run.steps, run.title);
    for (const CandidateWorking& candidate : run.candidates)
      ExpectExplained(candidate.steps, run.title + ", " + candidate.section);
  }
}

// The selection's verdicts as it gives them: every section before the chosen
// one refused, the chosen one last.
TEST_P(WorkingTest, SelectionGivesAVerdictOnEverySection) {
  for (const HandlerWorking& run : Working()) {
    if (run.candidates.empty())
      continue;
    for (std::size_t i = 0; i + 1 < run.candidates.size(); ++i) {
      EXPECT_TRUE(run.candidates[i].verdict == Verdict::FailsLoss ||
                  run.candidates[i].verdict == Verdict::FailsCurrent)
          << run.candidates[i].section;
    }
    EXPECT_EQ(run.candidates.back().verdict, Verdict::Chosen);
  }
}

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

}  // namespace
}  // namespace poteri::cli
