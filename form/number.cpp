// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/number.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace poteri {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

[[noreturn]] void NotANumber(std::string_view text) {
  throw FormError("'" + std::string(text) + "' is not a valid floating point value");
}

// Powers of ten, every one exact in extended precision (5^27 < 2^64).
constexpr std::array<long double, 28> kPowersOfTen = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// Integers of up to 19 digits are exact in extended precision too.
constexpr std::size_t kExactDigits = 19;
// Below this a rounded integer has at most 15 digits, so they are the
// general format's digits as they stand.
constexpr std::int64_t kFifteenDigits = 1'000'000'000'000'000;

constexpr long double kTwoTo63 = 9223372036854775808.0L;

}  // namespace

void RaiseFault(std::string_view message) {
  throw FormError(std::string(message));
}

[[noreturn]] void RaiseNotFinite(long double r) {
  RaiseFault(std::isnan(r) ? kInvalidOperation : kOverflow);
}

[[noreturn]] void RaiseQuotientFault(long double dividend) {
  RaiseFault(dividend == 0 ? kInvalidOperation : kDivisionByZero);
}

Ext ReadNumber(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;

  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-'))
    negative = text[i++] == '-';

  // All digits before and after the comma form one integer; the comma only
  // moves the decimal exponent. The integer is kept as long as it is exact
  // and otherwise rebuilt from the two runs of digits.
  std::uint64_t whole = 0;
  std::size_t significant = 0;
  const auto takeDigits = [&] {
    for (; i < n && IsDigit(text[i]); ++i) {
      if (significant == 0 && text[i] == '0')
        continue;
      if (++significant <= kExactDigits) {
        whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
      }
    }
  };
  const std::size_t integerStart = i;
  takeDigits();
  const std::size_t integerEnd = i;
  std::size_t fractionStart = i;
  std::size_t fractionEnd = i;
  if (i < n && text[i] == ',') {
    fractionStart = ++i;
    takeDigits();
    fractionEnd = i;
  }
  if (i == integerStart)
    NotANumber(text);
  long long scale = -static_cast<long long>(fractionEnd - fractionStart);

  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
      negativeExponent = text[i++] == '-';
    long long exponent = 0;
    for (; i < n && IsDigit(text[i]); ++i) {
      if (exponent >= 500)
        NotANumber(text);
      exponent = exponent * 10 + (text[i] - '0');
    }
    scale += negativeExponent ? -exponent : exponent;
  }

  while (i < n && text[i] == ' ') ++i;
  if (i != n)
    NotANumber(text);

  if (significant == 0)
    return Ext(negative ? -0.0L : 0.0L);

  // An exact integer scaled by an exact power of ten is one correctly rounded
  // operation: the same value as the full conversion below, at a fraction of
  // its cost, for every text a user types or a handler writes.
  if (significant <= kExactDigits && scale >= -27 && scale <= 27) {
    const long double power = kPowersOfTen[static_cast<std::size_t>(scale < 0 ? -scale : scale)];
    const long double value = scale < 0 ? whole / power : whole * power;
    return Ext(negative ? -value : value);
  }

  // Without a decimal point the conversion cannot depend on the C locale.
  std::string literal = std::string(text.substr(integerStart, integerEnd - integerStart)) +
                        std::string(text.substr(fractionStart, fractionEnd - fractionStart)) + "e" +
                        std::to_string(scale);
  errno = 0;
  long double value = std::strtold(literal.c_str(), nullptr);
  if (std::isinf(value))
    NotANumber(text);
  return Ext(negative ? -value : value);
}

std::string WriteNumber(Real v, int k) {
  const long double product = (Ext(v) * kPowersOfTen.at(k)).value();
  // Ties to even; rint leaves the environment alone, where nearbyint saves and
  // restores it only to keep the inexact flag, which nothing reads.
  const long double rounded = std::rint(product);
  if (std::fabs(rounded) >= kTwoTo63)
    RaiseFault(kInvalidOperation);
  const std::int64_t whole = static_cast<std::int64_t>(rounded);
  if (whole == 0)
    return "0";

  const bool negative = whole < 0;
  char digits[64];   // d1 ... dn, then trailing zeros that are dropped
  int n = 0;         // the number of digits kept
  int exponent = 0;  // the value is 0.d1...dn x 10^exponent
  if (whole > -kFifteenDigits && whole < kFifteenDigits) {
    // The quotient's 15 significant digits are the integer's digits.
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, negative ? -whole : whole);
    (void)ec;
    n = static_cast<int>(end - digits);
    exponent = n - k;
  } else {
    const long double quotient = static_cast<long double>(whole) / kPowersOfTen.at(k);
    // 15 significant digits as d.dddddddddddddde±x.
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, quotient, std::chars_format::scientific, 14);
    (void)ec;
    std::string_view sci(buffer, end - buffer);
    if (negative)
      sci.remove_prefix(1);
    const std::size_t e = sci.find('e');
    for (char c : sci.substr(0, e)) {
      if (IsDigit(c))
        digits[n++] = c;
    }
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(),
                    exponent);
    exponent += 1;
  }
  while (n > 1 && digits[n - 1] == '0') --n;

  // At most a sign, 15 digits, "0," and 3 zeros, or "E-" and 3 exponent digits.
  char text[48];
  char* out = text;
  if (negative)
    *out++ = '-';
  const char* d = digits;
  if (exponent > 15 || exponent < -3) {
    *out++ = d[0];
    if (n > 1) {
      *out++ = ',';
      out = std::copy(d + 1, d + n, out);
    }
    *out++ = 'E';
    if (exponent - 1 < 0)
      *out++ = '-';
    out = std::to_chars(out, text + sizeof text, std::abs(exponent - 1)).ptr;
  } else if (exponent <= 0) {
    *out++ = '0';
    *out++ = ',';
    out = std::fill_n(out, -exponent, '0');
    out = std::copy(d, d + n, out);
  } else if (n <= exponent) {
    out = std::copy(d, d + n, out);
    out = std::fill_n(out, exponent - n, '0');
  } else {
    out = std::copy(d, d + exponent, out);
    *out++ = ',';
    out = std::copy(d + exponent, d + n, out);
  }
  return std::string(text, out);
}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
    text += '.';
  return text;
}

}  // namespace poteri
