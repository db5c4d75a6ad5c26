// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace poteri {

// Every figure the calculator shows depends on intermediate results carrying
// a 64-bit significand; on x86-64 GCC that is long double.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended format");

// An error that ends the running handlers: a text that is not a number or a
// floating-point fault. Its message is the text the error box shows before
// the final "." is added.
class FormError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kDivisionByZero = "Floating point division by zero";
inline constexpr std::string_view kInvalidOperation = "Invalid floating point operation";
inline constexpr std::string_view kOverflow = "Floating point overflow";

[[noreturn]] void RaiseFault(std::string_view message);

// An intermediate value of an expression, in extended precision. Every
// operation checks for the faults that the calculator reports as errors
// (invalid operation, division by zero, overflow); underflow stays silent.
// There is deliberately no implicit conversion back to a built-in type, so an
// expression cannot slip into double arithmetic half-way.
class Ext {
 public:
  constexpr Ext(long double v) : v_(v) {}  // NOLINT: literals and doubles enter freely
  constexpr long double value() const { return v_; }

 private:
  long double v_;
};

// The faults, raised out of line: the arithmetic below is inline, and a
// finite result, by far the most common, is told apart in one test.
[[noreturn]] void RaiseNotFinite(long double r);
[[noreturn]] void RaiseQuotientFault(long double dividend);

inline Ext Checked(long double r) {
  if (std::isfinite(r)) [[likely]]
    return Ext(r);
  RaiseNotFinite(r);
}

inline Ext operator+(Ext a, Ext b) {
  return Checked(a.value() + b.value());
}
inline Ext operator-(Ext a, Ext b) {
  return Checked(a.value() - b.value());
}
inline Ext operator*(Ext a, Ext b) {
  return Checked(a.value() * b.value());
}
inline Ext operator/(Ext a, Ext b) {
  if (b.value() == 0)
    RaiseQuotientFault(a.value());
  return Checked(a.value() / b.value());
}
inline Ext operator-(Ext a) {
  return Ext(-a.value());
}
inline Ext Sqrt(Ext a) {
  if (a.value() < 0)
    RaiseFault(kInvalidOperation);
  return Ext(std::sqrt(a.value()));
}

inline bool operator==(Ext a, Ext b) {
  return a.value() == b.value();
}
inline bool operator<(Ext a, Ext b) {
  return a.value() < b.value();
}
inline bool operator>(Ext a, Ext b) {
  return a.value() > b.value();
}
inline bool operator<=(Ext a, Ext b) {
  return a.value() <= b.value();
}
inline bool operator>=(Ext a, Ext b) {
  return a.value() >= b.value();
}

// A named quantity: an expression's result rounded to double when stored.
// Storing a value beyond the double range is an overflow fault. Using it in
// an expression turns it back into Ext, so arithmetic on stored quantities is
// extended as well.
class Real {
 public:
  Real() = default;
  Real(Ext e) : v_(static_cast<double>(e.value())) {  // NOLINT: stored under a name, rounded
    if (std::isinf(v_)) [[unlikely]]
      RaiseFault(kOverflow);
  }
  operator Ext() const { return Ext(v_); }  // NOLINT
  double value() const { return v_; }

 private:
  double v_ = 0;
};

// The extended-precision constant pi.
inline constexpr long double kPi = 3.1415926535897932385L;

// The decimal comma every text of the program is written with, and the keys
// a person types a decimal separator with.
inline constexpr char32_t kDecimalComma = U',';
constexpr bool IsSeparatorKey(char32_t key) {
  return key == U',' || key == U'.';
}

// Reading rule: a field's text to a number. Spaces around the number, an
// optional sign, digits with at most one decimal comma and an optional
// exponent; anything else raises "'<text>' is not a valid floating point
// value". The result is the correctly rounded extended value.
Ext ReadNumber(std::string_view text);

// Writing rule: v times 10^k rounded to an integer with ties to even, divided
// by 10^k, written with at most 15 significant digits and a decimal comma.
std::string WriteNumber(Real v, int k);

// The text an error box shows for a message: a "." is added unless the
// message already ends in a character whose code is "." or below.
std::string ErrorBoxText(std::string_view message);

}  // namespace poteri
