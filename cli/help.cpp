// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/help.h"

#include <algorithm>
#include <sstream>

#include "calc/tabs.h"
#include "calculation/list_value.h"
#include "form/utf8.h"

namespace poteri::cli {

using text::Key;
using text::Message;
using text::Say;

namespace {

// Descriptions start after 20 columns and lines end at 80, both measured with Width() rather than
// in bytes.
constexpr std::size_t kColumn = 20;
constexpr std::size_t kWidth = 80;

// Words filled into lines of the help's width, each line after the first
// indented to the given column.
void Fill(std::ostream& out, std::string_view text, std::size_t column, std::size_t start) {
  // Counts the columns already used on the current line; `start` is what the caller has printed
  // there. With 74 used, a space and a word 5 wide reach exactly 80 and stay, while a word 6 wide
  // would make 81 and moves to the next line.
  std::size_t at = start;
  std::istringstream words{std::string(text)};
  std::string word;
  bool first = true;
  // Extraction splits at white space, so line breaks and double spaces in the text do not survive.
  // A word is not cut: one wider than the line stands whole and overruns it.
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
  // At least two spaces must separate term and description, so a head up to 18 wide shares the
  // line. "  --json" is 8 wide and gets 12 spaces. The subtraction below is evaluated only for a
  // head that fits, so it cannot wrap below zero. Either way Fill starts at column 20.
  const bool wide = Width(head) + 2 > kColumn;
  out << head
      << (wide ? "\n" + std::string(kColumn, ' ') : std::string(kColumn - Width(head), ' '));
  Fill(out, right, kColumn, kColumn);
}

// How the values of each kind of option are written.
constexpr std::pair<ValueKind, Key> kValueRules[] = {
    {ValueKind::Text, Key::HelpRuleText},
    {ValueKind::Item, Key::HelpRuleItem},
    {ValueKind::Section, Key::HelpRuleSection},
};

// Builds the term as alias, name and metavar, such as "-h, --help". Where the window stands alone,
// flags marked linuxWindowOnly are left out of the help.
void FlagEntry(std::ostream& out, const Flag& flag) {
  if (kWindowAlone && flag.linuxWindowOnly)
    return;
  std::string left(flag.name);
  if (!flag.alias.empty())
    left = std::string(flag.alias) + ", " + left;
  if (flag.metavar)
    left += " " + Say(*flag.metavar);
  Entry(out, left, flag.help.Spoken());
}

// The switch has no default, so a compiler can warn here when a ValueKind is added. Phases leaves
// it for the literal below, which is the same in every language.
std::string Metavar(const Option& option) {
  switch (option.kind) {
    case ValueKind::Text:
      return Say(Key::MetavarText);
    case ValueKind::Item:
      return Say(Key::MetavarItem);
    case ValueKind::Section:
      return Say(Key::MetavarSection);
    case ValueKind::Phases:
      break;
  }
  return "1|2|3";
}

// What the option stands for, with the field's initial state.
std::string Description(const Option& option, const TForm2& fresh) {
  // option.field is a pointer to member: the option names the field and the fresh form supplies
  // its initial state.
  const Field& field = fresh.*option.field;
  const Message help(option.help);
  switch (option.kind) {
    case ValueKind::Text:
      // An empty or disabled field offers no default, so only the option's plain help is given.
      if (!field.Text().empty() && field.Enabled())
        return Say(Key::HelpDefault, help, field.Text());
      break;
    case ValueKind::Item:
      // Items are numbered from 0, so a list of five is offered up to 4. The list must not be
      // empty, because size() - 1 is unsigned and would wrap.
      return Say(Key::HelpItemsDefault, help, field.Items().size() - 1, field.ItemIndex(),
                 field.Text());
    case ValueKind::Section:
      return Say(Key::HelpSectionDefault, help, field.Text());
    case ValueKind::Phases:
      // The option is written as 1, 2 or 3 while the radio group counts from 0, so index 2 is
      // shown as 3.
      return Say(Key::HelpDefault, help, field.ItemIndex() + 1);
  }
  return help.Spoken();
}

// Each item of the tab's lists, under the option that names it.
void ItemLists(std::ostream& out, const Tab& tab, const TForm2& fresh) {
  for (const Option& option : tab.options) {
    if (option.kind != ValueKind::Item && option.kind != ValueKind::Section)
      continue;
    out << '\n' << Say(Key::HelpItemsOf, option.name) << '\n';
    // A bare number is a cross-section's value, so its index is marked.
    const std::string mark = option.kind == ValueKind::Section ? std::string(1, kIndexMark) : "";
    const std::vector<std::string>& items = (fresh.*option.field).Items();
    // The numbers are positions in the field's list, matching the last index and the default that
    // Description gives for an item option.
    for (std::size_t i = 0; i < items.size(); ++i) Entry(out, mark + std::to_string(i), items[i]);
  }
}

// The help of a subcommand after its usage line, without the exit status.
std::string TabBody(const Tab& tab) {
  // Shared by TabHelp, which adds the exit status itself, and ManualText, which gives the exit
  // status one section for all tabs.
  const TForm2& fresh = FreshForm();
  std::ostringstream out;
  const std::string intro =
      Say(Key::HelpTabIntro, Message(tab.summary), Message(Key::Quoted, tab.title));
  // Explains only the kinds of value this tab has. The first rule follows the introduction after a
  // space, later ones after "; ", and the full stop is added when the paragraph is filled. Phases
  // has no rule, since its metavar already lists the choices.
  std::string rules;
  for (const auto& [kind, rule] : kValueRules) {
    // A plain copy for the lambda below, as not every compiler lets a lambda capture a structured
    // binding.
    const ValueKind written = kind;
    if (std::any_of(tab.options.begin(), tab.options.end(),
                    [written](const Option& option) { return option.kind == written; }))
      rules += (rules.empty() ? " " : "; ") + Say(rule);
  }
  Fill(out, intro + rules + ".", 0, 0);
  out << '\n';
  for (const Option& option : tab.options) {
    Entry(out, "--" + std::string(option.name) + " " + Metavar(option), Description(option, fresh));
  }
  out << '\n';
  for (const Flag& flag : SubcommandFlags()) FlagEntry(out, flag);
  out << '\n';
  std::string results;
  for (const Output& output : tab.outputs)
    results += (results.empty() ? "" : ", ") + std::string(output.name);
  Fill(out, Say(Key::HelpSchedule, results), 0, 0);
  ItemLists(out, tab, fresh);
  return out.str();
}

// Joins the commands with "|" for the usage line, in the order of Tabs().
std::string Subcommands() {
  std::string names;
  for (const Tab& tab : Tabs()) names += (names.empty() ? "" : "|") + std::string(tab.command);
  return names;
}

// The words as a sentence lists them: "a", "a and b", "a, b and c", the last
// two joined by the text of `last`.
Message Listed(const std::vector<Message>& words, Key last) {
  // An empty list needs its own answer, as front() on it would be undefined. The result stays a
  // Message, so it can be an argument of another, as in the help of --screenshot.
  if (words.size() < 2)
    return words.empty() ? Message::Verbatim("") : words.front();
  Message head = words.front();
  // Joins the middle words from the left and stops before the last. For a, b, c it runs once and
  // makes "a, b", then `last` adds c; for two words it does not run.
  for (std::size_t i = 1; i + 1 < words.size(); ++i) head = Message(Key::ListComma, head, words[i]);
  return Message(last, head, words.back());
}

// What each tab gives of `what`, in the order of the tabs, each in the text
// of `frame` when there is one.
std::vector<Message> Each(std::string_view Tab::*what, std::optional<Key> frame = std::nullopt) {
  // With a frame each text becomes an argument of that catalogue entry, as titles do with
  // Key::Quoted; without one it is taken verbatim.
  std::vector<Message> words;
  for (const Tab& tab : Tabs())
    words.push_back(frame ? Message(*frame, tab.*what) : Message::Verbatim(std::string(tab.*what)));
  return words;
}

}  // namespace

Message SubcommandsInWords() {
  return Listed(Each(&Tab::command), Key::ListOr);
}

// Built on the first call and kept, so the reference stays valid between calls and Tabs() is not
// needed for this list before then.
const std::vector<Flag>& ProgramFlags() {
  static const std::vector<Flag> flags = {
      {"--screenshot", "", Key::MetavarFolder,
       Message(Key::FlagScreenshot, Listed(Each(&Tab::screenshot), Key::ListAnd)), Operand::Folder,
       true},
      {"--version", "", std::nullopt, Message(Key::FlagVersion), Operand::None},
      {"--help", "-h", std::nullopt, Message(Key::FlagHelp), Operand::None},
  };
  return flags;
}

// The entries appear in the help in this order. A final `true` sets linuxWindowOnly, which
// FlagEntry tests; an entry without it is shown everywhere.
const std::vector<Flag>& SubcommandFlags() {
  static const std::vector<Flag> flags = {
      {"--json", "", std::nullopt, Message(kWindowAlone ? Key::FlagJsonWindows : Key::FlagJson),
       Operand::None},
      {"--explain", "", std::nullopt, Message(Key::FlagExplain), Operand::None},
      {"--csv", "", Key::MetavarFile, Message(Key::FlagCsv), Operand::File},
      {"--report", "", Key::MetavarFile, Message(Key::FlagReport), Operand::File, true},
      {"--detail", "", std::nullopt, Message(Key::FlagDetail), Operand::None, true},
      {"--object", "", Key::MetavarWords, Message(Key::FlagObject), Operand::Text, true},
      {"--line", "", Key::MetavarWords, Message(Key::FlagLine), Operand::Text, true},
      {"--author", "", Key::MetavarWords, Message(Key::FlagAuthor), Operand::Text, true},
      {"--checker", "", Key::MetavarWords, Message(Key::FlagChecker), Operand::Text, true},
      {"--help", "-h", std::nullopt, Message(Key::FlagHelp), Operand::None},
  };
  return flags;
}

std::string ProgramHelp() {
  std::ostringstream out;
  const Message titles = Listed(Each(&Tab::title, Key::Quoted), Key::ListAnd);
  if (kWindowAlone) {
    out << Say(Key::HelpProgramUsageWindowAlone, Subcommands()) << '\n';
    Fill(out, Say(Key::HelpWindowAlone, titles), 0, 0);
  } else {
    out << Say(Key::HelpProgramUsage, Subcommands()) << '\n';
    // The journal's title is taken in the window's language, not the help's, so the reader can
    // find the same words in the window.
    Fill(out,
         Say(Key::HelpWindow, titles,
             Message(Key::Quoted, text::In(text::kWindowLanguage, Key::JournalTitle))),
         0, 0);
  }
  out << '\n';
  for (const Tab& tab : Tabs()) Entry(out, "poteri " + std::string(tab.command), Say(tab.summary));
  out << "\n";
  Fill(out, Say(kWindowAlone ? Key::HelpEachSubcommandWindowAlone : Key::HelpEachSubcommand), 0, 0);
  out << '\n' << Say(Key::HelpOptions) << '\n';
  for (const Flag& flag : ProgramFlags()) FlagEntry(out, flag);
  return out.str();
}

// The usage line is added here rather than in TabBody, because ManualText puts a section heading
// in its place.
std::string TabHelp(const Tab& tab) {
  std::ostringstream out;
  out << Say(Key::HelpTabUsage, tab.command) << '\n' << TabBody(tab) << '\n';
  Fill(out, Say(Key::HelpExitStatus, Message(Key::ExitStatuses)), 0, 0);
  return out.str();
}

std::string VersionText() {
  return Say(Key::VersionText, POTERI_VERSION);
}

// Reuses the texts of --help, so a change to them reaches the manual page as well. A line between
// asterisks opens each section after the program's help.
std::string ManualText() {
  std::ostringstream out;
  out << ProgramHelp();
  for (const Tab& tab : Tabs()) {
    out << "\n*poteri " << tab.command << "*\n" << TabBody(tab);
  }
  out << "\n*" << Say(Key::ManualCsvSection) << "*\n";
  Fill(out, Say(Key::ManualCsv), 0, 0);
  out << '\n';
  // The sample note is built from the catalogue's own entry for a row with an id, here row 4, so
  // it follows any change to that wording.
  Fill(out, Say(Key::ManualAnswer, Message(Key::RowNoteWithId, 4, "ЩР-2, гр.1", "...")), 0, 0);
  out << "\n*" << Say(Key::ManualExitStatusSection) << "*\n";
  Fill(out, Say(Key::ExitStatuses), 0, 0);
  out << '\n' << Say(Key::ManualExamples) << '\n';
  for (const Tab& tab : Tabs()) {
    for (const Example& example : tab.examples) {
      Fill(out, Say(example.what), 0, 0);
      // Written directly rather than through Fill, which would break a long command over several
      // lines.
      out << "  $ poteri " << tab.command << " " << example.arguments << "\n\n";
    }
  }
  return out.str();
}

}  // namespace poteri::cli
