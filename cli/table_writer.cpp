// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/table_writer.h"

#include <algorithm>
#include <optional>

#include "calc/decimals.h"
#include "form/utf8.h"

namespace poteri::cli {

namespace {

// The figures under a caption that this run computed, joined by " / "; a
// dash where it computed none.
std::string Joined(const Calculation& calculation, const Caption& caption) {
  std::string text;
  bool any = false;
  for (std::size_t i = 0; i < caption.fields.size(); ++i) {
    const std::optional<std::string> figure = calculation.Computed(caption.fields[i]);
    any = any || figure.has_value();
    text += (i == 0 ? "" : " / ") + figure.value_or("");
  }
  return any ? text : "—";
}

// A figure as the window's result fields show it.
std::string Rounded(long double value) {
  try {
    return WriteNumber(Real(Ext(value)), kResultDecimals);
  } catch (const FormError&) {
    return Figure(value);
  }
}

void WriteStep(std::ostream& out, const WorkingStep& step, const HandlerWorking& run,
               Definitions& definitions, std::string_view indent) {
  out << indent << StepLine(step, run.handler, &definitions) << '\n';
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

}  // namespace

void WriteTable(std::ostream& out, const Calculation& calculation) {
  const Tab& tab = calculation.GetTab();
  // Each line's caption and its text; an empty caption stands for a blank line.
  std::vector<std::pair<std::string, std::string>> lines;
  for (Member field : tab.fields) {
    const Role role = RoleOf(tab, field);
    if ((role == Role::Input || role == Role::DerivedInput) &&
        (calculation.Form().*field).Enabled()) {
      const FieldLabel& label = LabelOf(field);
      std::string caption(label.caption);
      if (!label.unit.empty())
        caption += ", " + std::string(label.unit);
      lines.emplace_back(std::move(caption), calculation.Shown(field));
    }
  }
  lines.emplace_back();
  for (const Caption& caption : tab.derived) {
    if (!(calculation.Form().*caption.fields.front()).Enabled())
      lines.emplace_back(caption.text, Joined(calculation, caption));
  }
  for (const Caption& caption : tab.results)
    lines.emplace_back(caption.text, Joined(calculation, caption));

  std::size_t width = 0;
  for (const auto& [caption, text] : lines) width = std::max(width, Width(caption));
  out << tab.title << '\n';
  for (const auto& [caption, text] : lines) {
    if (caption.empty())
      out << '\n';
    else
      // A value typed with control characters is shown, not obeyed.
      out << caption << std::string(width + 2 - Width(caption), ' ') << EscapeControls(text)
          << '\n';
  }
  if (const auto message = calculation.ComputedMessage())
    out << *message << '\n';
}

void WriteWorking(std::ostream& out, const std::vector<HandlerWorking>& working) {
  out << "Расчёт\n";
  Definitions definitions;
  for (const HandlerWorking& run : working) {
    out << run.title;
    if (!run.ran) {
      out << ": " << NotRunText(run) << '\n';
      continue;
    }
    out << '\n';
    for (const WorkingStep& step : run.steps) WriteStep(out, step, run, definitions, "  ");
    for (const CandidateWorking& candidate : run.candidates) {
      out << "  " << CandidateLine(candidate, run) << '\n';
      if (candidate.verdict != Verdict::Chosen)
        continue;
      for (const WorkingStep& step : candidate.steps)
        WriteStep(out, step, run, definitions, "    ");
    }
    if (!run.completed)
      out << "  прервано ошибкой\n";
  }
}

}  // namespace poteri::cli
