#pragma once

#include <cstdint>

// Number formatting for the measurement file, straight into a byte buffer. The results equal
// printf's in the C locale ("." as the decimal point whatever the user's regional settings), so the
// file reads the same on every machine.

// Longest text formatFixed writes for any double, with precision up to 9 and width up to 16.
inline constexpr int FixedTextMax = 340;

// "%<width>.<precision>f" for precision 0 to 9: right-aligned with spaces, rounded to the nearest value (ties
// of an exactly representable value to even, as printf does); "inf", "-inf", "nan" and "-nan" for values
// that are not finite, on every platform. Returns the end of the text.
char *formatFixed(char *out, double value, int width, int precision);

// "%<width>d" with `pad` (' ' for "%4d", '0' for "%.2d"-like leading zeros). Returns the end.
char *formatInt(char *out, int64_t value, int width = 0, char pad = ' ');
