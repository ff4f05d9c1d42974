#include "files/csv/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace csv {

using namespace number_format_detail;

namespace {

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

}  // namespace

char *number_format_detail::viaLibrary(char *out, double value, int width, int precision) {
  if (!std::isfinite(value)) return nonFinite(out, value, width);
  // Not snprintf: it would write the decimal comma of the locale QCoreApplication has set.
  char text[FixedTextMax];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, precision);
  const auto length = static_cast<int>(result.ptr - text);
  out = padTo(out, length, width);
  std::memcpy(out, text, static_cast<size_t>(length));
  return out + length;
}

char *formatFixed(char *out, double value, int width, int precision) {
  using Format = char *(*)(char *, double, int);
  static constexpr Format ByPrecision[] = {
      formatFixedAt<0>, formatFixedAt<1>, formatFixedAt<2>, formatFixedAt<3>, formatFixedAt<4>,
      formatFixedAt<5>, formatFixedAt<6>, formatFixedAt<7>, formatFixedAt<8>, formatFixedAt<9>};
  return ByPrecision[precision >= 0 && precision < 9 ? precision : 9](out, value, width);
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

}  // namespace csv
