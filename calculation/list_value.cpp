// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/list_value.h"

#include <algorithm>
#include <optional>

#include "calculation/calculation.h"
#include "form/number.h"
#include "form/utf8.h"

namespace poteri {

namespace {

// Digits alone, few enough that no list is that long.
std::optional<int> IndexIn(std::string_view text) {
  // Three digits at most keep std::stoi within int, so it cannot throw here. "12" gives 12; "-1",
  // "1.5" and an empty text give nothing. The caller still has to compare the index with the
  // list's size.
  if (text.empty() || text.size() > 3 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::stoi(std::string(text));
}

std::string_view Trimmed(std::string_view text) {
  // Strips spaces only, not tabs. The result is a view into the caller's text and must not outlive
  // it.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The text with the capitals of the Latin and Cyrillic alphabets in lower
// case, which is all the names of the lists are written in.
std::u32string Folded(std::string_view utf8) {
  std::u32string text = ToUtf32(utf8);
  for (char32_t& c : text) {
    // Each range is moved by its own distance: А to Я by 32, but Ѐ to Џ, where Ё lies, by 80.
    // Other characters stay as they are.
    if (c >= U'A' && c <= U'Z')
      c += U'a' - U'A';
    else if (c >= U'А' && c <= U'Я')
      c += U'а' - U'А';
    else if (c >= U'Ѐ' && c <= U'Џ')
      c += U'ѐ' - U'Ѐ';
  }
  return text;
}

// A cross-section's value as the form stores it, or nothing for a text that
// is not a number.
std::optional<double> SectionValue(std::string_view text) {
  try {
    // The wanted value and the items both pass through this same reading, which is what lets
    // ByValue compare the results for exact equality.
    return Real(ReadNumber(AsTyped(text))).value();
  } catch (const FormError&) {
    return std::nullopt;
  }
}

// Why no item has the value: no cross-section, no index, no item of that
// name.
[[noreturn]] void NoItem(const Option& option, const std::vector<std::string>& items,
                         std::string_view value, text::Key why) {
  // The last two arguments are the bounds of the index form: for five items, "#0" and "#4".
  const std::string mark(1, kIndexMark);
  throw ValueError(why, value, option.name, Listed(items), mark + "0",
                   mark + std::to_string(items.size() - 1));
}

int ByValue(const Option& option, const std::vector<std::string>& items, std::string_view value) {
  const std::optional<double> wanted = SectionValue(value);
  // Without this test a text that is no number would equal the first item that is no number
  // either, since two empty optionals compare equal.
  if (wanted) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (SectionValue(items[i]) == wanted)
        return static_cast<int>(i);
    }
  }
  NoItem(option, items, value, text::Key::NoSuchSection);
}

int ByName(const Option& option, const std::vector<std::string>& items, std::string_view value) {
  // Up to three digits are an index and nothing else: one past the end is refused, not looked up
  // as a name. Longer runs of digits go on to the names.
  if (const std::optional<int> index = IndexIn(value)) {
    if (*index < static_cast<int>(items.size()))
      return *index;
    NoItem(option, items, value, text::Key::NoSuchIndex);
  }
  const std::u32string wanted = Folded(value);
  std::vector<int> starting;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::u32string name = Folded(items[i]);
    // A full match wins at once, even where the same text also begins other names, so an item
    // whose name starts another's can still be chosen.
    if (name == wanted)
      return static_cast<int>(i);
    // Every name starts with an empty text, so without the first condition an empty value would
    // match the whole list.
    if (!wanted.empty() && name.starts_with(wanted))
      starting.push_back(static_cast<int>(i));
  }
  if (starting.size() == 1)
    return starting.front();
  if (starting.empty())
    NoItem(option, items, value, text::Key::NoSuchItem);
  // Lists just the items the text begins, not the whole list, so the reader sees what to tell
  // apart.
  std::vector<std::string> candidates;
  for (int i : starting) candidates.push_back(items[i]);
  throw ValueError(text::Key::BeginsSeveralItems, value, option.name, Listed(candidates));
}

}  // namespace

std::string Listed(const std::vector<std::string>& items) {
  std::string listed;
  for (const std::string& item : items) listed += (listed.empty() ? "" : "; ") + item;
  return listed;
}

int ItemOf(const Option& option, const std::vector<std::string>& items, std::string_view value) {
  const int count = static_cast<int>(items.size());
  const std::string_view given = Trimmed(value);
  if (option.kind == ValueKind::Phases) {
    // Phases count from 1 and items from 0, so with three items "3" gives item 2, while "0", "4"
    // and "03" are refused.
    if (given.size() == 1 && given[0] >= '1' && given[0] <= '0' + count)
      return given[0] - '1';
    throw ValueError(text::Key::PhasesAreOneTwoThree, value);
  }
  // Tested before the kind is looked at, so the mark works for sections and named items alike. A
  // bare "16" is then a value for a section but an index for a named list.
  if (given.starts_with(kIndexMark)) {
    const std::optional<int> index = IndexIn(given.substr(1));
    if (index && *index < count)
      return *index;
    NoItem(option, items, value, text::Key::NoSuchIndex);
  }
  if (option.kind == ValueKind::Section)
    return ByValue(option, items, given);
  return ByName(option, items, given);
}

}  // namespace poteri
