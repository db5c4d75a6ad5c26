// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/notation.h"

#include <algorithm>

#include "calc/quantities.h"

namespace poteri {

namespace {

// The quantities of the working: the handler (empty for all), the name the
// handler stores it under, the symbol with its subscript in braces, and
// what it stands for. Symbols as Russian electrical design writes them.
constexpr Notation kNotation[] = {
    {"", "U", "U", "напряжение сети"},
    {"", "UN", "U{н}", "напряжение у нагрузки"},
    {"", quantity::kLoss, "ΔU", "потеря напряжения в линии"},
    {"", quantity::kLossPercent, "ΔU%", "потеря напряжения в процентах от U"},
    {"", quantity::kAllowedLoss, "ΔU{доп}%", "допустимая потеря напряжения, % от U"},
    {"", "Cos", "cos φ", "коэффициент мощности нагрузки"},
    {"", "Sin", "sin φ", "синус угла сдвига фаз"},
    {"", quantity::kLoadCurrent, "I", "ток нагрузки"},
    {"", "P", "P", "активная мощность нагрузки"},
    {"", "Q", "Q", "реактивная мощность нагрузки"},
    {"", "L", "L", "длина линии"},
    {"", "l", "L", "длина линии"},
    {"", "S", "S", "сечение жилы"},
    {"", "D", "d", "диаметр жилы"},
    {"", "T", "t", "температура жилы, °C"},
    {"", "R0", "ρ", "удельное сопротивление материала жилы при 20 °C"},
    {"", "tks", "α", "температурный коэффициент сопротивления материала"},
    {"", "R", "R", "активное сопротивление жилы на длине линии"},
    {"", "x", "x{0}", "удельное индуктивное сопротивление линии"},
    {"", "X", "X", "индуктивное сопротивление линии"},
    {"", "k", "k", "коэффициент схемы сети"},
    {"", "POgr", "P{пред}", "мощность, при которой теряется всё напряжение сети"},
    {"", "Rp", "R{л}", "сопротивление обоих проводов линии"},
    {"", quantity::kLayingFactor, "K{п}", "поправочный коэффициент на способ прокладки"},
    {"", quantity::kTableCurrent, "I{табл}", "длительно допустимый ток по таблице"},
    {"", quantity::kPermittedCurrent, "I{доп}", "допустимый ток с поправкой на прокладку"},
    {"MoshnostDCChange", "R", "R{н}", "сопротивление нагрузки"},
};

// Compares ASCII ranges directly, so the answer does not depend on the locale and bytes of UTF-8
// letters are never taken for Latin ones.
bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
// Digits may continue a name but not start it: R0 is one name, while in 2*R the 2 stays outside.
bool IsNamePart(char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9');
}
// The first byte of a Cyrillic letter in UTF-8: a name such as Iдоп goes on
// with its index in Russian.
bool IsCyrillicLead(char c) {
  // These two lead bytes cover U+0400 to U+047F, the Russian alphabet included, and each is
  // followed by one more byte.
  return c == '\xD0' || c == '\xD1';
}

// A symbol of the table in spans: its braces mark the subscript.
Spans Parse(std::string_view symbol) {
  // A brace closes the span gathered so far and sets the style of the next: "ΔU{доп}%" gives ΔU on
  // the line, доп as subscript and % on the line. Braces do not nest.
  Spans spans;
  std::string text;
  bool subscript = false;
  for (char c : symbol) {
    if (c == '{' || c == '}') {
      // Skips the empty piece that a brace at the very start, or two in a row, would leave.
      if (!text.empty())
        spans.push_back({std::move(text), subscript});
      // The string may just have been moved from, which leaves its content unspecified, so it is
      // emptied before the next piece.
      text.clear();
      subscript = c == '{';
    } else {
      text += c;
    }
  }
  if (!text.empty())
    spans.push_back({std::move(text), subscript});
  return spans;
}

void Append(Spans& spans, Span span) {
  // Joining neighbours of one style also puts characters back together: FormulaSpans hands over
  // plain text byte by byte, and the bytes of a UTF-8 sign must end up in one span.
  if (!spans.empty() && spans.back().subscript == span.subscript)
    spans.back().text += span.text;
  else
    spans.push_back(std::move(span));
}

}  // namespace

std::size_t NameLength(std::string_view formula, std::size_t i) {
  // Reads formula[i] unchecked, so i must be less than the formula's size.
  if (!IsNameStart(formula[i]))
    return 0;
  std::size_t end = i + 1;
  while (end < formula.size()) {
    if (IsNamePart(formula[end])) {
      ++end;
    } else if (IsCyrillicLead(formula[end]) && end + 1 < formula.size()) {
      // Steps over both bytes of the letter, so a name never ends in the middle of one: Iдоп is 7
      // bytes long.
      end += 2;
    } else {
      break;
    }
  }
  return end - i;
}

const Notation* FindNotation(std::string_view handler, std::string_view name) {
  // A handler's own row wins wherever it stands in the table; the general row is only remembered
  // until the search ends. So R is "R{н}" for MoshnostDCChange and plain "R" for other handlers.
  const Notation* general = nullptr;
  for (const Notation& notation : kNotation) {
    if (notation.name != name)
      continue;
    if (notation.handler == handler)
      return &notation;
    if (notation.handler.empty())
      general = &notation;
  }
  return general;
}

Spans SymbolSpans(std::string_view handler, std::string_view name) {
  const Notation* notation = FindNotation(handler, name);
  return notation ? Parse(notation->symbol) : Spans{{std::string(name), false}};
}

Spans FormulaSpans(std::string_view handler, std::string_view formula) {
  Spans spans;
  // Names are taken whole and everything else a byte at a time. "UN-x" becomes U, subscript н,
  // then "-x" joined into one span, then subscript 0.
  for (std::size_t i = 0; i < formula.size();) {
    const std::size_t length = NameLength(formula, i);
    if (length == 0) {
      Append(spans, {std::string(1, formula[i++]), false});
      continue;
    }
    for (Span& span : SymbolSpans(handler, formula.substr(i, length)))
      Append(spans, std::move(span));
    i += length;
  }
  return spans;
}

// A digit written as a subscript where a line of plain text can: x₀.
std::string Flat(const Spans& spans) {
  static constexpr const char* kDigits[] = {"₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉"};
  std::string text;
  for (const Span& span : spans) {
    // Going byte by byte is fine for UTF-8, as no byte of a longer character equals a digit.
    // Subscript letters stay as they are, and digits outside a subscript are not changed.
    for (char c : span.text)
      text += span.subscript && c >= '0' && c <= '9' ? kDigits[c - '0'] : std::string(1, c);
  }
  return text;
}

std::string_view Definitions::FirstUse(std::string_view handler, std::string_view name) {
  const Notation* notation = FindNotation(handler, name);
  if (!notation)
    return {};
  // Remembered by symbol, not by name: L and l share the symbol L, so the second of them gets no
  // definition, while R and "R{н}" are each defined.
  const std::string symbol(notation->symbol);
  if (std::find(defined_.begin(), defined_.end(), symbol) != defined_.end())
    return {};
  // The call changes the state, so quantities must be asked for in the order the sheet shows them.
  defined_.push_back(symbol);
  return notation->meaning;
}

}  // namespace poteri
