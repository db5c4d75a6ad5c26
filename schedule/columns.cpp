// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedule/columns.h"

#include <algorithm>
#include <set>

#include "schedule/inert.h"
#include "schedule/schedule_error.h"

namespace poteri {

namespace {

// The names a schedule's header may give, besides the options'.
bool IsAnswerColumn(const Tab& tab, std::string_view name) {
  // Matches exactly, letter case included; a near miss is left to Misspelt.
  return name == kMessageColumn || name == kErrorColumn ||
         std::any_of(tab.outputs.begin(), tab.outputs.end(),
                     [name](const Output& output) { return output.name == name; });
}

std::vector<std::string_view> KnownNames(const Tab& tab) {
  std::vector<std::string_view> names{kIdColumn, kMessageColumn, kErrorColumn};
  for (const Option& option : tab.options) names.push_back(option.name);
  for (const Output& output : tab.outputs) names.push_back(output.name);
  return names;
}

// Changes ASCII letters only; the bytes of any other letter are compared as they are.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// How many letters must be put in, taken out, changed or swapped with the
// next to make one name the other, letter case aside (the optimal string
// alignment distance).
std::size_t Slips(std::string_view a, std::string_view b) {
  // d[i][j] is the number of slips between the first i bytes of a and the first j of b; the extra
  // row and column stand for an empty beginning.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      // Two neighbours swapped count as one slip, not two changes: "lenght" is 1 away from
      // "length".
      if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) &&
          Lower(a[i - 2]) == Lower(b[j - 1]))
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// The name of the tab's that the header's name misses by a slip, or empty:
// the case of any name, one letter of a name of up to six, two of a longer.
std::string_view Misspelt(const Tab& tab, std::string_view name) {
  for (std::string_view known : KnownNames(tab)) {
    // A known name of up to three bytes allows no slip but case, so "ID" is caught for "id" while
    // "ix" is not. "errors" is one slip from "error" and is caught. The first name within its
    // allowance is returned, not the nearest.
    const std::size_t allowed = known.size() <= 3 ? 0 : known.size() <= 6 ? 1 : 2;
    if (Slips(name, known) <= allowed)
      return known;
  }
  return {};
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The length of the space that parts groups of digits at the start of the
// text, or 0: a space, a no-break space (U+00A0) or a narrow one (U+202F).
std::size_t GroupSpace(std::string_view text) {
  // The three take 1, 2 and 3 bytes in UTF-8, so the caller must remove the length returned, not
  // one character.
  for (std::string_view space : {" ", "\u00A0", "\u202F"}) {
    if (text.starts_with(space))
      return space.size();
  }
  return 0;
}

}  // namespace

std::string Trimmed(std::string_view text) {
  // Only the plain space is trimmed; tabs and no-break spaces stay.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string WithoutDigitGroups(std::string_view text) {
  const std::string trimmed = Trimmed(text);
  std::string_view rest = trimmed;
  std::string digits;
  if (rest.starts_with('-') || rest.starts_with('+')) {
    digits += rest.front();
    rest.remove_prefix(1);
  }
  // Moves a run of digits from rest to digits if its length is within the bounds; otherwise it
  // changes neither.
  const auto group = [&](std::size_t least, std::size_t most) {
    std::size_t n = 0;
    while (n < rest.size() && IsDigit(rest[n])) ++n;
    if (n < least || n > most)
      return false;
    digits.append(rest.substr(0, n));
    rest.remove_prefix(n);
    return true;
  };
  // Text that does not fit is given back as it came, with its outer spaces, not as trimmed.
  if (!group(1, 3))
    return std::string(text);
  std::size_t groups = 1;
  // After the first group each must have exactly three digits: "15 000" becomes "15000", while "1
  // 23" and "15 0000" come back unchanged.
  for (std::size_t space = GroupSpace(rest); space != 0; space = GroupSpace(rest), ++groups) {
    rest.remove_prefix(space);
    if (!group(3, 3))
      return std::string(text);
  }
  // The integer digits end at the decimal separator, an exponent or the end.
  if (groups == 1 || !(rest.empty() || rest.front() == ',' || rest.front() == '.' ||
                       rest.front() == 'E' || rest.front() == 'e'))
    return std::string(text);
  // What follows the integer digits is added unchecked: "1 234,5" becomes "1234,5".
  return digits + std::string(rest);
}

std::size_t MostColumns(const Tab& tab) {
  // The 1 is the id and the 2 are the message and the error: 5 options and 3 results give 1 + 5 +
  // 3 + 2 + 64 = 75.
  return 1 + tab.options.size() + tab.outputs.size() + 2 + kMaxOtherColumns;
}

Columns ColumnsOf(const Tab& tab, const CsvRecord& header) {
  if (!header.error.empty())
    throw ScheduleError("the schedule's header row: " + header.error);
  // The reader counts every field but keeps only as many as it was told to, so a larger count
  // means names were dropped and the header cannot be checked in full.
  if (header.count > header.fields.size()) {
    throw ScheduleError("столбцов в заголовке таблицы: " + std::to_string(header.count) +
                        ", а в таблице этой вкладки их может быть не больше " +
                        std::to_string(MostColumns(tab)) + ": id, " +
                        std::to_string(tab.options.size()) + " исходных данных, " +
                        std::to_string(tab.outputs.size()) + " результатов, message, error и " +
                        std::to_string(kMaxOtherColumns) + " столбцов сверх них");
  }
  Columns columns;
  std::set<std::string> seen;
  for (const std::string& field : header.fields) {
    const std::string name = Trimmed(field);
    // Exact names are tried before Misspelt, which would find them too, at no slips, and have them
    // refused.
    if (const Option* option = FindOption(tab, name)) {
      columns.push_back({Column::Kind::Input, option});
    } else if (name == kIdColumn) {
      columns.push_back({Column::Kind::Id});
    } else if (IsAnswerColumn(tab, name)) {
      columns.push_back({Column::Kind::Answer});
    } else if (const std::string_view known = Misspelt(tab, name); !known.empty()) {
      throw ScheduleError("столбец «" + name + "» таблице не известен; может быть, «" +
                          std::string(known) + "»?");
    } else {
      // Kept as the answer writes it again: a formula's text made inert there.
      columns.push_back({Column::Kind::Other, nullptr, Unmarked(name)});
      // Skips the test for repeats, so unknown columns may share a name or have none.
      continue;
    }
    if (!seen.insert(name).second)
      throw ScheduleError("столбец «" + name + "» в заголовке таблицы дважды");
  }
  const auto others = std::count_if(columns.begin(), columns.end(), [](const Column& column) {
    return column.kind == Column::Kind::Other;
  });
  // The limit on all columns does not cover this: where a tab may have 75 in all, a header of 70
  // unknown names passes the first test and is refused here.
  if (static_cast<std::size_t>(others) > kMaxOtherColumns) {
    throw ScheduleError(
        "столбцов, не известных программе, в заголовке таблицы: " + std::to_string(others) +
        ", а их может быть не больше " + std::to_string(kMaxOtherColumns));
  }
  return columns;
}

bool HasId(const Columns& columns) {
  return std::any_of(columns.begin(), columns.end(),
                     [](const Column& column) { return column.kind == Column::Kind::Id; });
}

std::string OtherColumnNames(const Columns& columns) {
  std::string names;
  for (const Column& column : columns) {
    if (column.kind != Column::Kind::Other)
      continue;
    names += names.empty() ? "" : ", ";
    names += column.name.empty() ? "столбец без имени" : "«" + column.name + "»";
  }
  return names;
}

Values ValuesOf(const Columns& columns, const std::vector<std::string>& cells) {
  std::vector<const Option*> options;
  // Every column gets an entry, null for one that is no input, so that options and cells keep the
  // same positions.
  for (const Column& column : columns)
    options.push_back(column.kind == Column::Kind::Input ? column.option : nullptr);
  return ValuesOf(options, cells);
}

Values ValuesOf(const std::vector<const Option*>& options, const std::vector<std::string>& cells) {
  Values values;
  // Stops at the shorter of the two: a short row leaves its last options without values, and extra
  // cells are ignored.
  for (std::size_t i = 0; i < options.size() && i < cells.size(); ++i) {
    // An empty cell gives no entry at all, so the option counts as not given rather than as given
    // empty.
    if (!options[i] || cells[i].empty())
      continue;
    // Digit groups are taken out for options of kind Text only; cells of other kinds pass as
    // written.
    values.emplace(options[i]->name,
                   options[i]->kind == ValueKind::Text ? WithoutDigitGroups(cells[i]) : cells[i]);
  }
  return values;
}

}  // namespace poteri
