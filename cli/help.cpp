#include <algorithm>
#include <sstream>

#include "report.h"

namespace poteri::cli {

namespace {

constexpr std::size_t kColumn = 20;
constexpr std::size_t kWidth = 80;

std::size_t Width(std::string_view text) {
  return std::count_if(text.begin(), text.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// Words filled into lines of the help's width, each line after the first
// indented to the given column.
void Fill(std::ostream& out, std::string_view text, std::size_t column, std::size_t start) {
  std::size_t at = start;
  std::istringstream words{std::string(text)};
  std::string word;
  bool first = true;
  while (words >> word) {
    if (!first && at + 1 + Width(word) > kWidth) {
      out << '\n' << std::string(column, ' ');
      at = column;
    } else if (!first) {
      out << ' ';
      ++at;
    }
    out << word;
    at += Width(word);
    first = false;
  }
  out << '\n';
}

void Entry(std::ostream& out, const std::string& left, const std::string& right) {
  const std::string head = "  " + left;
  out << head
      << std::string(std::max<std::size_t>(2, kColumn - std::min(kColumn, Width(head))), ' ');
  Fill(out, right, kColumn, std::max(kColumn, Width(head) + 2));
}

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

// What the option stands for, with the field's initial state.
std::string Description(const Option& option, const TForm2& fresh) {
  const Field& field = *fresh.FindField(option.field);
  std::string text(option.help);
  switch (option.kind) {
    case ValueKind::Text:
      if (!field.Text().empty() && field.Enabled())
        text += " (default " + field.Text() + ")";
      break;
    case ValueKind::Item:
      text += "; items 0-" + std::to_string(field.Items().size() - 1) + " (default " +
              std::to_string(field.ItemIndex()) + ": " + field.Text() + ")";
      break;
    case ValueKind::Phases:
      text += " (default " + std::to_string(field.ItemIndex() + 1) + ")";
      break;
  }
  return text;
}

}  // namespace

std::string ProgramHelp() {
  std::ostringstream out;
  out << "Usage: poteri [dc|ac|select] [options]\n"
         "Without a subcommand, opens the calculator's window.\n\n";
  for (const Tab& tab : Tabs()) {
    Entry(out, "poteri " + std::string(tab.command), std::string(tab.summary));
  }
  out << "\n";
  Fill(out,
       "Each subcommand computes what its tab of the window shows; \"poteri <subcommand> "
       "--help\" lists its options.",
       0, 0);
  return out.str();
}

std::string TabHelp(const Tab& tab) {
  const TForm2 fresh;
  std::ostringstream out;
  out << "Usage: poteri " << tab.command << " [options]\n";
  Fill(out,
       std::string(tab.summary) + ", as the tab \"" + std::string(tab.title) +
           "\" computes it. Each option fills a field of the tab; the others keep the window's "
           "initial values. T is entered as typed, with \".\" taken for the decimal comma; M is "
           "an item's index or its exact text.",
       0, 0);
  out << '\n';
  for (const Option& option : tab.options) {
    Entry(out, "--" + std::string(option.name) + " " + Metavar(option), Description(option, fresh));
  }
  out << '\n';
  Entry(out, "--json", "print one JSON object: tab, fields, message, errors");
  Entry(out, "--explain", "add the working: each formula with its figures, the table rows used");
  Entry(out, "--csv FILE|-", "compute a schedule, one circuit per CSV row; - reads standard input");
  Entry(out, "--report FILE",
        "write the calculation sheet, a PDF with the inputs, results and working, instead of "
        "printing; with --csv, the whole schedule");
  Entry(out, "-h, --help", "print this help");
  out << '\n';
  std::string schedule =
      "A schedule's header names options without dashes, in any order, and may add an \"id\" "
      "column; an empty cell leaves its field as it is. The output repeats the input columns, "
      "then";
  for (std::string_view column : tab.scheduleColumns) schedule += " " + std::string(column) + ",";
  Fill(out, schedule + " message, error.", 0, 0);
  out << '\n';
  Fill(out,
       "Exit status: 0 when no error was reported, 1 when the calculation reported an error "
       "(also on standard error), 2 when the command cannot run as given.",
       0, 0);
  return out.str();
}

}  // namespace poteri::cli
