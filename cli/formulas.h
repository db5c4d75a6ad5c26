// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace poteri::cli {

// Where a quantity of a handler's run comes from.
enum class Source {
  Computed,  // by the formula
  Field,     // read from the field named
  Table,     // read from a row of the table named
  Material,  // a constant of the metal chosen in the field named
  Note,      // a constant, explained by the note
};

// How a handler obtains one of its quantities, in the words of the working.
struct Formula {
  std::string_view handler;
  // The case it applies to: empty for every case, otherwise the start of the
  // run's case (see RunCase), so "power" covers "power1" and "power3".
  std::string_view variant;
  std::string_view name;
  Source source;
  std::string_view text;  // the formula, field, table, material field or note
  std::string_view unit;
  std::string_view shownAs = {};  // the name to print when not the code's own
};

// The first formula of the handler for the quantity that suits the case.
const Formula* FindFormula(std::string_view handler, std::string_view runCase,
                           std::string_view name);

// What a handler's step of the working is called.
std::string_view HandlerTitle(std::string_view handler);

}  // namespace poteri::cli
