#include "number.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace poteri {

namespace {

Ext Checked(long double r) {
  if (std::isnan(r)) RaiseFault(kInvalidOperation);
  if (std::isinf(r)) RaiseFault(kOverflow);
  return Ext(r);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void NotANumber(std::string_view text) {
  throw FormError("'" + std::string(text) + "' is not a valid floating point value");
}

// Powers of ten for the writing rule's k, exact in extended precision.
constexpr std::array<long double, 19> kPowersOfTen = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L, 1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L};

constexpr long double kTwoTo63 = 9223372036854775808.0L;

}  // namespace

void RaiseFault(std::string_view message) { throw FormError(std::string(message)); }

Ext operator+(Ext a, Ext b) { return Checked(a.value() + b.value()); }
Ext operator-(Ext a, Ext b) { return Checked(a.value() - b.value()); }
Ext operator*(Ext a, Ext b) { return Checked(a.value() * b.value()); }
Ext operator-(Ext a) { return Ext(-a.value()); }

Ext operator/(Ext a, Ext b) {
  if (b.value() == 0) RaiseFault(a.value() == 0 ? kInvalidOperation : kDivisionByZero);
  return Checked(a.value() / b.value());
}

Ext Sqrt(Ext a) {
  if (a.value() < 0) RaiseFault(kInvalidOperation);
  return Ext(std::sqrt(a.value()));
}

Real::Real(Ext e) : v_(static_cast<double>(e.value())) {
  if (std::isinf(v_)) RaiseFault(kOverflow);
}

Ext ReadNumber(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;

  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  // All digits before and after the comma form one integer; the comma only
  // moves the decimal exponent.
  std::string digits;
  long long scale = 0;
  std::size_t taken = 0;
  for (; i < n && IsDigit(text[i]); ++i, ++taken) digits += text[i];
  if (i < n && text[i] == ',') {
    ++i;
    ++taken;
    for (; i < n && IsDigit(text[i]); ++i, ++taken) {
      digits += text[i];
      --scale;
    }
  }
  if (taken == 0) NotANumber(text);

  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    long long exponent = 0;
    for (; i < n && IsDigit(text[i]); ++i) {
      if (exponent >= 500) NotANumber(text);
      exponent = exponent * 10 + (text[i] - '0');
    }
    scale += negativeExponent ? -exponent : exponent;
  }

  while (i < n && text[i] == ' ') ++i;
  if (i != n) NotANumber(text);

  const std::size_t firstSignificant = digits.find_first_not_of('0');
  if (firstSignificant == std::string::npos) return Ext(negative ? -0.0L : 0.0L);

  // Without a decimal point the conversion cannot depend on the C locale.
  std::string literal = digits.substr(firstSignificant) + "e" + std::to_string(scale);
  errno = 0;
  long double value = std::strtold(literal.c_str(), nullptr);
  if (std::isinf(value)) NotANumber(text);
  return Ext(negative ? -value : value);
}

std::string WriteNumber(Real v, int k) {
  const long double product = (Ext(v) * kPowersOfTen.at(k)).value();
  const long double rounded = std::nearbyint(product);  // ties to even
  if (std::fabs(rounded) >= kTwoTo63) RaiseFault(kInvalidOperation);
  const long double quotient =
      static_cast<long double>(static_cast<std::int64_t>(rounded)) / kPowersOfTen.at(k);
  if (quotient == 0) return "0";

  // 15 significant digits as d.dddddddddddddde±x.
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, quotient,
                                       std::chars_format::scientific, 14);
  (void)ec;
  std::string_view sci(buffer, end - buffer);
  const bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  const std::size_t e = sci.find('e');
  std::string d;  // d1 ... dn without trailing zeros
  for (char c : sci.substr(0, e)) {
    if (IsDigit(c)) d += c;
  }
  d.erase(d.find_last_not_of('0') + 1);
  int exponent = 0;  // the value is 0.d1...dn x 10^exponent
  std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(),
                  exponent);
  exponent += 1;

  std::string text = negative ? "-" : "";
  const int n = static_cast<int>(d.size());
  if (exponent > 15 || exponent < -3) {
    text += d[0];
    if (n > 1) text += "," + d.substr(1);
    text += "E";
    if (exponent - 1 < 0) text += "-";
    text += std::to_string(std::abs(exponent - 1));
  } else if (exponent <= 0) {
    text += "0," + std::string(-exponent, '0') + d;
  } else if (n <= exponent) {
    text += d + std::string(exponent - n, '0');
  } else {
    text += d.substr(0, exponent) + "," + d.substr(exponent);
  }
  return text;
}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace poteri
