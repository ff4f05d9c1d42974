/*
 * Holds the project's own number formatting against printf, character by character, over random
 * floats, sensor-sized values, rounding edges and special values. Each value goes through all the
 * width and precision pairs of the file format, once with formatFixed() and once with snprintf(),
 * and the two texts must be equal. Where printf itself would follow the locale, and for the
 * format's own widths, the expected text is written out instead. Integers are checked the same way
 * from a table.
 */
#include "files/csv/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "support/comma_locales.h"

namespace {

std::string fixed(double value, int width, int precision) {
  // The extra byte is for the null that snprintf() adds in the twin function below. formatFixed()
  // returns the length, and the string is built from that.
  char text[csv::FixedTextMax + 1];
  return std::string(text, csv::formatFixed(text, value, width, precision));
}

std::string printfFixed(double value, int width, int precision) {
  char text[csv::FixedTextMax + 1];
  // The two stars take width and precision from the arguments, so one format string serves all
  // pairs.
  const int length = std::snprintf(text, sizeof text, "%*.*f", width, precision, value);
  return std::string(text, static_cast<size_t>(length));
}

// The widths and precisions the measurement file uses.
constexpr int Formats[][2] = {{3, 1}, {4, 1}, {7, 1}, {6, 2}, {7, 3}, {7, 4}, {0, 0}, {0, 9}};

void expectSameAsPrintf(double value) {
  // The first mismatch ends this call but not the loop of the calling test. The value is printed
  // in hexadecimal, which shows it exactly where decimal digits would be rounded.
  for (const auto &[width, precision] : Formats)
    ASSERT_EQ(fixed(value, width, precision), printfFixed(value, width, precision))
        << "value " << std::hexfloat << value << " as %" << width << "." << precision << "f";
}

}  // namespace

TEST(FormatFixed, MatchesPrintfOnEveryKindOfFloat) {
  std::mt19937 random(7);
  std::uniform_int_distribution<uint32_t> bits;
  for (int i = 0; i < 200000; ++i) {
    // Random bit patterns, not random numbers, so that denormals, infinities, NaNs and every
    // exponent come up. memcpy() is the defined way to view the bits as a float.
    const uint32_t raw = bits(random);
    float value;
    std::memcpy(&value, &raw, sizeof value);
    expectSameAsPrintf(value);
  }
}

TEST(FormatFixed, MatchesPrintfOnSensorSizedValues) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> wide(-2500.0f, 2500.0f);
  std::uniform_real_distribution<float> fraction(0.0f, 1.0f);
  for (int i = 0; i < 200000; ++i) {
    expectSameAsPrintf(wide(random));
    // The product is formed in double, so the text depends on the exact float and not on a
    // rounding to float after the multiplication.
    expectSameAsPrintf(static_cast<double>(fraction(random)) * 100.0);  // StO2 as a percentage
  }
}

TEST(FormatFixed, RoundsHalfwayCasesAsPrintf) {
  // Exact binary halves round to even; decimal "halves" are just above or below in binary.
  for (int numerator = -4000; numerator <= 4000; ++numerator) {
    // Powers of two give exact halves: with no decimals 0.5 becomes 0 and 1.5 becomes 2. The
    // divisors from 20 on give values such as 0.05, which is slightly above its decimal in binary
    // and becomes 0.1.
    for (const double denominator : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 1024.0, 20.0, 200.0, 2000.0, 20000.0})
      expectSameAsPrintf(numerator / denominator);
  }
  for (int k = 0; k < 100000; ++k) {
    // A tie at the fourth decimal, such as 0.00005 for k = 0, as near as a double comes to it.
    const double halfway = (k + 0.5) / 10000.0;
    expectSameAsPrintf(halfway);
    expectSameAsPrintf(static_cast<float>(halfway));
    expectSameAsPrintf(std::nextafter(halfway, 0.0));
    expectSameAsPrintf(std::nextafter(halfway, 1.0));
  }
}

TEST(FormatFixed, SpecialValuesAsPrintf) {
  const double inf = std::numeric_limits<double>::infinity();
  // Small negatives keep their sign when they round to zero, so -0.04 gives -0.0. 9.95 is slightly
  // below its decimal in binary and gives 9.9 with one decimal. 4503599627370496 is 2^52, from
  // where on a double has no fraction.
  for (const double value : {0.0,
                             -0.0,
                             -0.00001,
                             -0.04,
                             0.05,
                             0.95,
                             9.95,
                             99.995,
                             1e15,
                             4.5e15,
                             4503599627370496.0,
                             1e16,
                             1e22,
                             1e300,
                             -1e300,
                             3.4028234663852886e38,
                             -3.4028234663852886e40,
                             inf,
                             -inf,
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::denorm_min()})
    expectSameAsPrintf(value);
}

// Values too large for the fast path are formatted by the library, after the program has set the
// user's locale.
TEST(FormatFixed, HugeValuesKeepTheDecimalPointUnderACommaLocale) {
  for (const char *locale : CommaLocales) {
    const NumericLocale comma(locale);
    ASSERT_TRUE(comma.active) << locale << " could not be built (the package locales has its sources)";
    // Both values are exact doubles, so every digit is known; -2^80 is the second. Text longer
    // than the width is never cut.
    EXPECT_EQ(fixed(1e20, 7, 4), "100000000000000000000.0000") << locale;
    EXPECT_EQ(fixed(std::ldexp(-1.0, 80), 0, 2), "-1208925819614629174706176.00") << locale;
  }
}

TEST(FormatFixed, WidthsOfTheFileFormat) {
  EXPECT_EQ(fixed(3.0, 4, 1), " 3.0");
  EXPECT_EQ(fixed(11.0, 4, 1), "11.0");
  EXPECT_EQ(fixed(static_cast<double>(0.6543f) * 100.0, 6, 2), " 65.43");
  // The width counts the sign and the point: -0.981 takes six characters and gets one space.
  EXPECT_EQ(fixed(-0.981f, 7, 3), " -0.981");
  EXPECT_EQ(fixed(-12.5f, 7, 1), "  -12.5");
}

TEST(FormatInt, MatchesPrintf) {
  struct Case {
    int64_t value;
    int width;
    char pad;
    const char *printfFormat;
  };
  // Zero padding counts digits only, as a printf precision does, so -5 becomes -05 where %02lld
  // would give -5. Padding with spaces counts the sign, so -7 in width 4 gets two spaces. The
  // smallest int64_t is included because its negative does not fit the type.
  const Case cases[] = {{0, 0, ' ', "%lld"},
                        {7, 2, '0', "%.2lld"},
                        {200, 2, '0', "%.2lld"},
                        {-5, 2, '0', "%.2lld"},
                        {2026, 4, ' ', "%4lld"},
                        {7, 4, ' ', "%4lld"},
                        {-7, 4, ' ', "%4lld"},
                        {144000, 0, ' ', "%lld"},
                        {-123456789012, 0, ' ', "%lld"},
                        {std::numeric_limits<int64_t>::min(), 0, ' ', "%lld"}};
  for (const Case &c : cases) {
    char expected[32];
    std::snprintf(expected, sizeof expected, c.printfFormat, static_cast<long long>(c.value));
    char text[32];
    EXPECT_EQ(std::string(text, csv::formatInt(text, c.value, c.width, c.pad)), expected) << c.value;
  }
}
