// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/working.h"

#include <charconv>
#include <map>

#include "calc/quantities.h"
#include "calculation/notation.h"

namespace poteri {

namespace {

using Symbols = std::map<std::string, std::string, std::less<>>;

// The formula with each quantity's name replaced by its figure.
std::string PutFigures(std::string_view formula, const Symbols& symbols) {
  std::string out;
  // Walks the formula only, never the figures already put in, so a figure is not searched for
  // names again. Characters outside a name are copied one at a time.
  for (std::size_t i = 0; i < formula.size();) {
    const std::size_t length = NameLength(formula, i);
    if (length == 0) {
      out += formula[i++];
      continue;
    }
    const std::string_view name = formula.substr(i, length);
    const auto figure = symbols.find(name);
    // A name with no figure reported so far stays as it is written.
    out += figure == symbols.end() ? std::string(name) : figure->second;
    i += length;
  }
  return out;
}

// Turns the events of one run into its working, step by step.
class RunExplainer {
 public:
  RunExplainer(const Calculation& calculation, const ExplainedHandler& handler)
      : calculation_(calculation) {
    working_.handler = handler.name;
    working_.title = handler.title;
  }

  // Serves one call only: each way out moves working_ to the caller. The events are replayed in
  // the order reported, since a formula's figures come from the quantities before it.
  HandlerWorking Explain(const Recorder& recorder) {
    const Recorder::Run* run = recorder.LastRun(working_.handler);
    if (!run)
      return std::move(working_);
    // A stale run leaves ran false and gives no steps, so only the handler's name, its title and
    // the flag reach the caller.
    if (!recorder.IsCurrent(*run)) {
      working_.staleAfterError = true;
      return std::move(working_);
    }
    working_.ran = true;
    working_.completed = run->completed;
    for (const Recorder::Event& event : run->events) {
      switch (event.kind) {
        case Recorder::Event::Kind::Candidate:
          // Stopped stands until a verdict event replaces it, so a section whose run broke off
          // keeps it.
          working_.candidates.push_back({event.name, {}, {}, Verdict::Stopped});
          break;
        case Recorder::Event::Kind::Verdict:
          // A verdict belongs to the section taken up last, so a Candidate event must come before
          // it; back() has nothing to refer to otherwise.
          working_.candidates.back().verdict = event.verdict;
          break;
        case Recorder::Event::Kind::Quantity:
          Steps().push_back(MakeStep(event));
          break;
      }
    }
    return std::move(working_);
  }

 private:
  std::vector<WorkingStep>& Steps() {
    // Quantities reported before the first section belong to the run as a whole, later ones to the
    // latest section, even after its verdict.
    return working_.candidates.empty() ? working_.steps : working_.candidates.back().steps;
  }

  WorkingStep MakeStep(const Recorder::Event& event) {
    WorkingStep step;
    step.name = event.name;
    step.value = event.value;
    step.unit = event.unit;
    // Comes before symbols_ takes the new figure, so a quantity computed from its own earlier
    // value shows that one: with x at 5, a new x by the formula "x + 1" reads "5 + 1".
    Describe(event, step);
    const std::string figure = Figure(event.value);
    // A negative figure is bracketed to keep its sign apart from the operator before it: "a - b"
    // with b = -3 reads "2 - (-3)". The table current below takes its laying factor from here too,
    // so the factor has to be reported first.
    symbols_[event.name] = event.value < 0 ? "(" + figure + ")" : figure;
    // A section's current from the table, as the laying factor derates it.
    if (event.name == quantity::kTableCurrent && !working_.candidates.empty())
      working_.candidates.back().tableCurrent =
          figure + " · " + symbols_[std::string(quantity::kLayingFactor)];
    return step;
  }

  void Describe(const Recorder::Event& event, WorkingStep& step) const {
    switch (event.how) {
      case Origin::Kind::Formula:
        step.formula = event.text;
        step.figures = PutFigures(event.text, symbols_);
        break;
      case Origin::Kind::Field: {
        const FieldLabel* label = LabelOfField(event.field);
        if (label) {
          step.source = "поле «" + std::string(label->caption) + "»";
          // The label's unit replaces the one the event gave; where no label is found, the event's
          // unit stays and the source is empty.
          step.unit = label->unit;
        }
        break;
      }
      case Origin::Kind::Row:
        // Rows are counted from 1, as a reader of the table counts them.
        step.source =
            event.text + ", строка " + std::to_string(event.row + 1) + " «" + event.label + "»";
        break;
      case Origin::Kind::Cell:
        step.source = event.text + ", графа «" + event.column + "», строка «" + event.label + "»";
        break;
      case Origin::Kind::Item:
        step.source = event.text + " «" + event.label + "»";
        break;
      case Origin::Kind::Note:
        step.source = event.text;
        break;
    }
  }

  // The window's label of a field the handler read, found among its tab's.
  const FieldLabel* LabelOfField(const Field* field) const {
    // Fields are matched by address, so the recorder must have listened to this same calculation
    // and its form; a pointer into another form finds no label.
    for (Member member : calculation_.GetTab().fields) {
      if (&(calculation_.Form().*member) == field)
        return &LabelOf(member);
    }
    return nullptr;
  }

  const Calculation& calculation_;
  HandlerWorking working_;
  Symbols symbols_;
};

}  // namespace

const WorkingStep* FindStep(const std::vector<WorkingStep>& steps, std::string_view name) {
  // Where a name occurs more than once, the earliest step is returned.
  for (const WorkingStep& step : steps) {
    if (step.name == name)
      return &step;
  }
  return nullptr;
}

std::string Figure(long double value) {
  char buffer[64];
  // The general format turns to an exponent below 0.0001 and from seven digits before the point
  // upwards: 1234567 stays whole, while 12345678 becomes 1.234568e+07 and ends as "1,234568E+07".
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                 std::chars_format::general, 7)
                       .ptr;
  std::string text(buffer, end);
  // Down to a millionth a figure is written out, as the tables write their
  // reactances.
  if (text.ends_with("e-05") || text.ends_with("e-06")) {
    // Seven significant digits need six decimals beyond the place of the first: 5 + 6 = 11 for
    // e-05 and 6 + 6 = 12 for e-06. So 0.00005 is first written 0.00005000000, then loses its
    // trailing zeros.
    const int decimals = text.ends_with("e-05") ? 11 : 12;
    const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                     std::chars_format::fixed, decimals)
                           .ptr;
    text.assign(buffer, fixed);
    text.erase(text.find_last_not_of('0') + 1);
  }
  // Runs last, because the test for the exponent above looks for a small "e".
  for (char& c : text) {
    if (c == '.')
      c = ',';
    if (c == 'e')
      c = 'E';
  }
  return text;
}

std::string StepLine(const WorkingStep& step, std::string_view handler, Definitions* definitions) {
  std::string line = Flat(SymbolSpans(handler, step.name));
  if (definitions) {
    // Definitions tracks first uses, so lines sharing one object should be made in the order they
    // are read.
    if (const std::string_view meaning = definitions->FirstUse(handler, step.name);
        !meaning.empty())
      line += " (" + std::string(meaning) + ")";
  }
  line += " = ";
  if (!step.formula.empty())
    line += Flat(FormulaSpans(handler, step.formula)) + " = " + step.figures + " = ";
  line += Figure(step.value);
  if (!step.unit.empty())
    line += ' ' + step.unit;
  if (!step.source.empty())
    line += " — " + step.source;
  return line;
}

std::string_view VerdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::FailsLoss:
      return "не проходит по потерям напряжения";
    case Verdict::FailsCurrent:
      return "не проходит по допустимому току";
    case Verdict::Chosen:
      return "выбрано";
    case Verdict::Stopped:
      break;
  }
  return "расчёт остановлен";
}

std::string_view NotRunText(const HandlerWorking& run) {
  return run.staleAfterError ? "не выполнялся после ошибки" : "не выполнялся";
}

std::vector<HandlerWorking> Explain(const Calculation& calculation, const Recorder& recorder) {
  std::vector<HandlerWorking> working;
  for (const ExplainedHandler& handler : calculation.GetTab().handlers) {
    // A fresh explainer for each handler keeps the figures of one run out of another's formulas. A
    // handler that did not run still gets its entry, in the tab's order.
    working.push_back(RunExplainer(calculation, handler).Explain(recorder));
  }
  return working;
}

}  // namespace poteri
