/*
 * Checks the parsers that turn measurement file text into numbers, using tables of accepted and
 * rejected texts and, for floats, random values as well. Three small wrappers turn a C string into
 * the pointer and length the parsers take; the tests then check the returned flag and, for
 * accepted text, the stored value. Finite results are compared for exact equality, so being off by
 * one unit in the last place is a failure. What a rejected text leaves in the output is not
 * checked.
 */
#include "files/csv/number_parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace {

bool integer(const char *text, int32_t &value) {
  return csv::parseInteger(text, static_cast<int>(std::strlen(text)), value);
}
bool decimal(const char *text, double &value) {
  return csv::parseDecimal(text, static_cast<int>(std::strlen(text)), value);
}
bool single(const char *text, float &value) {
  return csv::parseFloat(text, static_cast<int>(std::strlen(text)), value);
}

}  // namespace

// Spaces may come before an integer but not after it: "12 " fails here, while parseDecimal takes "
// 3.0 ". The limits are those of int32_t, so 2147483647 passes and 2147483648 must be rejected,
// not wrapped.
TEST(ParseInteger, AcceptsLeadingSpacesAndSignOnly) {
  const struct {
    const char *text;
    bool ok;
    int32_t value;
  } cases[] = {{"0", true, 0},
               {"   42", true, 42},
               {"-7", true, -7},
               {"+7", true, 7},
               {"2147483647", true, 2147483647},
               {"-2147483648", true, INT32_MIN},
               {"2147483648", false, 0},
               {"", false, 0},
               {"   ", false, 0},
               {"12 ", false, 0},
               {"1.0", false, 0},
               {"abc", false, 0},
               {"$10", false, 0},
               {"-", false, 0},
               {"99999999999999999999", false, 0}};
  for (const auto &c : cases) {
    // No accepted case expects -1, so a parser that reports success without storing a result is
    // caught.
    int32_t value = -1;
    EXPECT_EQ(integer(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(ParseDecimal, PointNumbersWithSpacesAndExponents) {
  const struct {
    const char *text;
    bool ok;
    double value;
  } cases[] = {{" 65.43", true, 65.43},
               {"-0.981", true, -0.981},
               {"  3.0 ", true, 3.0},
               {"+1.5", true, 1.5},
               {"1e3", true, 1000.0},
               {".5", true, 0.5},
               {"5.", true, 5.0},
               {"0", true, 0.0},
               {"", false, 0},
               {"  ", false, 0},
               {"3,5", false, 0},
               {"abc", false, 0},
               {"nanx", false, 0},
               {"infinity", false, 0},
               {"1e999", false, 0},
               {"1.2.3", false, 0},
               {"+-1", false, 0},
               {"0x10", false, 0},
               {"1234567890123456789.5", true, 1234567890123456789.5}};
  for (const auto &c : cases) {
    double value = -1;
    EXPECT_EQ(decimal(c.text, value), c.ok) << c.text;
    if (c.ok) {
      // The compiler rounds the literal to the nearest double and the parser must reach the same
      // one, even for the 20-digit case, which has more digits than a double keeps.
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(ParseFloat, RoundsOnceToTheNearestFloat) {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> values(-2000.0f, 2000.0f);
  for (int i = 0; i < 100000; ++i) {
    char text[32];
    const float expected = values(random);
    // Nine significant digits identify every float, so reading them back must give the very same
    // value.
    std::snprintf(text, sizeof text, "%.9g", expected);
    float value = 0;
    ASSERT_TRUE(single(text, value)) << text;
    ASSERT_EQ(value, expected) << text;
    // Four decimals can lose digits, so the text may no longer stand for `expected`, and strtof on
    // the same text gives the reference. Rounding to double first and then to float could end one
    // step away from it.
    std::snprintf(text, sizeof text, "%7.4f", expected);
    ASSERT_TRUE(single(text, value)) << text;
    ASSERT_EQ(value, std::strtof(text, nullptr)) << text;
  }
  float value = 0;
  // The largest float is about 3.4028e38, so 1e39 must fail here although a double could hold it.
  EXPECT_FALSE(single("1e39", value));
  EXPECT_TRUE(single("3.4e38", value));
}

// The writer turns a value that is not finite into "inf", "-inf", "nan" or "-nan" (right-aligned);
// the reader must take them back, or every row after such a sample would be lost.
TEST(ParseNumber, AcceptsTheNonFiniteFormsTheWriterWrites) {
  const struct {
    const char *text;
    bool ok;
    bool nan;
    bool negative;
  } cases[] = {
      {"    inf", true, false, false}, {"   -inf", true, false, true},  {"+inf", true, false, false},
      {"INF", true, false, false},     {"    nan", true, true, false},  {"   -nan", true, true, true},
      {"NaN ", true, true, false},     {"in", false, false, false},     {"- inf", false, false, false},
      {"1inf", false, false, false},   {"nan(1)", false, false, false}, {"-", false, false, false}};
  for (const auto &c : cases) {
    double d = 0;
    // Starts finite, so an accepted text that stores nothing fails the NaN or infinity check
    // below.
    float f = 0;
    EXPECT_EQ(decimal(c.text, d), c.ok) << c.text;
    EXPECT_EQ(single(c.text, f), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(std::isnan(d), c.nan) << c.text;
    EXPECT_EQ(std::isnan(f), c.nan) << c.text;
    EXPECT_EQ(std::isinf(f), !c.nan) << c.text;
    // A NaN has a sign bit too, which no ordinary comparison shows; signbit tells "-nan" from
    // "nan".
    EXPECT_EQ(std::signbit(d), c.negative) << c.text;
    EXPECT_EQ(std::signbit(f), c.negative) << c.text;
  }
}
