#include "files/number_parse.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr double Pow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The field without the spaces around it.
void trim(const char *&text, int &length) {
  while (length > 0 && *text == ' ') ++text, --length;
  while (length > 0 && text[length - 1] == ' ') --length;
}

// The digits and "." of a plain decimal number ("-12.3456"): mantissa and count of decimals.
// False when the text has an exponent, too many digits or anything unusual; the caller then uses
// the general conversion.
bool splitPlain(const char *text, int length, bool &negative, uint64_t &mantissa, int &decimals) {
  int i = 0;
  negative = false;
  if (i < length && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  mantissa = 0;
  decimals = 0;
  int digits = 0;
  bool point = false;
  for (; i < length; ++i) {
    const char c = text[i];
    if (isDigit(c)) {
      if (++digits > 15) return false;
      mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
      if (point) ++decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits > 0;
}

// Only digits, signs, "." and exponents reach std::from_chars, which would also take "inf" and "nan".
bool numberCharacters(const char *text, int length) {
  for (int i = 0; i < length; ++i) {
    const char c = text[i];
    if (!isDigit(c) && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') return false;
  }
  return true;
}

template <typename T>
bool parseGeneral(const char *text, int length, T &value) {
  if (length == 0 || !numberCharacters(text, length)) return false;
  // from_chars takes no leading "+".
  if (*text == '+') {
    ++text, --length;
    if (length == 0 || *text == '-' || *text == '+') return false;
  }
  const auto [end, error] = std::from_chars(text, text + length, value, std::chars_format::general);
  return error == std::errc() && end == text + length && std::isfinite(value);
}

}  // namespace

bool parseInteger(const char *text, int length, int32_t &value) {
  int i = 0;
  while (i < length && text[i] == ' ') ++i;
  bool negative = false;
  if (i < length && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == length) return false;
  int64_t n = 0;
  for (; i < length; ++i) {
    if (!isDigit(text[i])) return false;
    n = n * 10 + (text[i] - '0');
    if (n > int64_t{1} << 31) return false;
  }
  if (negative) n = -n;
  if (n > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int32_t>(n);
  return true;
}

bool parseDecimal(const char *text, int length, double &value) {
  trim(text, length);
  bool negative;
  uint64_t mantissa;
  int decimals;
  if (splitPlain(text, length, negative, mantissa, decimals)) {
    // Both operands are exact, so one division rounds correctly.
    value = static_cast<double>(mantissa) / Pow10[decimals];
    if (negative) value = -value;
    return true;
  }
  return parseGeneral(text, length, value);
}

bool parseFloat(const char *text, int length, float &value) {
  trim(text, length);
  bool negative;
  uint64_t mantissa;
  int decimals;
  if (splitPlain(text, length, negative, mantissa, decimals) && mantissa < (1u << 24) && decimals <= 10) {
    value = static_cast<float>(mantissa) / static_cast<float>(Pow10[decimals]);
    if (negative) value = -value;
    return true;
  }
  return parseGeneral(text, length, value);
}
