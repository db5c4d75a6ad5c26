// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/notation.h"

#include <algorithm>

#include "calc/quantities.h"

namespace poteri {

namespace {

using text::Key;

// The quantities of the working: the handler (empty for all), the name the
// handler stores it under, the symbol with its subscript in braces, and
// what it stands for. Symbols as Russian electrical design writes them.
constexpr Notation kNotation[] = {
    {"", "U", "U", Key::MeaningU},
    {"", "UN", "U{н}", Key::MeaningLoadVoltage},
    {"", quantity::kLoss, "ΔU", Key::MeaningLoss},
    {"", quantity::kLossPercent, "ΔU%", Key::MeaningLossPercent},
    {"", quantity::kAllowedLoss, "ΔU{доп}%", Key::MeaningAllowedLoss},
    {"", "Cos", "cos φ", Key::MeaningCos},
    {"", "Sin", "sin φ", Key::MeaningSin},
    {"", quantity::kLoadCurrent, "I", Key::MeaningCurrent},
    {"", "P", "P", Key::MeaningPower},
    {"", "Q", "Q", Key::MeaningReactivePower},
    {"", "L", "L", Key::MeaningLength},
    {"", "l", "L", Key::MeaningLength},
    {"", "S", "S", Key::MeaningSection},
    {"", "D", "d", Key::MeaningDiameter},
    {"", "T", "t", Key::MeaningTemperature},
    {"", "R0", "ρ", Key::MeaningResistivity},
    {"", "tks", "α", Key::MeaningTemperatureFactor},
    {"", "R", "R", Key::MeaningResistance},
    {"", "x", "x{0}", Key::MeaningSpecificReactance},
    {"", "X", "X", Key::MeaningReactance},
    {"", "k", "k", Key::MeaningCircuitFactor},
    {"", "POgr", "P{пред}", Key::MeaningPowerLimit},
    {"", "Rp", "R{л}", Key::MeaningWiresResistance},
    {"", quantity::kLayingFactor, "K{п}", Key::MeaningLayingFactor},
    {"", quantity::kTableCurrent, "I{табл}", Key::MeaningTableCurrent},
    {"", quantity::kPermittedCurrent, "I{доп}", Key::MeaningPermittedCurrent},
    {"MoshnostDCChange", "R", "R{н}", Key::MeaningLoadResistance},
};

bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsNamePart(char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9');
}
// The first byte of a Cyrillic letter in UTF-8: a name such as Iдоп goes on
// with its index in Russian.
bool IsCyrillicLead(char c) {
  return c == '\xD0' || c == '\xD1';
}

// A symbol of the table in spans: its braces mark the subscript.
Spans Parse(std::string_view symbol) {
  Spans spans;
  std::string text;
  bool subscript = false;
  for (char c : symbol) {
    if (c == '{' || c == '}') {
      if (!text.empty())
        spans.push_back({std::move(text), subscript});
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
  if (!spans.empty() && spans.back().subscript == span.subscript)
    spans.back().text += span.text;
  else
    spans.push_back(std::move(span));
}

}  // namespace

std::size_t NameLength(std::string_view formula, std::size_t i) {
  if (!IsNameStart(formula[i]))
    return 0;
  std::size_t end = i + 1;
  while (end < formula.size()) {
    if (IsNamePart(formula[end])) {
      ++end;
    } else if (IsCyrillicLead(formula[end]) && end + 1 < formula.size()) {
      end += 2;
    } else {
      break;
    }
  }
  return end - i;
}

const Notation* FindNotation(std::string_view handler, std::string_view name) {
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
    for (char c : span.text)
      text += span.subscript && c >= '0' && c <= '9' ? kDigits[c - '0'] : std::string(1, c);
  }
  return text;
}

std::string_view Definitions::FirstUse(std::string_view handler, std::string_view name) {
  const Notation* notation = FindNotation(handler, name);
  if (!notation)
    return {};
  const std::string symbol(notation->symbol);
  if (std::find(defined_.begin(), defined_.end(), symbol) != defined_.end())
    return {};
  defined_.push_back(symbol);
  return text::Written(notation->meaning);
}

}  // namespace poteri
