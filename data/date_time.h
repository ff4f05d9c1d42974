#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// A point in time as the sensor records and the files use it: days since 30 December 1899 as a
// 64-bit float, the time of day as the fraction (one millisecond is 1/86400000). The value is
// linear on both sides of day zero, so the difference of two values is always an elapsed time.
using DateTime = double;

inline constexpr double MsPerDay = 86400000.0;

struct DateTimeParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, msec = 0;
};

// Builds the value of a calendar date and time of day. The fields are not checked.
DateTime encodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int msec = 0);
// Splits a value into calendar fields, rounding to the nearest millisecond first.
DateTimeParts decodeDateTime(DateTime value);
// Days in a month of the proleptic Gregorian calendar.
int daysInMonth(int year, int month);

DateTime fromQDateTime(const QDateTime &local);
QDateTime toQDateTime(DateTime value);
DateTime addMilliseconds(DateTime value, qint64 ms);
// Rounded to whole milliseconds.
qint64 elapsedMilliseconds(DateTime from, DateTime to);

// The local date and time now.
DateTime nowDateTime();

// Formats with the patterns the program uses: yyyy, mm, dd, hh, h, nn, ss, zzz and literal text.
// "mm" right after an "h"/"hh" token means minutes, as "nn" does.
QString formatDateTime(const QString &pattern, DateTime value);

// Whole seconds shown as hours:minutes:seconds, e.g. 90061 -> "25:01:01". Hours are not wrapped
// at 24 and have at least `hourDigits` digits.
QString formatElapsed(qint64 seconds, int hourDigits = 1);
// Milliseconds shown as "h:mm:ss.s", the tenths rounded down, e.g. 3723456 -> "1:02:03.4".
QString formatElapsedTenths(qint64 ms);
// An elapsed time as a person types it, "h:mm:ss", "m:ss" or "s", each with an optional decimal
// fraction of the seconds ("1:02:03.5"); minutes and seconds after a colon are below 60. In
// milliseconds, or nothing for any other text.
std::optional<qint64> parseElapsed(const QString &text);
