// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/table_writer.h"

#include <algorithm>
#include <optional>

#include "calc/decimals.h"
#include "calc/quantities.h"
#include "form/utf8.h"

namespace poteri::cli {

namespace {

// The figures under a caption that this run computed, joined by " / "; a
// dash where it computed none.
std::string Figures(const CircuitResult& result, const Caption& caption) {
  // One computed field is enough for the joined text; the dash needs every field of the caption to
  // lack a figure.
  const bool any = std::any_of(caption.fields.begin(), caption.fields.end(),
                               [&result](Member field) { return result.FigureOf(field); });
  return any ? Joined(result, caption.fields) : "—";
}

// A figure as the window's result fields show it.
std::string Rounded(long double value) {
  // WriteNumber throws FormError when the value scaled by its power of ten rounds to 2^63 or
  // beyond. The working should still show such a figure, so it falls back to Figure.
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
  // A step that was never recorded prints as "?", so a section whose trial ended early still gets
  // its line.
  const auto figure = [](const WorkingStep* step) {
    return step ? Figure(step->value) : std::string("?");
  };
  const WorkingStep* loss = FindStep(candidate.steps, quantity::kLossPercent);
  const WorkingStep* permitted = FindStep(candidate.steps, quantity::kPermittedCurrent);
  // The limits come from the handler's steps, not the candidate's: every section in the run is
  // compared with the same allowed loss and load current.
  const std::string allowed = figure(FindStep(run.steps, quantity::kAllowedLoss));
  const std::string load = figure(FindStep(run.steps, quantity::kLoadCurrent));
  const std::string head = candidate.section + " мм²: потери " +
                           (loss ? Rounded(loss->value) : std::string("?")) + " % ";
  const std::string current =
      "допустимый ток " + candidate.tableCurrent + " = " + figure(permitted) + " А ";
  // The signs restate the tests: loss fails at or above the allowed one, and current fails at or
  // below the load. A section that fails on loss shows no current comparison, because that test
  // was not made.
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
  // A stopped trial has no comparison to show, so the figures built above are left out.
  return candidate.section + " мм²: " + std::string(VerdictText(Verdict::Stopped));
}

}  // namespace

void WriteTable(std::ostream& out, const CircuitResult& result) {
  // The result must carry a tab; the pointer is not checked.
  const Tab& tab = *result.tab;
  // Each line's caption and its text; an empty caption stands for a blank line.
  std::vector<std::pair<std::string, std::string>> lines;
  // Derived inputs are held back here and printed after the blank line, under the tab's own
  // captions.
  for (const UsedInput& input : result.inputs) {
    if (input.derived)
      continue;
    const FieldLabel& label = LabelOf(input.field);
    std::string caption(label.caption);
    if (!label.unit.empty())
      caption += ", " + std::string(label.unit);
    lines.emplace_back(std::move(caption), input.text);
  }
  lines.emplace_back();
  for (const Caption& caption : tab.derived) {
    // The first field decides for the whole caption, so the caption needs at least one field and
    // the result must hold an input for it. When that input was given rather than derived, the
    // loop above has already listed it.
    if (result.Input(caption.fields.front())->derived)
      lines.emplace_back(caption.text, Figures(result, caption));
  }
  for (const Caption& caption : tab.results)
    lines.emplace_back(caption.text, Figures(result, caption));

  // The widest caption must be known before anything is printed. Width is used instead of the byte
  // count because a Cyrillic letter takes two bytes in UTF-8. With a widest caption of 20, one of
  // 14 gets 20 + 2 - 14 = 8 spaces and its text starts after 22 columns; the widest itself gets 2.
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
  if (result.message)
    out << *result.message << '\n';
}

void WriteWorking(std::ostream& out, const std::vector<HandlerWorking>& working) {
  out << "Расчёт\n";
  // One object serves all the handlers, so whatever StepLine keeps in it carries over from one
  // handler's steps to the next.
  Definitions definitions;
  for (const HandlerWorking& run : working) {
    out << run.title;
    // The reason goes on the title's own line, and the handler's steps and sections are skipped.
    if (!run.ran) {
      out << ": " << NotRunText(run) << '\n';
      continue;
    }
    out << '\n';
    for (const WorkingStep& step : run.steps) WriteStep(out, step, run, definitions, "  ");
    for (const CandidateWorking& candidate : run.candidates) {
      out << "  " << CandidateLine(candidate, run) << '\n';
      // Rejected sections keep to their single line; only the chosen one has its steps written
      // out, indented deeper beneath it.
      if (candidate.verdict != Verdict::Chosen)
        continue;
      for (const WorkingStep& step : candidate.steps)
        WriteStep(out, step, run, definitions, "    ");
    }
    // Comes last, after whatever steps were recorded before the error.
    if (!run.completed)
      out << "  прервано ошибкой\n";
  }
}

}  // namespace poteri::cli
