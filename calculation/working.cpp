// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/working.h"

#include <charconv>
#include <map>

#include "calc/decimals.h"

namespace poteri::cli {

namespace {

using Symbols = std::map<std::string, std::string, std::less<>>;

// A figure as the window's result fields show it.
std::string Rounded(long double value) {
  try {
    return WriteNumber(Real(Ext(value)), kResultDecimals);
  } catch (const FormError&) {
    return Figure(value);
  }
}

bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsNamePart(char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9');
}
// The first byte of a Cyrillic letter in UTF-8: a name such as "Iдоп" goes on
// with its index in Russian.
bool IsCyrillicLead(char c) {
  return c == '\xD0' || c == '\xD1';
}

// The length of the name that starts at i, or 0.
std::size_t NameLength(std::string_view formula, std::size_t i) {
  if (!IsNameStart(formula[i]))
    return 0;
  std::size_t end = i + 1;
  while (end < formula.size()) {
    if (IsNamePart(formula[end])) {
      ++end;
    } else if (IsCyrillicLead(formula[end]) && end + 1 < formula.size()) {
      end += 2;
    } else {
      break;
    }
  }
  return end - i;
}

// The formula with each quantity's name replaced by its figure.
std::string PutFigures(std::string_view formula, const Symbols& symbols) {
  std::string out;
  for (std::size_t i = 0; i < formula.size();) {
    const std::size_t length = NameLength(formula, i);
    if (length == 0) {
      out += formula[i++];
      continue;
    }
    const std::string_view name = formula.substr(i, length);
    const auto figure = symbols.find(name);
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

  HandlerWorking Explain(const Recorder& recorder) {
    const Recorder::Run* run = recorder.LastRun(working_.handler);
    if (!run)
      return std::move(working_);
    if (!recorder.IsCurrent(*run)) {
      working_.staleAfterError = true;
      return std::move(working_);
    }
    working_.ran = true;
    working_.completed = run->completed;
    for (const Recorder::Event& event : run->events) {
      switch (event.kind) {
        case Recorder::Event::Kind::Candidate:
          working_.candidates.push_back({event.name, {}, {}, Verdict::Stopped});
          break;
        case Recorder::Event::Kind::Verdict:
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
    return working_.candidates.empty() ? working_.steps : working_.candidates.back().steps;
  }

  WorkingStep MakeStep(const Recorder::Event& event) {
    WorkingStep step;
    step.name = event.name;
    step.value = event.value;
    step.unit = event.unit;
    Describe(event, step);
    const std::string figure = Figure(event.value);
    symbols_[event.name] = event.value < 0 ? "(" + figure + ")" : figure;
    // A section's current from the table, as the laying factor derates it.
    if (event.name == kTableCurrent && !working_.candidates.empty())
      working_.candidates.back().tableCurrent = figure + " · " + symbols_["KPonij"];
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
          step.unit = label->unit;
        }
        break;
      }
      case Origin::Kind::Row:
        // Rows are counted from 1, as a reader of the table counts them.
        step.source =
            event.text + ", строка " + std::to_string(event.row + 1) + " «" + event.label + "»";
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
    for (Member member : calculation_.GetTab().fields) {
      if (&(calculation_.Form().*member) == field)
        return &LabelOf(member);
    }
    return nullptr;
  }

  static constexpr std::string_view kTableCurrent = "Iтабл";

  const Calculation& calculation_;
  HandlerWorking working_;
  Symbols symbols_;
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
  const auto figure = [](const WorkingStep* step) {
    return step ? Figure(step->value) : std::string("?");
  };
  const WorkingStep* loss = FindStep(candidate.steps, "PDelta");
  const WorkingStep* permitted = FindStep(candidate.steps, "Iдоп");
  const std::string allowed = figure(FindStep(run.steps, "DP"));
  const std::string load = figure(FindStep(run.steps, "I"));
  const std::string head = candidate.section + " мм²: потери " +
                           (loss ? Rounded(loss->value) : std::string("?")) + " % ";
  const std::string current =
      "допустимый ток " + candidate.tableCurrent + " = " + figure(permitted) + " А ";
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
    if (!step.formula.empty()) {
      json.Key("formula").String(step.formula).Key("figures").String(step.figures);
    } else {
      json.Key("source").String(step.source);
    }
    json.EndObject();
  }
  json.EndArray();
}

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
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                 std::chars_format::general, 7)
                       .ptr;
  std::string text(buffer, end);
  // Down to a millionth a figure is written out, as the tables write their
  // reactances.
  if (text.ends_with("e-05") || text.ends_with("e-06")) {
    const int decimals = text.ends_with("e-05") ? 11 : 12;
    const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                     std::chars_format::fixed, decimals)
                           .ptr;
    text.assign(buffer, fixed);
    text.erase(text.find_last_not_of('0') + 1);
  }
  for (char& c : text) {
    if (c == '.')
      c = ',';
    if (c == 'e')
      c = 'E';
  }
  return text;
}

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

std::string_view NotRunText(const HandlerWorking& run) {
  return run.staleAfterError ? "не выполнялся после ошибки" : "не выполнялся";
}

std::vector<HandlerWorking> Explain(const Calculation& calculation, const Recorder& recorder) {
  std::vector<HandlerWorking> working;
  for (const ExplainedHandler& handler : calculation.GetTab().handlers) {
    working.push_back(RunExplainer(calculation, handler).Explain(recorder));
  }
  return working;
}

void WriteWorking(std::ostream& out, const std::vector<HandlerWorking>& working) {
  out << "Расчёт\n";
  for (const HandlerWorking& run : working) {
    out << run.title;
    if (!run.ran) {
      out << ": " << NotRunText(run) << '\n';
      continue;
    }
    out << '\n';
    for (const WorkingStep& step : run.steps) WriteStep(out, step, "  ");
    for (const CandidateWorking& candidate : run.candidates) {
      out << "  " << CandidateLine(candidate, run) << '\n';
      if (candidate.verdict != Verdict::Chosen)
        continue;
      for (const WorkingStep& step : candidate.steps) WriteStep(out, step, "    ");
    }
    if (!run.completed)
      out << "  прервано ошибкой\n";
  }
}

void WriteWorking(JsonWriter& json, const std::vector<HandlerWorking>& working) {
  json.BeginArray();
  for (const HandlerWorking& run : working) {
    json.BeginObject().Key("handler").String(run.handler).Key("title").String(run.title);
    json.Key("ran").Bool(run.ran).Key("completed").Bool(run.completed);
    if (run.staleAfterError)
      json.Key("afterError").Bool(true);
    WriteSteps(json, run.steps);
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
