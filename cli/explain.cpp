// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/explain.h"

#include <charconv>
#include <map>

#include "calc/ac/ac_tables.h"
#include "calc/dc/udel_sopr.h"
#include "calc/selection/pue.h"
#include "cli/formulas.h"

namespace poteri::cli {

namespace {

using Symbols = std::map<std::string, std::string, std::less<>>;

// A figure as the window's result fields show it, with k decimals.
std::string Rounded(long double value, int k) {
  // WriteNumber may refuse a value by throwing FormError; the working still has to show something,
  // so the general form is used instead.
  try {
    return WriteNumber(Real(Ext(value)), k);
  } catch (const FormError&) {
    return Figure(value);
  }
}

// Only ASCII letters count, so the UTF-8 bytes of signs such as √, · and π are never taken for
// part of a name.
bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsNamePart(char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9');
}

// The formula with each quantity's name replaced by its figure.
std::string PutFigures(std::string_view formula, const Symbols& symbols) {
  std::string out;
  for (std::size_t i = 0; i < formula.size();) {
    if (!IsNameStart(formula[i])) {
      out += formula[i++];
      continue;
    }
    std::size_t end = i;
    while (end < formula.size() && IsNamePart(formula[end])) ++end;
    // The whole name is taken before the lookup, so Rp is not read as R followed by p. With P at
    // 1000 and U at 220, "P / U" becomes "1000 / 220". Inserted figures are not scanned again, so
    // the E of an exponent is not mistaken for a name, and a name without a figure stays as it is.
    const std::string_view name = formula.substr(i, end - i);
    const auto figure = symbols.find(name);
    out += figure == symbols.end() ? std::string(name) : figure->second;
    i = end;
  }
  return out;
}

// Which formulas of a handler apply, from the modes chosen on its tab; the
// modes do not change once the texts are entered.
std::string RunCase(std::string_view handler, const TForm2& form) {
  // Joins mode and phases into one word, such as "power3" or "current1". FindFormula compares by
  // prefix, so a formula for "power" serves both phase counts.
  const auto load = [](const Field& mode, const Field& phases) {
    return std::string(mode.ItemIndex() == 0 ? "power" : "current") +
           (phases.ItemIndex() == kThreePhases ? "3" : "1");
  };
  if (handler == "SechenieDCChange")
    return form.SD.ItemIndex() == 0 ? "section" : "diameter";
  if (handler == "MoshnostDCChange") {
    // The order must follow the items of the tab's mode list, as the chosen index picks the word.
    constexpr std::string_view kModes[] = {"power", "current", "resistance"};
    return std::string(kModes[form.MoshnostTokDC.ItemIndex()]);
  }
  if (handler == "MoshnostACChange")
    return load(form.MoshnostTokAC, form.FazaAC);
  if (handler == "RaschetAC")
    return form.FazaAC.ItemIndex() == kThreePhases ? "3" : "1";
  if (handler == "MoshnostSChange")
    return load(form.MoshnostTokS, form.FazaS);
  if (handler == "RaschetS")
    return form.FazaS.ItemIndex() == kThreePhases ? "3" : "1";
  // With an empty case, only formulas whose own case is empty can match.
  return "";
}

// The row must be a valid index of the named table. A table not listed here gives an empty name.
std::string_view RowName(std::string_view table, int row) {
  if (table == "UdelSopr")
    return UdelSopr[row].name;
  if (table == "UdelReact")
    return UdelReact[row].section;
  if (table == "kLayingMethods")
    return kLayingMethods[row].name;
  return "";
}

// Turns the events of one run into its working, step by step.
class RunExplainer {
 public:
  // Keeps a reference to the calculation, which must outlive this object. The case is worked out
  // once, before any event is handled.
  RunExplainer(const Calculation& calculation, std::string_view handler)
      : calculation_(calculation), runCase_(RunCase(handler, calculation.Form())) {
    working_.handler = handler;
    working_.title = HandlerTitle(handler);
  }

  // Events are taken in recorded order, because a formula can show only figures stored before it.
  // The result is moved out, so an object explains one run. A null run gives just the handler and
  // its title, with ran left unset.
  HandlerWorking Explain(const Recorder::Run* run) {
    if (!run)
      return std::move(working_);
    working_.ran = true;
    working_.completed = run->completed;
    for (const Recorder::Event& event : run->events) {
      if (event.kind == Recorder::Event::Kind::Row) {
        TakeRow(event.name, event.row);
      } else {
        Steps().push_back(MakeStep(event.name, event.value));
      }
    }
    CloseCandidate(run->completed);
    return std::move(working_);
  }

 private:
  // Once a section has been opened, later steps belong to the latest one; earlier steps belong to
  // the run as a whole.
  std::vector<WorkingStep>& Steps() {
    return working_.candidates.empty() ? working_.steps : working_.candidates.back().steps;
  }

  void TakeRow(std::string_view table, int row) {
    // Remembered so that a later value read from the same table can name its row.
    rows_[std::string(table)] = row;
    if (table == "UdelReact") {
      // The reactance gets no step of its own; it is kept for the formula "x · L".
      symbols_["x"] = UdelReact[row].reactance;
      if (working_.handler == "RaschetS")
        OpenCandidate(row);
    } else if (table == "kLayingMethods") {
      // The factor is recorded here from the row itself, which also stores its figure for the
      // permitted current.
      Steps().push_back(MakeStep("KPonij", kLayingMethods[row].KPonij));
    }
  }

  // The selection's loop takes the next section.
  void OpenCandidate(int row) {
    // Reaching another section means the previous one was dealt with normally, so it is judged as
    // completed even if the run fails later.
    CloseCandidate(true);
    const int material = calculation_.Form().MaterialS.ItemIndex();
    // The laying method's row must have been recorded before the first section; otherwise the map
    // would supply row 0.
    const int nomer = kLayingMethods[rows_["kLayingMethods"]].nomer;
    // The section's row in UdelReact also indexes PUE, so both tables must keep their sections in
    // the same order.
    const double current = PUE[material][nomer][row];
    symbols_["PUE"] = Figure(current);
    working_.candidates.push_back(
        {std::string(UdelReact[row].section), {}, Figure(current) + " · " + symbols_["KPonij"]});
  }

  // What the handler did with the section it was on, read from how far it
  // went: a section is tested for its current only after passing the loss
  // test, and the load voltage is worked out only for the chosen one.
  void CloseCandidate(bool runCompleted) {
    if (working_.candidates.empty())
      return;
    CandidateWorking& candidate = working_.candidates.back();
    // Stopped doubles as the mark of a section not yet judged; a verdict once given is kept.
    if (candidate.verdict != Verdict::Stopped)
      return;
    const auto reached = [&](std::string_view name) {
      for (const WorkingStep& step : candidate.steps) {
        if (step.name == name)
          return true;
      }
      return false;
    };
    // Tested from the furthest point back, since a chosen section has also passed the earlier
    // steps. UN settles it even when the run failed afterwards. In an unfinished run without UN,
    // the section stays stopped rather than being blamed on a test that may not have ended.
    if (reached("UN")) {
      candidate.verdict = Verdict::Chosen;
    } else if (!runCompleted) {
      candidate.verdict = Verdict::Stopped;
    } else if (reached("Iдоп")) {
      // Steps carry their display name, so the quantity recorded as "permitted" is looked for as
      // "Iдоп".
      candidate.verdict = Verdict::FailsCurrent;
    } else if (reached("PDelta")) {
      candidate.verdict = Verdict::FailsLoss;
    }
  }

  WorkingStep MakeStep(std::string_view name, long double value) {
    WorkingStep step;
    step.name = name;
    step.value = value;
    // A quantity without a formula is still shown, with its recorded name and value but no unit or
    // origin.
    if (const Formula* formula = FindFormula(working_.handler, runCase_, name)) {
      if (!formula->shownAs.empty())
        step.name = formula->shownAs;
      step.unit = formula->unit;
      Describe(*formula, step);
    }
    const std::string figure = Figure(value);
    // Stored under the recorded name, which formulas use, and only after Describe, so a formula
    // never shows its own new result among its inputs. A negative figure gets brackets: T at -5
    // turns "T − 20" into "(-5) − 20".
    symbols_[std::string(name)] = value < 0 ? "(" + figure + ")" : figure;
    return step;
  }

  // Fills either formula and figures or source, never both; the writers choose their layout by
  // which is present.
  void Describe(const Formula& formula, WorkingStep& step) {
    switch (formula.source) {
      case Source::Computed:
        step.formula = formula.text;
        step.figures = PutFigures(formula.text, symbols_);
        break;
      case Source::Field:
        step.source = "поле " + std::string(formula.text);
        break;
      case Source::Table: {
        // Relies on the table's row event having come before the value read from it.
        const int row = rows_[std::string(formula.text)];
        step.source = "таблица " + std::string(formula.text) + ", строка " + std::to_string(row) +
                      " «" + std::string(RowName(formula.text, row)) + "»";
        break;
      }
      case Source::Material:
        // The formula's own text is not used here. The shown name comes from the tab's "material"
        // option, which must exist because the result is dereferenced at once.
        step.source = "материал «" +
                      calculation_.Shown(FindOption(calculation_.GetTab(), "material")->field) +
                      "»";
        break;
      case Source::Note:
        step.source = formula.text;
        break;
    }
  }

  const Calculation& calculation_;
  std::string runCase_;
  HandlerWorking working_;
  Symbols symbols_;
  std::map<std::string, int> rows_;
};

const WorkingStep* FindStep(const std::vector<WorkingStep>& steps, std::string_view name) {
  for (const WorkingStep& step : steps) {
    if (step.name == name)
      return &step;
  }
  return nullptr;
}

void WriteStep(std::ostream& out, const WorkingStep& step, std::string_view indent) {
  out << indent << StepLine(step) << '\n';
}

// One line for a section the selection tried: its loss, its permitted current
// and which test it failed or that it was chosen.
std::string CandidateLine(const CandidateWorking& candidate, const HandlerWorking& run) {
  // A quantity the run never reached is printed as a question mark.
  const auto figure = [](const WorkingStep* step) {
    return step ? Figure(step->value) : std::string("?");
  };
  const WorkingStep* loss = FindStep(candidate.steps, "PDelta");
  const WorkingStep* permitted = FindStep(candidate.steps, "Iдоп");
  // The allowed loss and the load current are taken from the run's own steps, as they are the same
  // for each section.
  const std::string allowed = figure(FindStep(run.steps, "DP"));
  const std::string load = figure(FindStep(run.steps, "I"));
  const std::string head = candidate.section + " мм²: потери " +
                           (loss ? Rounded(loss->value, 3) : std::string("?")) + " % ";
  const std::string current =
      "допустимый ток " + candidate.tableCurrent + " = " + figure(permitted) + " А ";
  // The comparison signs follow the verdict and nothing is compared again, so a rounded loss may
  // look equal to the limit beside a "<".
  switch (candidate.verdict) {
    case Verdict::FailsLoss:
      return head + "≥ " + allowed + " % — " + std::string(VerdictText(candidate.verdict)) +
             " (допустимый ток " + candidate.tableCurrent + " А не проверялся)";
    case Verdict::FailsCurrent:
      return head + "< " + allowed + " %, " + current + "≤ " + load + " А — " +
             std::string(VerdictText(candidate.verdict));
    case Verdict::Chosen:
      return head + "< " + allowed + " %, " + current + "> " + load + " А — " +
             std::string(VerdictText(candidate.verdict));
    case Verdict::Stopped:
      break;
  }
  return candidate.section + " мм²: " + std::string(VerdictText(Verdict::Stopped));
}

// These words go into the JSON output, so changing one changes what its readers must expect.
constexpr std::string_view VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::FailsLoss:
      return "loss";
    case Verdict::FailsCurrent:
      return "current";
    case Verdict::Chosen:
      return "chosen";
    case Verdict::Stopped:
      break;
  }
  return "stopped";
}

void WriteSteps(JsonWriter& json, const std::vector<WorkingStep>& steps) {
  json.Key("steps").BeginArray();
  for (const WorkingStep& step : steps) {
    json.BeginObject().Key("name").String(step.name);
    json.Key("value").Number(static_cast<double>(step.value));
    json.Key("unit").String(step.unit);
    // A step has "formula" with "figures", or else "source", which may be an empty string.
    if (!step.formula.empty()) {
      json.Key("formula").String(step.formula).Key("figures").String(step.figures);
    } else {
      json.Key("source").String(step.source);
    }
    json.EndObject();
  }
  json.EndArray();
}

// Writes the value for a key already written. A section that failed on loss has no permitted
// current, so that key gets null.
void NumberOrNull(JsonWriter& json, const WorkingStep* step) {
  if (step) {
    json.Number(static_cast<double>(step->value));
  } else {
    json.Null();
  }
}

}  // namespace

std::string Figure(long double value) {
  char buffer[64];
  // Seven significant digits without trailing zeros: 0.5 gives "0,5" and 12345678 gives
  // "1,234568E+07" after the replacements below. The value is narrowed to double first, and 64
  // characters are ample for this form.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                 std::chars_format::general, 7)
                       .ptr;
  std::string text(buffer, end);
  for (char& c : text) {
    if (c == '.')
      c = ',';
    if (c == 'e')
      c = 'E';
  }
  return text;
}

// A computed step reads "I = P / U = 1000 / 220 = 4,545455 А"; one that was read has its value,
// then a dash and its origin.
std::string StepLine(const WorkingStep& step) {
  std::string line = step.name + " = ";
  if (!step.formula.empty())
    line += step.formula + " = " + step.figures + " = ";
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

// Results keep the tab's handler order, and a handler that never ran still gets an entry. Each has
// a fresh explainer, so figures of one handler cannot leak into another's formulas.
std::vector<HandlerWorking> Explain(const Calculation& calculation, const Recorder& recorder) {
  std::vector<HandlerWorking> working;
  for (std::string_view handler : calculation.GetTab().handlers) {
    working.push_back(RunExplainer(calculation, handler).Explain(recorder.LastRun(handler)));
  }
  return working;
}

void WriteWorking(std::ostream& out, const std::vector<HandlerWorking>& working) {
  out << "Расчёт\n";
  for (const HandlerWorking& run : working) {
    out << run.title << " (" << run.handler << ")";
    if (!run.ran) {
      out << ": не выполнялся\n";
      continue;
    }
    out << '\n';
    for (const WorkingStep& step : run.steps) WriteStep(out, step, "  ");
    for (const CandidateWorking& candidate : run.candidates) {
      out << "  " << CandidateLine(candidate, run) << '\n';
      // Rejected sections get one line only; the chosen one is followed by its full steps.
      if (candidate.verdict != Verdict::Chosen)
        continue;
      for (const WorkingStep& step : candidate.steps) WriteStep(out, step, "    ");
    }
    // Printed last, after whatever steps were recorded before the error.
    if (!run.completed)
      out << "  прервано ошибкой\n";
  }
}

void WriteWorking(JsonWriter& json, const std::vector<HandlerWorking>& working) {
  json.BeginArray();
  for (const HandlerWorking& run : working) {
    json.BeginObject().Key("handler").String(run.handler).Key("title").String(run.title);
    json.Key("ran").Bool(run.ran).Key("completed").Bool(run.completed);
    WriteSteps(json, run.steps);
    // The key is left out when no section was tried. Unlike the text form, each candidate here
    // carries all its steps.
    if (!run.candidates.empty()) {
      json.Key("candidates").BeginArray();
      for (const CandidateWorking& candidate : run.candidates) {
        json.BeginObject().Key("section").String(candidate.section);
        json.Key("verdict").String(VerdictName(candidate.verdict));
        json.Key("loss");
        NumberOrNull(json, FindStep(candidate.steps, "PDelta"));
        json.Key("permitted");
        NumberOrNull(json, FindStep(candidate.steps, "Iдоп"));
        json.Key("tableCurrent").String(candidate.tableCurrent);
        WriteSteps(json, candidate.steps);
        json.EndObject();
      }
      json.EndArray();
    }
    json.EndObject();
  }
  json.EndArray();
}

}  // namespace poteri::cli
