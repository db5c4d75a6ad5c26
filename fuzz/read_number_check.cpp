// SPDX-License-Identifier: GPL-3.0-or-later
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "calc/decimals.h"
#include "form/number.h"
#include "fuzz/checks.h"
#include "fuzz/finding.h"

namespace poteri::fuzz {

namespace {

// The text with every byte outside printable ASCII as \xNN, for a report.
std::string Escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return out;
}

[[noreturn]] void Fail(std::string_view text, const std::string& what) {
  fuzz::Fail("'" + Escaped(text) + "': " + Escaped(what));
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A text taken apart by the syntax of a number, scanned here on its own so
// that the rule's scanner is checked against a second reading of the syntax.
struct Syntax {
  bool number = false;
  bool negative = false;
  std::string integerDigits;
  std::string fractionDigits;
  long exponent = 0;
};

Syntax Scan(std::string_view t) {
  Syntax s;
  std::size_t i = 0;
  const auto at = [&](char c) { return i < t.size() && t[i] == c; };
  const auto atDigit = [&] { return i < t.size() && IsDigit(t[i]); };
  while (at(' ')) ++i;
  if (at('+') || at('-'))
    s.negative = t[i++] == '-';
  while (atDigit()) s.integerDigits += t[i++];
  bool comma = false;
  if (at(',')) {
    comma = true;
    ++i;
    while (atDigit()) s.fractionDigits += t[i++];
  }
  if (s.integerDigits.empty() && !comma)
    return s;
  if (at('E') || at('e')) {
    ++i;
    bool negativeExponent = false;
    if (at('+') || at('-'))
      negativeExponent = t[i++] == '-';
    while (atDigit()) {
      if (s.exponent >= 500)
        return s;
      s.exponent = s.exponent * 10 + (t[i++] - '0');
    }
    if (negativeExponent)
      s.exponent = -s.exponent;
  }
  while (at(' ')) ++i;
  s.number = i == t.size();
  return s;
}

// The value of a scanned number as the C library converts it, correctly
// rounded to extended precision; infinite beyond the extended range.
long double Reference(const Syntax& s) {
  const std::string literal = std::string(s.negative ? "-" : "") + "0" + s.integerDigits + "." +
                              s.fractionDigits + "0e" + std::to_string(s.exponent);
  return std::strtold(literal.c_str(), nullptr);
}

bool SameValue(long double a, long double b) {
  return a == b && std::signbit(a) == std::signbit(b);
}

// The shortest text that reads back as v in the C library, with the decimal
// comma: it must read back as v under the reading rule too.
std::string Shortest(long double v) {
  char buffer[128];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  std::string text(buffer, ec == std::errc() ? end : buffer);
  for (char& c : text) {
    if (c == '.')
      c = ',';
  }
  return text;
}

// The form of a written number: an optional "-", at most 15 significant
// digits with at most one decimal comma and no trailing zero after it, and
// an optional exponent "E" with an optional "-" and no "+".
bool WellWritten(std::string_view w) {
  std::size_t i = 0;
  if (i < w.size() && w[i] == '-')
    ++i;
  const std::size_t mantissaStart = i;
  while (i < w.size() && IsDigit(w[i])) ++i;
  if (i == mantissaStart)
    return false;
  bool comma = false;
  if (i < w.size() && w[i] == ',') {
    comma = true;
    ++i;
    const std::size_t fractionStart = i;
    while (i < w.size() && IsDigit(w[i])) ++i;
    if (i == fractionStart || w[i - 1] == '0')
      return false;
  }
  const std::string_view mantissa = w.substr(mantissaStart, i - mantissaStart);
  if (i < w.size()) {
    if (w[i] != 'E')
      return false;
    ++i;
    if (i < w.size() && w[i] == '-')
      ++i;
    const std::size_t exponentStart = i;
    while (i < w.size() && IsDigit(w[i])) ++i;
    if (i == exponentStart || i != w.size())
      return false;
  }
  std::size_t significant = 0;
  bool leading = true;
  for (char c : mantissa) {
    if (c == ',')
      continue;
    if (c != '0')
      leading = false;
    if (!leading)
      ++significant;
  }
  if (!comma && mantissa.size() > 1 && mantissa.front() == '0')
    return false;
  // Trailing zeros of a whole number are digits of its size, not of its
  // precision, so only the digits before them count.
  if (!comma) {
    const std::size_t lastNonZero = mantissa.find_last_not_of('0');
    significant = lastNonZero == std::string_view::npos ? 0 : lastNonZero + 1;
  }
  return significant <= 15;
}

// The writing rule's text for a value that it can round, built step by step
// as the rule says, with the C library's printf making the 15 digits.
std::string ReferenceWrite(Real v, int k) {
  const long double power = k == 3 ? 1e3L : 1e5L;
  const long double quotient =
      static_cast<long double>(std::nearbyint(static_cast<long double>(v.value()) * power)) / power;
  if (quotient == 0)
    return "0";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14Le", std::fabs(quotient));
  const std::string sci = buffer;  // d.dddddddddddddde±x
  std::string d = sci.substr(0, 1) + sci.substr(2, 14);
  d.erase(d.find_last_not_of('0') + 1);
  const int e = std::stoi(sci.substr(17)) + 1;  // the value is 0.d x 10^e
  const int n = static_cast<int>(d.size());
  std::string text = quotient < 0 ? "-" : "";
  if (e > 15 || e < -3) {
    text += d.substr(0, 1) + (n > 1 ? "," + d.substr(1) : "") + "E" + std::to_string(e - 1);
  } else if (e <= 0) {
    text += "0," + std::string(-e, '0') + d;
  } else if (n <= e) {
    text += d + std::string(e - n, '0');
  } else {
    text += d.substr(0, e) + "," + d.substr(e);
  }
  return text;
}

// The writing rule for v with k decimals: it writes a well-formed text within
// half a unit of the k-th decimal (and the 15-digit rounding) of v, which
// reads back and writes again as the same text; it refuses only a product
// with 10^k of 2^63 or more.
void CheckWrite(std::string_view source, Real v, int k) {
  const long double power = k == 3 ? 1e3L : 1e5L;
  const long double scaled = std::fabs(static_cast<long double>(v.value())) * power;
  std::string w;
  try {
    w = WriteNumber(v, k);
  } catch (const FormError& error) {
    if (error.what() != kInvalidOperation)
      Fail(source, "writing raised " + std::string(error.what()));
    if (scaled < 9.2e18L)
      Fail(source, "writing refused a value that fits");
    return;
  }
  if (scaled > 9.3e18L)
    Fail(source, "wrote a value beyond 2^63 units: " + w);
  if (!WellWritten(w))
    Fail(source, "written as the malformed text '" + w + "'");
  const std::string reference = ReferenceWrite(v, k);
  if (w != reference)
    Fail(source, "written as '" + w + "', step by step '" + reference + "'");
  long double back = 0;
  try {
    back = ReadNumber(w).value();
  } catch (const FormError&) {
    Fail(source, "written text '" + w + "' does not read back");
  }
  const long double error = std::fabs(back - static_cast<long double>(v.value()));
  const long double allowed =
      0.5L / power + std::fabs(static_cast<long double>(v.value())) * 1e-14L;
  if (error > allowed)
    Fail(source, "written as '" + w + "', too far from the value");
  // The 15-digit rounding may carry a value just below 2^63 units over it,
  // and then the written text cannot be written again.
  if (std::fabs(back) * power >= 9.2e18L)
    return;
  const std::string again = WriteNumber(Real(Ext(back)), k);
  if (again != w)
    Fail(source, "written as '" + w + "' but that text writes as '" + again + "'");
}

void Check(std::string_view text) {
  const Syntax syntax = Scan(text);
  long double value = 0;
  try {
    value = ReadNumber(text).value();
  } catch (const FormError& error) {
    // The message is a C string, as the error box shows it: a NUL in the
    // text ends it.
    const std::string expected = "'" + std::string(text) + "' is not a valid floating point value";
    if (error.what() != std::string_view(expected.c_str())) {
      Fail(text, "refused with the message " + std::string(error.what()));
    }
    if (syntax.number && std::isfinite(Reference(syntax)))
      Fail(text, "a number was refused");
    return;
  }
  if (!syntax.number)
    Fail(text, "a text that is not a number was read");
  const long double reference = Reference(syntax);
  if (!std::isfinite(reference))
    Fail(text, "a value beyond the extended range was read");
  if (!SameValue(value, reference))
    Fail(text, "read as a value other than the correctly rounded one");

  const std::string shortest = Shortest(value);
  try {
    if (!SameValue(ReadNumber(shortest).value(), value)) {
      Fail(text, "its shortest form '" + shortest + "' reads as another value");
    }
  } catch (const FormError&) {
    Fail(text, "its shortest form '" + shortest + "' does not read");
  }

  if (std::fabs(value) <= std::numeric_limits<double>::max()) {
    const Real stored = Ext(value);
    CheckWrite(text, stored, kResultDecimals);
    CheckWrite(text, stored, kDerivedDecimals);
  }
}

}  // namespace

std::optional<std::string> CheckReadNumber(const std::uint8_t* data, std::size_t size) {
  return FindingIn(data, size, Check);
}

}  // namespace poteri::fuzz
