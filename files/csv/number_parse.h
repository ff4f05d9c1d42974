#pragma once

#include <cstdint>

namespace csv {

// Number conversion of the measurement file's fields. Decimal numbers always use "." whatever the
// locale, as the writer does. A field is a byte range that need not end with a zero.

// An integer: leading spaces, an optional sign, decimal digits, nothing else; within 32 bits.
bool parseInteger(const char *text, int length, int32_t &value);

// A decimal number: spaces around it, an optional sign, digits with an optional "." and an optional
// exponent; or the writer's forms of values that are not finite, "inf" and "nan" with an optional sign
// (in any case). False for anything else, including an empty field and values beyond a double's range.
bool parseDecimal(const char *text, int length, double &value);

// As parseDecimal, rounded once to the nearest 32-bit float; false beyond a float's range.
bool parseFloat(const char *text, int length, float &value);

}  // namespace csv
