// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/completion.h"

#include <sstream>

#include "calc/tabs.h"
#include "cli/help.h"

namespace poteri::cli {

namespace {

// Lists completion words for a shell, choosing the list by how many words have been typed.
// Completions takes no words, one or two, and a writer for that case fills one string stream; more
// than two words or an unknown subcommand give an empty string. Subcommands and their options come
// from the calc tabs, so a new tab is offered without a change here.
std::string_view KindName(Operand operand) {
  switch (operand) {
    case Operand::None:
      break;
    case Operand::Text:
      return "text";
    case Operand::Item:
      return "item";
    case Operand::File:
      return "file";
    case Operand::Folder:
      return "folder";
  }
  return {};
}

void Line(std::ostream& out, std::string_view word, Operand operand) {
  out << word;
  if (operand != Operand::None)
    out << ' ' << KindName(operand);
  out << '\n';
}

void ProgramWords(std::ostream& out) {
  for (const Tab& tab : Tabs()) out << tab.command << '\n';
  for (const Flag& flag : ProgramFlags()) Line(out, flag.name, flag.operand);
}

void OptionWords(std::ostream& out, const Tab& tab) {
  for (const Option& option : tab.options) {
    Line(out, "--" + std::string(option.name),
         option.kind == ValueKind::Text ? Operand::Text : Operand::Item);
  }
  for (const Flag& flag : SubcommandFlags()) Line(out, flag.name, flag.operand);
}

// A number of phases is given as the number, a list item as its text.
void ValueWords(std::ostream& out, const Option& option) {
  const TForm2& fresh = FreshForm();
  const std::vector<std::string>& items = (fresh.*option.field).Items();
  // With two items a phases option prints 1 and 2, not the items' texts. A free-text option prints
  // nothing, as it has no list to choose from.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (option.kind == ValueKind::Phases)
      out << i + 1 << '\n';
    else if (option.kind != ValueKind::Text)
      out << items[i] << '\n';
  }
}

}  // namespace

std::string Completions(const std::vector<std::string>& words) {
  std::ostringstream out;
  if (words.empty()) {
    ProgramWords(out);
    return out.str();
  }
  const Tab* tab = FindTab(words[0]);
  if (!tab || words.size() > 2)
    return {};
  if (words.size() == 1) {
    OptionWords(out, *tab);
  } else if (words[1].starts_with("--")) {
    // The two dashes are cut off first because option names are stored without them. A name
    // FindOption does not know leaves the output empty.
    if (const Option* option = FindOption(*tab, std::string_view(words[1]).substr(2)))
      ValueWords(out, *option);
  }
  return out.str();
}

}  // namespace poteri::cli
