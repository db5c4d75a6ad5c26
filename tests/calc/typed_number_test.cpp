// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "calc/description.h"
#include "calc/tform2.h"
#include "form/recording_platform.h"
#include "tests/support/row_name.h"
#include "tests/support/typing.h"

// A number as a person types it, digits with at most one separator ("," or
// "."), with or without a leading zero or a leading separator, is the number
// the field then holds: typed key by key into an empty field, over the whole
// text, or into a list within its search interval.

namespace poteri {
namespace {

using namespace std::chrono_literals;

// How the keys reach the field.
enum class Route {
  EmptyField,         // the field's text deleted first
  WholeTextSelected,  // "12,5" pasted first, then selected whole
  ListSearch,         // the list's last item chosen first, then a pause
};

// A field that starts disabled takes keys once its tab's mode makes it the
// typed input.
struct Mode {
  Member field;
  Member radio;
  int item;
};
constexpr Mode kModes[] = {
    {&TForm2::DiametrDC, &TForm2::SD, 1},
    {&TForm2::TokDC, &TForm2::MoshnostTokDC, 1},
    {&TForm2::Soprotivlenie, &TForm2::MoshnostTokDC, 2},
    {&TForm2::TokAC, &TForm2::MoshnostTokAC, 1},
    {&TForm2::TokS, &TForm2::MoshnostTokS, 1},
};

// A form after start-up whose list search sees the keys 100 ms apart.
class Typist {
 public:
  Typist() {
    form.SetPlatform(&platform);
    form.SetClock([this] { return now += 100ms; });
    form.Activate();
  }

  // Types the keys into the field by the route; gives the text it then holds.
  std::string Type(Member member, Route route, std::u32string_view keys) {
    Field& field = form.*member;
    for (const Mode& mode : kModes) {
      if (mode.field == member)
        form.ChooseItem(form.*mode.radio, mode.item);
    }
    EditCase edit{};
    edit.keys = keys;
    switch (route) {
      case Route::EmptyField:
        form.EditText(field, "");
        break;
      case Route::WholeTextSelected:
        edit.pasted = "12,5";
        edit.selection = {0, 4};
        break;
      case Route::ListSearch:
        form.ChooseItem(field, static_cast<int>(field.Items().size()) - 1);
        now += 1s;
        break;
    }
    Edit(form, field, edit);
    return field.Text();
  }

  RecordingPlatform platform;
  TForm2 form;
  std::chrono::milliseconds now{100000};
};

std::u32string Keys(std::string_view typed) {
  return {typed.begin(), typed.end()};
}

// The number as the program writes it: its separator a comma.
std::string WithComma(std::string typed) {
  std::replace(typed.begin(), typed.end(), '.', ',');
  return typed;
}

// The combo completes a number to its first item that begins with it.
std::string Completed(const Field& combo, const std::string& number) {
  for (const std::string& item : combo.Items()) {
    if (item.starts_with(number))
      return item;
  }
  return number;
}

// A list shows the item of the number's value, else the first item that
// begins with the number; nothing is to be expected where neither exists.
std::optional<std::string> ListItemFor(const Field& list, const std::string& number) {
  const long double value = ReadNumber(number).value();
  for (const std::string& item : list.Items()) {
    if (ReadNumber(item).value() == value)
      return item;
  }
  const std::string written = number.starts_with(',') ? "0" + number : number;
  for (const std::string& item : list.Items()) {
    if (item.starts_with(written))
      return item;
  }
  return std::nullopt;
}

// The numbers a tenfold section was once typed with, and what each shows.
struct NumberCase {
  std::string name;
  Member field;
  Route route;
  std::string typed;
  std::string shown;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << c.name;
}

class TypedNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(TypedNumber, IsTheNumberShown) {
  const NumberCase& c = GetParam();
  Typist typist;
  EXPECT_EQ(typist.Type(c.field, c.route, Keys(c.typed)), c.shown);
}

constexpr Member kSection = &TForm2::SechenieDC;
constexpr Member kAcSection = &TForm2::SechenieAC;
constexpr Member kLength = &TForm2::DlinaDC;

INSTANTIATE_TEST_SUITE_P(
    Rows, TypedNumber,
    testing::Values(
        NumberCase{"SectionOneAndHalf", kSection, Route::WholeTextSelected, "1,5", "1,50"},
        NumberCase{"SectionPointSeventyFive", kSection, Route::WholeTextSelected, "0.75", "0,75"},
        NumberCase{"SectionFourAndHalfNoItem", kSection, Route::WholeTextSelected, "4,5", "4,5"},
        NumberCase{"SectionTwoAndHalf", kSection, Route::WholeTextSelected, "2,5", "2,50"},
        NumberCase{"SectionSixteen", kSection, Route::WholeTextSelected, "16", "16,00"},
        NumberCase{"SectionFromSeparator", kSection, Route::WholeTextSelected, ",5", ",5"},
        NumberCase{"SectionPointIntoEmpty", kSection, Route::EmptyField, "1.5", "1,50"},
        NumberCase{"SectionThreeAndHalfNotThirtyFive", kSection, Route::EmptyField, "3,5", "3,5"},
        NumberCase{"SectionTwelveAndHalfNot120", kSection, Route::WholeTextSelected, "12.5",
                   "12,5"},
        NumberCase{"AcSectionOneAndHalf", kAcSection, Route::ListSearch, "1,5", "1,50"},
        NumberCase{"AcSectionOnePointFive", kAcSection, Route::ListSearch, "1.5", "1,50"},
        NumberCase{"AcSectionPointSeventyFive", kAcSection, Route::ListSearch, "0.75", "0,75"},
        NumberCase{"AcSectionTwoAndHalf", kAcSection, Route::ListSearch, "2,5", "2,50"},
        NumberCase{"AcSectionSixteen", kAcSection, Route::ListSearch, "16", "16,00"},
        NumberCase{"AcSectionFromSeparator", kAcSection, Route::ListSearch, ",5", "0,50"},
        NumberCase{"LengthFromSeparatorOverComma", kLength, Route::WholeTextSelected, ",5", ",5"},
        NumberCase{"LengthPointSeventyFive", kLength, Route::WholeTextSelected, "0.75", "0,75"},
        NumberCase{"LengthIntoEmpty", kLength, Route::EmptyField, "4.5", "4,5"}),
    RowName<NumberCase>);

// The ways a person types an item's number: as written, without the
// fraction's trailing zeros (and its separator, if nothing is left), and
// below one each of these without the leading zero.
std::vector<std::string> Spellings(const std::string& item) {
  std::vector<std::string> spellings = {item};
  std::string trimmed = item.substr(0, item.find_last_not_of('0') + 1);
  if (trimmed.ends_with(','))
    trimmed.pop_back();
  if (trimmed != item)
    spellings.push_back(trimmed);
  for (std::size_t i = 0, n = spellings.size(); i < n; ++i) {
    if (spellings[i].starts_with("0,"))
      spellings.push_back(spellings[i].substr(1));
  }
  return spellings;
}

// Every item of both section lists, each spelling typed with "," and with
// ".": the combo shows the item (a number typed from its separator, which no
// item begins with, as typed) and the list chooses it.
TEST(TypedNumbers, EveryItemOfTheSectionListsByEverySpelling) {
  struct Way {
    Member field;
    Route route;
  };
  for (const Way way : {Way{kSection, Route::EmptyField}, Way{kSection, Route::WholeTextSelected},
                        Way{kAcSection, Route::ListSearch}}) {
    const std::vector<std::string> items = (TForm2().*way.field).Items();
    for (const std::string& item : items) {
      for (const std::string& spelling : Spellings(item)) {
        for (const char separator : {',', '.'}) {
          std::string typed = spelling;
          std::replace(typed.begin(), typed.end(), ',', separator);
          const bool asTyped = way.field == kSection && typed.front() == separator;
          SCOPED_TRACE(NameOf(way.field) + " typed " + typed +
                       (way.route == Route::EmptyField ? " into the empty field" : ""));
          Typist typist;
          EXPECT_EQ(typist.Type(way.field, way.route, Keys(typed)),
                    asTyped ? WithComma(typed) : item);
        }
      }
    }
  }
}

// Every integer part the section lists' items begin with, and more, then a
// separator and a decimal: the combo completes only what begins an item, and
// the list finds the item of the value or the first that begins with it.
TEST(TypedNumbers, EveryIntegerPartBeforeADecimal) {
  for (int whole = 0; whole <= 310; ++whole) {
    for (const std::string tail : {",5", ".0", ","}) {
      const std::string typed = std::to_string(whole) + tail;
      const std::string number = WithComma(typed);
      SCOPED_TRACE("typed " + typed);
      Typist combo;
      EXPECT_EQ(combo.Type(kSection, Route::EmptyField, Keys(typed)),
                Completed(combo.form.SechenieDC, number));
      Typist list;
      const std::string shown = list.Type(kAcSection, Route::ListSearch, Keys(typed));
      if (const auto item = ListItemFor(list.form.SechenieAC, number)) {
        EXPECT_EQ(shown, *item);
      }
    }
  }
}

// Digits with at most one separator: an integer part (none, a zero, or
// digits that begin with no zero) and a fraction (none, a separator alone,
// or a separator and digits), not both empty.
std::string RandomNumber(std::mt19937& random) {
  const auto pick = [&random](int below) {
    return std::uniform_int_distribution<int>(0, below - 1)(random);
  };
  const auto digits = [&](int count) {
    std::string text;
    for (int n = 0; n < count; ++n) text += static_cast<char>('0' + pick(10));
    return text;
  };
  std::string number;
  switch (pick(3)) {
    case 0:
      break;
    case 1:
      number = "0";
      break;
    default:
      number = static_cast<char>('1' + pick(9)) + digits(pick(4));
      break;
  }
  const int fraction = number.empty() ? 1 + pick(4) : pick(5) - 1;
  if (fraction >= 0)
    number += (pick(2) ? "," : ".") + digits(fraction);
  return number;
}

// Random numbers in every field with a key filter, by every route it takes.
TEST(TypedNumbers, RandomNumbersInEveryFilteredField) {
  std::mt19937 random(19);
  const TForm2 blank;
  for (const Field* field : blank.Fields()) {
    if (!field->HasKeyFilter())
      continue;
    const Member member = FieldNamed(field->Name());
    const bool list = field->Kind() == FieldKind::DropDownList;
    const std::vector<Route> routes =
        list ? std::vector{Route::ListSearch}
             : std::vector{Route::EmptyField, Route::WholeTextSelected};
    for (int n = 0; n < 40; ++n) {
      const std::string typed = RandomNumber(random);
      const std::string number = WithComma(typed);
      for (const Route route : routes) {
        SCOPED_TRACE(field->Name() + " typed " + typed +
                     (route == Route::EmptyField ? " into the empty field" : ""));
        Typist typist;
        const std::string shown = typist.Type(member, route, Keys(typed));
        const Field& typedInto = typist.form.*member;
        if (list) {
          if (const auto item = ListItemFor(typedInto, number)) {
            EXPECT_EQ(shown, *item);
          }
        } else if (field->Kind() == FieldKind::EditableCombo) {
          EXPECT_EQ(shown, Completed(typedInto, number));
        } else {
          EXPECT_EQ(shown, number);
        }
      }
    }
  }
}

}  // namespace
}  // namespace poteri
