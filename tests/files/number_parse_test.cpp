/*
 * Checks the number parsers against tables of accepted and refused texts, then parseFloat against
 * a long run of random values. The small wrappers measure each literal and pass its length on,
 * since the parsers take a pointer and a length. A refusal is judged by the returned bool alone;
 * the value is compared only where the parse succeeds.
 */
#include "files/number_parse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

bool integer(const char *text, int32_t &value) {
  return parseInteger(text, static_cast<int>(std::strlen(text)), value);
}
bool decimal(const char *text, double &value) {
  return parseDecimal(text, static_cast<int>(std::strlen(text)), value);
}
bool single(const char *text, float &value) {
  return parseFloat(text, static_cast<int>(std::strlen(text)), value);
}

}  // namespace

// Trailing space is refused here, though parseDecimal takes it. 2147483648 is one past INT32_MAX
// and has to fail, not wrap round to a negative number.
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
    // No case expects -1, so a parser that returned true without storing a result would be caught.
    int32_t value = -1;
    EXPECT_EQ(integer(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

// strtod would accept "nan", "inf" and "0x10"; here they are refused, and so is 1e999, which would
// overflow to infinity.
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
               {"nan", false, 0},
               {"inf", false, 0},
               {"1e999", false, 0},
               {"1.2.3", false, 0},
               {"+-1", false, 0},
               {"0x10", false, 0},
               {"1234567890123456789.5", true, 1234567890123456789.5}};
  for (const auto &c : cases) {
    double value = -1;
    EXPECT_EQ(decimal(c.text, value), c.ok) << c.text;
    if (c.ok) {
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
    // Nine significant digits identify a float uniquely, so the text must read back as exactly the
    // same value.
    std::snprintf(text, sizeof text, "%.9g", expected);
    float value = 0;
    ASSERT_TRUE(single(text, value)) << text;
    ASSERT_EQ(value, expected) << text;
    // Four decimals may lose digits, so the reference becomes strtof of the same text; 3.14159 is
    // printed as " 3.1416", leading space included.
    std::snprintf(text, sizeof text, "%7.4f", expected);
    ASSERT_TRUE(single(text, value)) << text;
    ASSERT_EQ(value, std::strtof(text, nullptr)) << text;
  }
  float value = 0;
  // The largest float is about 3.4028e38: 3.4e38 still fits, 1e39 does not.
  EXPECT_FALSE(single("1e39", value));
  EXPECT_TRUE(single("3.4e38", value));
}
