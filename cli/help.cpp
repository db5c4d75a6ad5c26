#include <algorithm>
#include <sstream>

#include "report.h"

namespace poteri::cli {

namespace {

constexpr int kColumn = 20;

std::string Metavar(const Option& option) {
  switch (option.kind) {
    case ValueKind::Text:
      return "T";
    case ValueKind::Item:
      return "M";
    case ValueKind::Phases:
      break;
  }
  return "1|2|3";
}

// What the option stands for, with its unit and the field's initial state.
std::string Description(const Option& option, const TForm2& fresh) {
  const Field& field = *fresh.FindField(option.field);
  std::string text(option.help);
  if (!option.unit.empty())
    text += ", " + std::string(option.unit);
  switch (option.kind) {
    case ValueKind::Text:
      if (!field.Text().empty() && field.Enabled())
        text += " (default " + field.Text() + ")";
      break;
    case ValueKind::Item:
      text += ", items 0-" + std::to_string(field.Items().size() - 1) + " (default " +
              std::to_string(field.ItemIndex()) + ": " + field.Text() + ")";
      break;
    case ValueKind::Phases:
      text += " (default " + std::to_string(field.ItemIndex() + 1) + ")";
      break;
  }
  return text;
}

void Line(std::ostream& out, const std::string& left, const std::string& right) {
  out << "  " << left << std::string(std::max(2, kColumn - 2 - static_cast<int>(left.size())), ' ')
      << right << '\n';
}

}  // namespace

std::string ProgramHelp() {
  std::ostringstream out;
  out << "Usage: poteri [dc|ac|select] [options]\n"
         "Without a subcommand, opens the calculator's window.\n\n";
  for (const Tab& tab : Tabs())
    Line(out, "poteri " + std::string(tab.command), std::string(tab.summary));
  out << "\nEach subcommand computes what its tab of the window shows; \"poteri <subcommand> "
         "--help\"\nlists its options.\n";
  return out.str();
}

std::string TabHelp(const Tab& tab) {
  const TForm2 fresh;
  std::ostringstream out;
  out << "Usage: poteri " << tab.command << " [options]\n"
      << "The " << tab.summary << ", as the tab \"" << tab.title << "\" computes it.\n"
      << "Each option fills a field of the tab; the others keep the window's initial values.\n"
         "T is entered as typed, with \".\" taken for the decimal comma; M is an item's index\n"
         "or its exact text.\n\n";
  for (const Option& option : tab.options) {
    Line(out, "--" + std::string(option.name) + " " + Metavar(option), Description(option, fresh));
  }
  out << '\n';
  Line(out, "--json", "print one JSON object: tab, fields, message, errors");
  Line(out, "--explain", "add the working: each formula with its figures, the table rows used");
  Line(out, "--csv FILE|-", "compute a schedule, one circuit per CSV row (- reads standard input)");
  Line(out, "-h, --help", "print this help");
  out << "\nA schedule's header names options without dashes, in any order, and may add an\n"
         "\"id\" column; an empty cell leaves its field as it is. The output repeats the\n"
         "input columns, then";
  for (std::string_view column : tab.scheduleColumns) out << ' ' << column << ',';
  out << " message, error.\n"
         "\nExit status: 0 when no error was reported, 1 when the calculation reported an\n"
         "error (also on standard error), 2 when the command cannot run as given.\n";
  return out.str();
}

}  // namespace poteri::cli
