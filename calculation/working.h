// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calculation/calculation.h"
#include "calculation/notation.h"
#include "calculation/recorder.h"

namespace poteri {

// One quantity of a handler's run, with what it was obtained from.
struct WorkingStep {
  std::string name;
  long double value = 0;
  std::string unit;
  std::string formula;  // empty for a value read or taken as a constant
  std::string figures;  // the formula with the run's figures put in
  std::string source;   // where a value that was not computed came from
};

// One section the selection tried, as far as the handler took it: what became
// of it, Stopped when its run ended before a verdict.
struct CandidateWorking {
  std::string section;
  std::vector<WorkingStep> steps;
  std::string tableCurrent;  // the table's current and the laying factor
  Verdict verdict = Verdict::Stopped;
};

// The last run of one handler.
struct HandlerWorking {
  std::string handler;
  std::string title;
  bool ran = false;
  // It ran, but a later recalculation was cut short by an error before it
  // ran again: its figures are not the form's.
  bool staleAfterError = false;
  bool completed = false;
  std::vector<WorkingStep> steps;
  std::vector<CandidateWorking> candidates;
};

// The working behind the form's figures, from what its handlers reported.
std::vector<HandlerWorking> Explain(const Calculation& calculation, const Recorder& recorder);

// The step of the given name, or null.
const WorkingStep* FindStep(const std::vector<WorkingStep>& steps, std::string_view name);
// The step as the working's text gives it, without its indent, under the
// symbol an engineer writes; given definitions, with what the symbol stands
// for where it is first used.
std::string StepLine(const WorkingStep& step, std::string_view handler = {},
                     Definitions* definitions = nullptr);
// What became of a section the selection tried, in the words of the working.
std::string_view VerdictText(Verdict verdict);
// Why a handler's step shows no working.
std::string_view NotRunText(const HandlerWorking& run);
// A figure of the working: seven significant digits and a decimal comma.
std::string Figure(long double value);

}  // namespace poteri
