#include "files/csv/number_parse.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace csv {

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

// A plain decimal number ("  -12.3456"), spaces around it allowed, read in one pass.
struct Plain {
  bool ok = false;  // false: an exponent, no digits or anything unusual; use the general conversion
  bool negative = false;
  uint64_t mantissa = 0;
  int digits = 0;
  int decimals = 0;
};

Plain scanPlain(const char *p, const char *end) {
  Plain plain;
  while (p < end && *p == ' ') ++p;
  if (p < end && (*p == '-' || *p == '+')) plain.negative = *p++ == '-';
  // At most 19 digits fit the mantissa; longer numbers go the general way.
  for (; p < end && isDigit(*p) && plain.digits < 19; ++p, ++plain.digits)
    plain.mantissa = plain.mantissa * 10 + static_cast<uint64_t>(*p - '0');
  if (p < end && *p == '.') {
    for (++p; p < end && isDigit(*p) && plain.digits < 19; ++p, ++plain.digits, ++plain.decimals)
      plain.mantissa = plain.mantissa * 10 + static_cast<uint64_t>(*p - '0');
  }
  while (p < end && *p == ' ') ++p;
  plain.ok = p == end && plain.digits > 0;
  return plain;
}

// Only digits, signs, "." and exponents reach std::from_chars, which would also take "inf" and "nan".
bool numberCharacters(const char *text, int length) {
  for (int i = 0; i < length; ++i) {
    const char c = text[i];
    if (!isDigit(c) && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') return false;
  }
  return true;
}

bool equalsIgnoringCase(const char *text, const char *lower) {
  for (int i = 0; i < 3; ++i)
    if ((text[i] | 0x20) != lower[i]) return false;
  return true;
}

// "inf" and "nan" with an optional sign, in any case: what the writer makes of a value that is not
// finite. Spaces around the text are already trimmed.
template <typename T>
bool parseNonFinite(const char *text, int length, T &value) {
  const bool negative = length > 0 && *text == '-';
  if (length > 0 && (*text == '-' || *text == '+')) ++text, --length;
  if (length != 3) return false;
  if (equalsIgnoringCase(text, "inf"))
    value = std::numeric_limits<T>::infinity();
  else if (equalsIgnoringCase(text, "nan"))
    value = std::numeric_limits<T>::quiet_NaN();
  else
    return false;
  if (negative) value = -value;
  return true;
}

template <typename T>
bool parseGeneral(const char *text, int length, T &value) {
  if (parseNonFinite(text, length, value)) return true;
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
  const Plain plain = scanPlain(text, text + length);
  if (plain.ok && plain.digits <= 15) {
    // Both operands are exact, so one division rounds correctly.
    value = static_cast<double>(plain.mantissa) / Pow10[plain.decimals];
    if (plain.negative) value = -value;
    return true;
  }
  trim(text, length);
  return parseGeneral(text, length, value);
}

bool parseFloat(const char *text, int length, float &value) {
  const Plain plain = scanPlain(text, text + length);
  if (plain.ok && plain.digits <= 7 && plain.decimals <= 10) {
    // Seven digits stay below 2^24 and 10^10 is exact in a float: one division rounds correctly.
    value = static_cast<float>(plain.mantissa) / static_cast<float>(Pow10[plain.decimals]);
    if (plain.negative) value = -value;
    return true;
  }
  trim(text, length);
  return parseGeneral(text, length, value);
}

}  // namespace csv
