// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/catalogue.h"

namespace poteri {

// A piece of a symbol or formula as a person reads it: a subscript is written
// smaller and lower where the page can, and on the line where it cannot.
struct Span {
  std::string text;
  bool subscript = false;
};
using Spans = std::vector<Span>;

// The symbol an engineer writes for a quantity of the working.
struct Notation {
  // The handler whose quantity it is, empty for every handler that has no
  // symbol of its own for the name.
  std::string_view handler;
  // The name the handler stores the quantity under, which the JSON output
  // keeps.
  std::string_view name;
  // The symbol, a subscript between braces: "U{н}" is U with the index н.
  std::string_view symbol;
  // What it stands for, said once where it is first used.
  text::Key meaning;
};

// The symbol of a handler's quantity, or null for a name the table lacks.
const Notation* FindNotation(std::string_view handler, std::string_view name);

// The symbol of a quantity; the name itself, as one span, where the table
// has none.
Spans SymbolSpans(std::string_view handler, std::string_view name);

// A formula of the working with every quantity's name in its symbol.
Spans FormulaSpans(std::string_view handler, std::string_view formula);

// The spans run together on one line: "U{н}" becomes "Uн", "x{0}" "x₀".
std::string Flat(const Spans& spans);

// The length of the quantity's name that starts at i in a formula, or 0.
std::size_t NameLength(std::string_view formula, std::size_t i);

// The quantities already defined on one sheet, so that each is defined once.
class Definitions {
 public:
  // The meaning of the quantity's symbol at its first use, else empty.
  std::string_view FirstUse(std::string_view handler, std::string_view name);

 private:
  std::vector<std::string> defined_;
};

}  // namespace poteri
