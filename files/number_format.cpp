#include "files/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr double Pow10[10] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr uint64_t Pow10Int[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// Below 2^52 a double's ulp is at most 0.5, which the rounding below relies on.
constexpr double FastLimit = 4503599627370496.0;

char *rightAligned(char *out, const char *text, int length, int width) {
  for (int i = length; i < width; ++i) *out++ = ' ';
  std::memcpy(out, text, static_cast<size_t>(length));
  return out + length;
}

}  // namespace

char *formatFixed(char *out, double value, int width, int precision) {
  const double magnitude = std::fabs(value);
  const double scaled = magnitude * Pow10[precision];
  if (!(scaled < FastLimit)) {
    // Huge values, infinities and NaN: rare enough to leave to the C library.
    char text[FixedTextMax + 1];
    const int length = std::snprintf(text, sizeof text, "%*.*f", width, precision, value);
    std::memcpy(out, text, static_cast<size_t>(length));
    return out + length;
  }
  // scaled is magnitude * 10^precision rounded once; the fraction below is exact, and only when
  // it is exactly one half does the rounding error of the product decide the direction.
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  auto n = static_cast<uint64_t>(whole);
  if (fraction > 0.5) {
    ++n;
  } else if (fraction == 0.5) {
    const double error = std::fma(magnitude, Pow10[precision], -scaled);
    if (error > 0 || (error == 0 && (n & 1) != 0)) ++n;
  }

  char text[32];
  char *const end = text + sizeof text;
  char *p = end;
  if (precision > 0) {
    uint64_t decimals = n % Pow10Int[precision];
    n /= Pow10Int[precision];
    for (int i = 0; i < precision; ++i) {
      *--p = static_cast<char>('0' + decimals % 10);
      decimals /= 10;
    }
    *--p = '.';
  }
  do {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  if (std::signbit(value)) *--p = '-';
  return rightAligned(out, p, static_cast<int>(end - p), width);
}

char *formatInt(char *out, int64_t value, int width, char pad) {
  char text[24];
  char *const end = text + sizeof text;
  char *p = end;
  uint64_t n = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  const int digits = static_cast<int>(end - p);
  if (pad == '0') {
    // "%.Nd": the zeros go between the sign and the digits.
    if (value < 0) *out++ = '-';
    for (int i = digits; i < width; ++i) *out++ = '0';
    std::memcpy(out, p, static_cast<size_t>(digits));
    return out + digits;
  }
  if (value < 0) *--p = '-';
  return rightAligned(out, p, static_cast<int>(end - p), width);
}
