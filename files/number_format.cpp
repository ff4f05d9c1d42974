#include "files/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr double Pow10[10] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr uint64_t Pow10Int[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

constexpr char DigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

// Below 2^52 a double's ulp is at most 0.5, which the rounding below relies on.
constexpr double FastLimit = 4503599627370496.0;

int digitCount(uint64_t n) {
  int digits = 1;
  while (n >= 100) n /= 100, digits += 2;
  return n >= 10 ? digits + 1 : digits;
}

// Writes n as exactly `digits` digits ending at `end` (leading zeros when n is shorter).
void writeDigits(char *end, uint64_t n, int digits) {
  for (; digits >= 2; digits -= 2) {
    end -= 2;
    std::memcpy(end, DigitPairs + 2 * (n % 100), 2);
    n /= 100;
  }
  if (digits == 1) end[-1] = static_cast<char>('0' + n % 10);
}

char *padTo(char *out, int length, int width) {
  for (int i = length; i < width; ++i) *out++ = ' ';
  return out;
}

// printf's texts of the C library the file format grew up with, whatever this platform's library
// writes ("-nan(ind)" on some): the reader accepts exactly these.
char *nonFinite(char *out, double value, int width) {
  const char *text =
      std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf");
  const auto length = static_cast<int>(std::strlen(text));
  out = padTo(out, length, width);
  std::memcpy(out, text, static_cast<size_t>(length));
  return out + length;
}

char *viaLibrary(char *out, double value, int width, int precision) {
  if (!std::isfinite(value)) return nonFinite(out, value, width);
  char text[FixedTextMax + 1];
  const int length = std::snprintf(text, sizeof text, "%*.*f", width, precision, value);
  std::memcpy(out, text, static_cast<size_t>(length));
  return out + length;
}

template <int Precision>
char *fixed(char *out, double value, int width) {
  const double magnitude = std::fabs(value);
  const double scaled = magnitude * Pow10[Precision];
  // Huge values, infinities and NaN: rare enough to leave to the C library.
  if (!(scaled < FastLimit)) return viaLibrary(out, value, width, Precision);
  // scaled is magnitude * 10^Precision rounded once; the fraction below is exact, and only when it
  // is exactly one half does the rounding error of the product decide the direction.
  // Truncation is the floor of a non-negative value; below 2^52 the signed conversion is one step.
  auto n = static_cast<uint64_t>(static_cast<int64_t>(scaled));
  const double fraction = scaled - static_cast<double>(n);
  // Rounding up is as likely as not: an addition, not a branch the processor would guess wrong.
  n += static_cast<uint64_t>(fraction > 0.5);
  if (fraction == 0.5) [[unlikely]] {
    const double error = std::fma(magnitude, Pow10[Precision], -scaled);
    if (error > 0 || (error == 0 && (n & 1) != 0)) ++n;
  }

  const uint64_t integer = n / Pow10Int[Precision];
  const int integerDigits = digitCount(integer);
  const bool negative = std::signbit(value);
  const int length = negative + integerDigits + (Precision > 0 ? Precision + 1 : 0);
  // Spaces over the whole width (a count that repeats with the columns, so the loop is well
  // predicted), then the text at the right end of the field; the sign is as unpredictable as the
  // rounding, so a '-' is always written and a first digit overwrites it when not wanted.
  for (int i = 0; i < width; ++i) out[i] = ' ';
  out += std::max(width - length, 0);
  *out = '-';
  out += negative;
  writeDigits(out + integerDigits, integer, integerDigits);
  out += integerDigits;
  if constexpr (Precision > 0) {
    *out++ = '.';
    writeDigits(out + Precision, n % Pow10Int[Precision], Precision);
    out += Precision;
  }
  return out;
}

}  // namespace

char *formatFixed(char *out, double value, int width, int precision) {
  switch (precision) {
    case 0:
      return fixed<0>(out, value, width);
    case 1:
      return fixed<1>(out, value, width);
    case 2:
      return fixed<2>(out, value, width);
    case 3:
      return fixed<3>(out, value, width);
    case 4:
      return fixed<4>(out, value, width);
    case 5:
      return fixed<5>(out, value, width);
    case 6:
      return fixed<6>(out, value, width);
    case 7:
      return fixed<7>(out, value, width);
    case 8:
      return fixed<8>(out, value, width);
    default:
      return fixed<9>(out, value, width);
  }
}

char *formatInt(char *out, int64_t value, int width, char pad) {
  const uint64_t n = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  int digits = digitCount(n);
  const bool negative = value < 0;
  if (pad == '0') {
    // "%.Nd": the zeros go between the sign and the digits.
    if (negative) *out++ = '-';
    if (digits < width) digits = width;
  } else {
    out = padTo(out, negative + digits, width);
    if (negative) *out++ = '-';
  }
  writeDigits(out + digits, n, digits);
  return out + digits;
}
