// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/number.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/row_name.h"

namespace poteri {
namespace {

// Checks the conversion between numbers and their decimal-comma text, and the faults raised on the
// way. WriteNumber turns an extended value and a count of decimals into text, ReadNumber turns
// text back into an extended value, and storing that in a Real narrows it to a double, which can
// overflow. Most suites run over a table of named rows, with accepted input and faults kept in
// separate suites. Faults arrive as FormError and are told apart by their message, which
// ErrorBoxText finally prepares for display.
std::string NotANumberMessage(const std::string& text) {
  return "'" + text + "' is not a valid floating point value";
}

// A value stored as a double, the decimals k and the text the field gets.
struct WriteCase {
  std::string name;
  // A literal is rounded to binary before the rule sees it. 0.0625 is exact and a true tie at
  // three decimals, giving "0,062"; the double nearest 0.0005 lies slightly above the half and
  // gives "0,001".
  double value;
  int k;
  std::string text;
};

class WritingRule : public testing::TestWithParam<WriteCase> {};

TEST_P(WritingRule, WritesText) {
  const WriteCase& c = GetParam();
  EXPECT_EQ(WriteNumber(Ext(c.value), c.k), c.text);
}

// Sixteen digits are rounded to fifteen, whose exponent puts the comma back
// among them. Written after a negative figure of as many digits, whose
// exponent ends one character further on, as the DC tab writes a negative
// loss before the load voltage: the exponent is read to its end, not past it.
TEST(WritingRule, ExponentOfTheDigitsReadToItsEnd) {
  // Both texts are made before either is checked, so the second call directly follows the first
  // and can meet whatever the longer negative figure left behind.
  const std::string loss = WriteNumber(Ext(-16442222222222.2), 3);
  // Thirteen integer digits and three decimals make sixteen; keeping fifteen leaves room for two
  // decimals, so 678,667 ends as 678,67.
  const std::string voltage = WriteNumber(Ext(1973066666678.667), 3);
  EXPECT_EQ(loss, "-16442222222222,2");
  EXPECT_EQ(voltage, "1973066666678,67");
}

// Rounding to k decimals comes first, ties going to the even digit, then the cut to fifteen
// digits. 0.015625 at five decimals is 1562.5 units and becomes "0,01562"; 12345678901.23456 has
// eleven integer digits, so four decimals remain. The form is chosen from the rounded value:
// 0.000049 becomes 0.00005, which is below 0.0001 and is written "5E-5". At the top, fifteen
// integer digits stay fixed and sixteen turn scientific. A value that rounds to zero loses its
// minus sign.
INSTANTIATE_TEST_SUITE_P(
    Examples, WritingRule,
    testing::Values(
        WriteCase{"LossAtDefaults", 9.865333333333333, 3, "9,865"},
        WriteCase{"TrailingZerosDropped", 1.12, 3, "1,12"},
        WriteCase{"WholeHundred", 100, 3, "100"},
        WriteCase{"FifteenIntegerDigitsStayFixed", 123456789012345.0, 3, "123456789012345"},
        WriteCase{"FiftyTwelfthsFiveDecimals", 50.0 / 12.0, 5, "4,16667"},
        WriteCase{"RoundsUpPastHalf", 123.4567, 3, "123,457"},
        WriteCase{"SmallFixedForm", 0.0001234, 5, "0,00012"},
        WriteCase{"TenThousandthStaysFixed", 0.0001, 5, "0,0001"},
        WriteCase{"RoundedUpIntoScientific", 0.000049, 5, "5E-5"},
        WriteCase{"BelowTenThousandthScientific", 0.00004, 5, "4E-5"},
        WriteCase{"TieDownToEven", 0.0625, 3, "0,062"},
        WriteCase{"TieUpToEven", 0.1875, 3, "0,188"},
        WriteCase{"TieFiveDecimalsToEven", 0.015625, 5, "0,01562"},
        WriteCase{"DoubleAboveHalfIsNoTie", 0.0005, 3, "0,001"},
        WriteCase{"WholeTwoWithoutSeparator", 2, 3, "2"},
        WriteCase{"FiveHundredThousandthScientific", 0.00005, 5, "5E-5"},
        WriteCase{"Zero", 0, 3, "0"}, WriteCase{"RoundsToZero", 0.0004, 3, "0"},
        WriteCase{"NegativeRoundsToUnsignedZero", -0.0004, 3, "0"},
        WriteCase{"Negative", -1.12, 3, "-1,12"},
        WriteCase{"NegativeTieToEven", -0.0625, 3, "-0,062"},
        WriteCase{"NegativeScientific", -0.00004, 5, "-4E-5"},
        WriteCase{"FixedFormCutToFifteenDigits", 12345678901.23456, 5, "12345678901,2346"},
        WriteCase{"FifteenDigitsStayFixed", 999999999999999, 3, "999999999999999"},
        WriteCase{"SixteenDigitsScientific", 1e15, 3, "1E15"},
        WriteCase{"ScientificCutToFifteenDigits", 9007199254740992.0, 3, "9,00719925474099E15"},
        WriteCase{"NegativeLargeScientific", -1234567890123456.0, 3, "-1,23456789012346E15"},
        WriteCase{"ProductJustBelowTwoTo63", 9.2e15, 3, "9,2E15"}),
    RowName<WriteCase>);

// Values whose product with 10^k is 2^63 or more: the integer rounding faults.
struct WriteFaultCase {
  std::string name;
  double value;
  int k;
};

class WritingRuleFault : public testing::TestWithParam<WriteFaultCase> {};

TEST_P(WritingRuleFault, RaisesInvalidOperation) {
  const WriteFaultCase& c = GetParam();
  try {
    WriteNumber(Ext(c.value), c.k);
    // Reached when nothing was thrown. FAIL records the failure and returns, so it does not land
    // in the handler below.
    FAIL() << "no fault raised";
  } catch (const FormError& error) {
    // Compares characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(error.what(), "Invalid floating point operation");
  }
}

INSTANTIATE_TEST_SUITE_P(Products, WritingRuleFault,
                         testing::Values(WriteFaultCase{"TenTo14FiveDecimals", 1e14, 5},
                                         WriteFaultCase{"NegativeTenTo14", -1e14, 5},
                                         WriteFaultCase{"ProductJustAboveTwoTo63", 9.3e15, 3},
                                         WriteFaultCase{"ExactlyTwoTo63", 9223372036854775808.0, 0},
                                         WriteFaultCase{"HugeValue", 1e300, 3}),
                         RowName<WriteFaultCase>);

// Texts the reading rule accepts and the extended value each reads as.
struct ReadCase {
  std::string name;
  std::string text;
  // Long double with L literals, because rows such as 1e4000L and 1e-400L lie outside the range of
  // a double.
  long double value;
};

class ReadingRule : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadingRule, ReadsValue) {
  const ReadCase& c = GetParam();
  // Compared without a tolerance: the reading must give the very value the compiler gives for the
  // literal.
  EXPECT_EQ(ReadNumber(c.text).value(), c.value);
}

// Another exponent digit is taken while the exponent so far is below 500. "1E4000" passes, as 400
// is below 500 when the last zero arrives, and leading zeros never bring the exponent nearer the
// limit. An exponent letter without digits means zero. The long rows show that the digit count is
// no limit by itself: forty digits with E-39 come back to about 1.23, and 2999 zeros after the
// comma put the 5 at 5e-3000.
INSTANTIATE_TEST_SUITE_P(
    Accepted, ReadingRule,
    testing::Values(
        ReadCase{"LoneComma", ",", 0}, ReadCase{"ZeroComma", "0,", 0},
        ReadCase{"CommaZero", ",0", 0}, ReadCase{"FiveComma", "5,", 5},
        ReadCase{"CommaFive", ",5", 0.5L}, ReadCase{"SpacesAround", " 12 ", 12},
        ReadCase{"DecimalComma", "100,00", 100}, ReadCase{"Exponent", "1E3", 1000},
        ReadCase{"LowerCaseExponent", "2e3", 2000}, ReadCase{"BareExponentIsZero", "1E", 1},
        ReadCase{"SignedExponent", "15E-1", 1.5L}, ReadCase{"PlusExponent", "1E+2", 100},
        ReadCase{"Minus", "-5", -5}, ReadCase{"Plus", "+5", 5}, ReadCase{"MinusZero", "-0", -0.0L},
        ReadCase{"SignedComma", "-,5", -0.5L},
        ReadCase{"ExponentLeadingZeros", "1E0000000000000000003", 1000},
        ReadCase{"Exponent499", "1E499", 1e499L},
        ReadCase{"Exponent500TakenFromBelow500", "1E500", 1e500L},
        ReadCase{"ExponentWithinExtendedRange", "1E4000", 1e4000L},
        ReadCase{"BelowDoubleRange", "1E-400", 1e-400L},
        ReadCase{"ThousandsOfIntegerDigits", "1" + std::string(3000, '0'), 1e3000L},
        ReadCase{"ThousandsOfFractionDigits", "0," + std::string(2999, '0') + "5", 5e-3000L},
        ReadCase{"ScaleOf12", "1E12", 1e12L}, ReadCase{"TwelveDecimals", "0,000000000001", 1e-12L},
        ReadCase{"ScaleOf27", "1E27", 1e27L}, ReadCase{"ScaleOfMinus27", "1E-27", 1e-27L},
        ReadCase{"FortyDigitsScaledBack", "1234567890123456789012345678901234567890E-39",
                 1.234567890123456789012345678901234567890L}),
    RowName<ReadCase>);

// Every power of ten that the exact path scales by, against the C library's
// correctly rounded conversion of the same number.
TEST(ReadingRule, ReadsEveryExactPowerOfTen) {
  for (const char* sign : {"", "-"}) {
    // 10^27 is the largest power of ten that a 64-bit significand holds exactly: its odd part,
    // 5^27, needs 63 bits, while 5^28 needs 66.
    for (int k = 0; k <= 27; ++k) {
      const std::string exponent = sign + std::to_string(k);
      // Without a decimal point in the text, strtold gives the same result under any locale's
      // separator.
      EXPECT_EQ(ReadNumber("1E" + exponent).value(),
                std::strtold(("1e" + exponent).c_str(), nullptr))
          << "1E" << exponent;
    }
  }
}

// The fault an operation on extended values raises, or "no fault".
template <typename Operation>
std::string FaultOf(Operation operation) {
  // Only FormError becomes text; another exception leaves this function and fails the calling
  // test.
  try {
    (void)operation();
  } catch (const FormError& error) {
    // The message is copied into the returned string before the exception object is destroyed.
    return error.what();
  }
  return "no fault";
}

// Dividing by zero is an invalid operation when the dividend is zero too.
TEST(ExtendedDivision, ByZeroRaisesTheFaultOfItsDividend) {
  EXPECT_EQ(FaultOf([] { return Ext(0.0L) / Ext(0.0L); }), "Invalid floating point operation");
  EXPECT_EQ(FaultOf([] { return Ext(5.0L) / Ext(0.0L); }), "Floating point division by zero");
}

// A result beyond the extended range is the overflow fault, whichever
// operation gives it; one just inside the range is no fault.
TEST(ExtendedArithmetic, ResultBeyondTheRangeOverflows) {
  // The extended range ends near 1.19e4932, so 1e4900 fits but its square, 1e9800, does not.
  const Ext big(1e4900L);
  // Still a nonzero number in extended precision, so dividing by it tests overflow and not
  // division by zero.
  const Ext tiny(1e-4900L);
  EXPECT_EQ(FaultOf([&] { return big * big; }), "Floating point overflow");
  EXPECT_EQ(FaultOf([&] { return big / tiny; }), "Floating point overflow");
  // Each product is 1e4932 and still fits; it is their sum, 2e4932, that overflows, so the fault
  // comes from the addition.
  EXPECT_EQ(FaultOf([&] { return big * Ext(1e32L) + big * Ext(1e32L); }),
            "Floating point overflow");
  // The same limit on the negative side, reached by subtraction: -1e4932 less 1e4932.
  EXPECT_EQ(FaultOf([&] { return -big * Ext(1e32L) - big * Ext(1e32L); }),
            "Floating point overflow");
  // 1e4931 is inside the range and shows that the check does not fire early.
  EXPECT_EQ(FaultOf([&] { return big * Ext(1e31L); }), "no fault");
}

// Texts the reading rule refuses; the message quotes the whole text.
struct RefuseCase {
  std::string name;
  // The refusal suite expects ReadNumber to reject this text; StoringBeyondDouble reuses the type
  // for texts that must read successfully.
  std::string text;
};

class ReadingRuleRefusal : public testing::TestWithParam<RefuseCase> {};

TEST_P(ReadingRuleRefusal, FailsWithTextInMessage) {
  const RefuseCase& c = GetParam();
  try {
    ReadNumber(c.text);
    FAIL() << "accepted";
  } catch (const FormError& error) {
    // The expected side is a std::string, so the contents are compared. The quoted text keeps its
    // spaces: three spaces appear as three spaces between the quotes.
    EXPECT_EQ(error.what(), NotANumberMessage(c.text));
  }
}

// Spaces around a number are accepted elsewhere, but tabs and no-break spaces are not trimmed.
// "1E5000" fails on its digits, since 500 is no longer below 500 when the last zero comes, and
// "0E5000" fails likewise although its value would be zero. "1E4999" gets through that rule, as
// 499 is below 500, and is refused for exceeding the extended range. Five thousand nines exceed it
// with no exponent at all.
INSTANTIATE_TEST_SUITE_P(
    Refused, ReadingRuleRefusal,
    testing::Values(RefuseCase{"Empty", ""}, RefuseCase{"SpacesOnly", "   "},
                    RefuseCase{"MinusAlone", "-"}, RefuseCase{"PlusAlone", "+"},
                    RefuseCase{"DoubleSign", "--5"}, RefuseCase{"SpaceAfterSign", "- 5"},
                    RefuseCase{"InnerSpace", "1 2"}, RefuseCase{"TrailingEquals", "12="},
                    RefuseCase{"EqualsAlone", "="}, RefuseCase{"ExponentWithoutMantissa", "E3"},
                    RefuseCase{"SpaceBeforeExponent", "1 E3"}, RefuseCase{"SecondComma", "1,2,3"},
                    RefuseCase{"LetterAfterExponent", "1E3x"},
                    RefuseCase{"CommaInExponent", "2E1,5"}, RefuseCase{"Point", "."},
                    RefuseCase{"PointAsSeparator", "1.5"}, RefuseCase{"LeadingTab", "\t12"},
                    RefuseCase{"TrailingTab", "12\t"}, RefuseCase{"NoBreakSpace", "\u00a012"},
                    RefuseCase{"ExponentDigitPast500Rule", "1E5000"},
                    RefuseCase{"ExponentDigitsFarPast500Rule", "1E49999"},
                    RefuseCase{"ZeroWithExponentPast500Rule", "0E5000"},
                    RefuseCase{"NegativeExponentPast500Rule", "1E-5000"},
                    RefuseCase{"BeyondExtendedRange", "1E4999"},
                    RefuseCase{"ThousandsOfNinesBeyondExtendedRange", std::string(5000, '9')},
                    RefuseCase{"FullWidthDigits", "\uff11\uff12"},
                    RefuseCase{"CyrillicExponentLetter", "1\u04153"},
                    RefuseCase{"UnitAfterNumber", "12 \u0412"}, RefuseCase{"Letters", "abc"}),
    RowName<RefuseCase>);

// Texts that read within the extended range but beyond the double range.
class StoringBeyondDouble : public testing::TestWithParam<RefuseCase> {};

TEST_P(StoringBeyondDouble, Overflows) {
  // Read outside the try block, so a refusal by ReadNumber fails the test instead of being taken
  // for the overflow of storing.
  const Ext read = ReadNumber(GetParam().text);
  try {
    // The conversion from Ext to Real is the step under test and the one expected to throw.
    Real stored = read;
    FAIL() << "stored " << stored.value();
  } catch (const FormError& error) {
    EXPECT_STREQ(error.what(), "Floating point overflow");
  }
}

// The largest double is about 1.798e308, so "1,8E308" is only just too large.
INSTANTIATE_TEST_SUITE_P(Texts, StoringBeyondDouble,
                         testing::Values(RefuseCase{"JustPastDoubleMax", "1,8E308"},
                                         RefuseCase{"NegativePastDoubleMax", "-1E309"},
                                         RefuseCase{"Exponent499", "1E499"}),
                         RowName<RefuseCase>);

TEST(StoringNearDoubleMax, KeepsValue) {
  // Just under the largest double, the counterpart of the "1,8E308" row: the narrowing must not
  // fault here.
  const Real stored = ReadNumber("1,7E308");
  EXPECT_EQ(stored.value(), 1.7e308);
}

// A message and the text its error box shows.
struct BoxCase {
  std::string name;
  std::string message;
  std::string box;
};

class ErrorBox : public testing::TestWithParam<BoxCase> {};

// The last character decides. A point is added when its code is above that of the point, 46: a
// slash is 47 and gets one, while a hyphen at 45, a comma at 44, a quote at 39 and a space at 32
// do not.
TEST_P(ErrorBox, AppendsPointAfterCodesAbovePoint) {
  EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().box);
}

// A message that already ends in a point is not given a second one, and an empty message, having
// no last character, stays empty. Letters and digits, Cyrillic included, lie above the point.
INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBox,
    testing::Values(BoxCase{"ConversionMessage", "'12=' is not a valid floating point value",
                            "'12=' is not a valid floating point value."},
                    BoxCase{"FaultMessage", "Floating point overflow", "Floating point overflow."},
                    BoxCase{"EndsInPoint", "Done.", "Done."}, BoxCase{"EndsInHyphen", "a-", "a-"},
                    BoxCase{"EndsInComma", "a,", "a,"}, BoxCase{"EndsInSpace", "a ", "a "},
                    BoxCase{"EndsInQuote", "'a'", "'a'"}, BoxCase{"EndsInSlash", "a/", "a/."},
                    BoxCase{"EndsInDigit", "x 5", "x 5."}, BoxCase{"EndsInCyrillic", "Вт", "Вт."},
                    BoxCase{"Empty", "", ""}),
    RowName<BoxCase>);

}  // namespace
}  // namespace poteri
