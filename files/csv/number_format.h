#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace csv {

// Number formatting for the measurement file, straight into a byte buffer. The results equal
// printf's in the C locale ("." as the decimal point whatever the user's regional settings), so the
// file reads the same on every machine.

// Longest text formatFixed writes for any double, with precision up to 9 and width up to 16.
inline constexpr int FixedTextMax = 340;

// "%<width>.<precision>f" for precision 0 to 9: right-aligned with spaces, rounded to the nearest value (ties
// of an exactly representable value to even, as printf does); "inf", "-inf", "nan" and "-nan" for values
// that are not finite, on every platform. Returns the end of the text.
char *formatFixed(char *out, double value, int width, int precision);

// The same with the precision known where it is called; declared inline, which the compiler needs
// to inline it into the row writer.
template <int Precision>
inline char *formatFixedAt(char *out, double value, int width);

// "%<width>d" with `pad` (' ' for "%4d", '0' for "%.2d"-like leading zeros). Returns the end.
char *formatInt(char *out, int64_t value, int width = 0, char pad = ' ');

namespace number_format_detail {

inline constexpr double Pow10[10] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
inline constexpr uint64_t Pow10Int[10] = {1,      10,      100,      1000,      10000,
                                          100000, 1000000, 10000000, 100000000, 1000000000};

inline constexpr char DigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

// Below 2^52 a double's ulp is at most 0.5, which the rounding below relies on.
inline constexpr double FastLimit = 4503599627370496.0;

inline int digitCount(uint64_t n) {
  int digits = 1;
  while (n >= 100) n /= 100, digits += 2;
  return n >= 10 ? digits + 1 : digits;
}

// Writes n as exactly `digits` digits ending at `end` (leading zeros when n is shorter).
inline void writeDigits(char *end, uint64_t n, int digits) {
  for (; digits >= 2; digits -= 2) {
    end -= 2;
    std::memcpy(end, DigitPairs + 2 * (n % 100), 2);
    n /= 100;
  }
  if (digits == 1) end[-1] = static_cast<char>('0' + n % 10);
}

// Huge values, infinities and NaN, through the standard library.
char *viaLibrary(char *out, double value, int width, int precision);

}  // namespace number_format_detail

template <int Precision>
inline char *formatFixedAt(char *out, double value, int width) {
  using namespace number_format_detail;
  const double magnitude = std::fabs(value);
  const double scaled = magnitude * Pow10[Precision];
  // Huge values, infinities and NaN: rare enough to leave to the standard library.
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

}  // namespace csv
