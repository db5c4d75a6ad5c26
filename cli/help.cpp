// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/help.h"

#include <algorithm>
#include <sstream>

#include "calc/tabs.h"
#include "calculation/list_value.h"
#include "form/utf8.h"

namespace poteri::cli {

namespace {

constexpr std::size_t kColumn = 20;
constexpr std::size_t kWidth = 80;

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

// A term and its description from the column on; a term too wide for the
// column puts the description on the next line, as help2man reads it.
void Entry(std::ostream& out, const std::string& left, const std::string& right) {
  const std::string head = "  " + left;
  const bool wide = Width(head) + 2 > kColumn;
  out << head
      << (wide ? "\n" + std::string(kColumn, ' ') : std::string(kColumn - Width(head), ' '));
  Fill(out, right, kColumn, kColumn);
}

constexpr std::string_view kExitStatus =
    "0 when the figures were computed; 1 when the calculator reported an error (also on standard "
    "error); 2 when the command cannot run as given: a usage error, a file that cannot be read, "
    "or output that cannot be written (said on standard error); 3 when the tab shows a message "
    "or blank results instead of figures. A schedule ends with the worst status of its rows, "
    "2 before 1 before 3.";

// How the values of each kind of option are written.
constexpr std::pair<ValueKind, std::string_view> kValueRules[] = {
    {ValueKind::Text, "T is entered as typed, with \".\" taken for the decimal comma"},
    {ValueKind::Item,
     "M is an item's name in any case, or the start of one name only, or its index as listed "
     "below, bare or after \"#\""},
    {ValueKind::Section,
     "S is a cross-section of the list by its value in mm², written \"2.5\" or \"2,50\", or "
     "\"#\" and its index as listed below"},
};

constexpr std::string_view kJsonHelp =
    "print one JSON document: schema, tab, status, inputs, results (each a number, its text and "
    "unit, null when not computed), message, errors; with --csv, one a row, with its line and "
    "id. Its JSON Schema is poteri/poteri-1.schema.json under /usr/share, as the Debian package "
    "installs it, or under share in another prefix.";

void FlagEntry(std::ostream& out, const Flag& flag) {
  std::string left(flag.name);
  if (!flag.alias.empty())
    left = std::string(flag.alias) + ", " + left;
  if (!flag.metavar.empty())
    left += " " + std::string(flag.metavar);
  Entry(out, left, std::string(flag.help));
}

std::string Metavar(const Option& option) {
  switch (option.kind) {
    case ValueKind::Text:
      return "T";
    case ValueKind::Item:
      return "M";
    case ValueKind::Section:
      return "S";
    case ValueKind::Phases:
      break;
  }
  return "1|2|3";
}

// What the option stands for, with the field's initial state.
std::string Description(const Option& option, const TForm2& fresh) {
  const Field& field = fresh.*option.field;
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
    case ValueKind::Section:
      text += ", one of the list (default " + field.Text() + ")";
      break;
    case ValueKind::Phases:
      text += " (default " + std::to_string(field.ItemIndex() + 1) + ")";
      break;
  }
  return text;
}

// Each item of the tab's lists, under the option that names it.
void ItemLists(std::ostream& out, const Tab& tab, const TForm2& fresh) {
  for (const Option& option : tab.options) {
    if (option.kind != ValueKind::Item && option.kind != ValueKind::Section)
      continue;
    out << "\nItems of --" << option.name << ":\n";
    // A bare number is a cross-section's value, so its index is marked.
    const std::string mark = option.kind == ValueKind::Section ? std::string(1, kIndexMark) : "";
    const std::vector<std::string>& items = (fresh.*option.field).Items();
    for (std::size_t i = 0; i < items.size(); ++i) Entry(out, mark + std::to_string(i), items[i]);
  }
}

// The help of a subcommand after its usage line, without the exit status.
std::string TabBody(const Tab& tab) {
  const TForm2& fresh = FreshForm();
  std::ostringstream out;
  std::string intro = std::string(tab.summary) + ", as the tab \"" + std::string(tab.title) +
                      "\" computes it. Each option fills a field of the tab; the others keep the "
                      "window's initial values.";
  std::string rules;
  for (const auto& kindAndRule : kValueRules) {
    const ValueKind kind = kindAndRule.first;
    if (std::any_of(tab.options.begin(), tab.options.end(),
                    [kind](const Option& option) { return option.kind == kind; }))
      rules += (rules.empty() ? " " : "; ") + std::string(kindAndRule.second);
  }
  Fill(out, intro + rules + ".", 0, 0);
  out << '\n';
  for (const Option& option : tab.options) {
    Entry(out, "--" + std::string(option.name) + " " + Metavar(option), Description(option, fresh));
  }
  out << '\n';
  for (const Flag& flag : SubcommandFlags()) FlagEntry(out, flag);
  out << '\n';
  std::string schedule =
      "A schedule's header names options without dashes, in any order, and may add an \"id\" "
      "column; an empty cell leaves its field as it is, and a number may have its thousands "
      "apart by a space (\"15 000\"). A column of another name is passed over and kept; one "
      "that misses an option's name by a slip or the letter case is refused. The output has "
      "the id, then every option with the value the row used (empty where its mode derived "
      "it), then the results";
  for (const Output& output : tab.outputs) schedule += " " + std::string(output.name) + ",";
  Fill(out,
       schedule +
           " message and error, then the columns passed over; read as a schedule, it gives "
           "itself again. With --json, each row is one JSON document on its line.",
       0, 0);
  ItemLists(out, tab, fresh);
  return out.str();
}

std::string Subcommands() {
  std::string names;
  for (const Tab& tab : Tabs()) names += (names.empty() ? "" : "|") + std::string(tab.command);
  return names;
}

// The words as a sentence lists them: "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& words, std::string_view last) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == words.size() ? " " + std::string(last) + " " : ", ") + words[i];
  }
  return text;
}

// What each tab gives of `what`, in the order of the tabs, between the texts
// before and after.
std::vector<std::string> Each(std::string_view Tab::*what, std::string_view before = "",
                              std::string_view after = "") {
  std::vector<std::string> words;
  for (const Tab& tab : Tabs())
    words.push_back(std::string(before) + std::string(tab.*what) + std::string(after));
  return words;
}

}  // namespace

std::string SubcommandsInWords() {
  return Listed(Each(&Tab::command), "or");
}

const std::vector<Flag>& ProgramFlags() {
  static const std::string screenshots = "open the window, save each tab into FOLDER as " +
                                         Listed(Each(&Tab::screenshot), "and") + ", and end";
  static const std::vector<Flag> flags = {
      {"--screenshot", "", "FOLDER", screenshots, Operand::Folder},
      {"--version", "", "", "print the version and the licence", Operand::None},
      {"--help", "-h", "", "print this help", Operand::None},
  };
  return flags;
}

const std::vector<Flag>& SubcommandFlags() {
  static const std::vector<Flag> flags = {
      {"--json", "", "", kJsonHelp, Operand::None},
      {"--explain", "", "", "add the working: each formula with its figures, the table rows used",
       Operand::None},
      {"--csv", "", "FILE|-", "compute a schedule, one circuit per CSV row; - reads standard input",
       Operand::File},
      {"--report", "", "FILE|-",
       "write the calculation sheet, a PDF with the inputs, results and working, instead of "
       "printing; with --csv, the whole schedule; FILE is a new or a regular file, - standard "
       "output",
       Operand::File},
      {"--detail", "", "",
       "with --csv and --report, each circuit's working after the table of all circuits",
       Operand::None},
      {"--object", "", "TEXT", "the object the sheet is for, in its title block", Operand::Text},
      {"--line", "", "TEXT", "the line or circuit the sheet is for, in its title block",
       Operand::Text},
      {"--author", "", "TEXT", "who made the calculation (\"Выполнил\" in the title block)",
       Operand::Text},
      {"--checker", "", "TEXT", "who checked it (\"Проверил\" in the title block)", Operand::Text},
      {"--help", "-h", "", "print this help", Operand::None},
  };
  return flags;
}

std::string ProgramHelp() {
  std::ostringstream out;
  out << "Usage: poteri [--screenshot FOLDER] [SCHEDULE.csv]\n"
         "  or:  poteri "
      << Subcommands() << " [options]\n";
  Fill(out,
       "Without a subcommand, opens the calculator's window, in Russian, with the tabs " +
           Listed(Each(&Tab::title, "\"", "\""), "and") +
           "; every result is recomputed as it is typed. A schedule file, as \"poteri select "
           "--csv\" reads one, opens in its journal of lines (\"Журнал линий\"), where each "
           "circuit is edited and computed; with --screenshot, the journal is saved as "
           "schedule.png too.",
       0, 0);
  out << '\n';
  for (const Tab& tab : Tabs()) {
    Entry(out, "poteri " + std::string(tab.command), std::string(tab.summary));
  }
  out << "\n";
  Fill(out,
       "Each subcommand computes what its tab of the window shows; \"poteri <subcommand> "
       "--help\" lists its options. \"--\" ends the options: after it the window takes a "
       "schedule file whose name starts with \"-\", and a subcommand takes no word.",
       0, 0);
  out << "\nOptions:\n";
  for (const Flag& flag : ProgramFlags()) FlagEntry(out, flag);
  return out.str();
}

std::string TabHelp(const Tab& tab) {
  std::ostringstream out;
  out << "Usage: poteri " << tab.command << " [options]\n" << TabBody(tab) << '\n';
  Fill(out, "Exit status: " + std::string(kExitStatus), 0, 0);
  return out.str();
}

std::string VersionText() {
  return "poteri " POTERI_VERSION
         "\nCopyright (C) 2026 The Poteri developers\n"
         "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string ManualText() {
  std::ostringstream out;
  out << ProgramHelp();
  for (const Tab& tab : Tabs()) {
    out << "\n*poteri " << tab.command << "*\n" << TabBody(tab);
  }
  out << "\n*CSV schedule*\n";
  Fill(out,
       "A schedule is a CSV file: fields separated by commas or by semicolons, whichever the "
       "header line uses, as a spreadsheet saves them; a field that holds a separator, a quote or "
       "a line break in double quotes, a quote inside doubled; lines end in LF, CRLF or CR. The "
       "text is UTF-8, with or without a byte-order mark, or Windows-1251, decided once for the "
       "whole file by its first row that is not plain ASCII; standard error says when it is "
       "Windows-1251, and a later row that is not in the file's encoding is refused. Its first "
       "line is the header. Each further row "
       "is one circuit, computed on a fresh form as the window starts, as it is read, and gives "
       "one output row; rows whose cells are all empty are skipped. A row that cannot be "
       "computed has its reason in the error column and the rows after it go on. A row longer "
       "than 1 MiB ends the schedule with status 2, the rows before it answered.",
       0, 0);
  out << '\n';
  Fill(out,
       "The output uses the schedule's separator. A cell that a spreadsheet would run as a "
       "formula, one that starts with \"=\", \"+\", \"-\", \"@\", a tab or a carriage return and "
       "is not a number, gets a \"'\" in front, which a schedule read again loses. Standard error "
       "names each row that gives no figures, as \"строка 4 «ЩР-2, гр.1»: ...\" (its line in the "
       "schedule and its id), then sums the rows up.",
       0, 0);
  out << "\n*Exit status*\n";
  Fill(out, kExitStatus, 0, 0);
  out << "\nExamples:\n";
  for (const Tab& tab : Tabs()) {
    for (const Example& example : tab.examples) {
      Fill(out, example.what, 0, 0);
      out << "  $ poteri " << tab.command << " " << example.arguments << "\n\n";
    }
  }
  return out.str();
}

}  // namespace poteri::cli
