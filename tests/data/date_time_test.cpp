/*
 * Checks the conversions between calendar dates, the day-count DateTime and text, and the
 * formatting and parsing of elapsed times. A DateTime is a floating-point number of days, so
 * several cases sit at midnight, before the epoch or between two milliseconds, where rounding
 * shows.
 */
#include <gtest/gtest.h>

#include "data/date_time.h"

TEST(DateTime, EncodesDaysSince30December1899) {
  EXPECT_DOUBLE_EQ(encodeDateTime(1899, 12, 30), 0.0);
  EXPECT_DOUBLE_EQ(encodeDateTime(1900, 1, 1), 2.0);
  EXPECT_DOUBLE_EQ(encodeDateTime(2022, 10, 12), 44846.0);
  // Values before the epoch run on linearly: six hours before day 0 is -0.25. OLE dates differ, as
  // they count the time of day forward even for negative days.
  EXPECT_DOUBLE_EQ(encodeDateTime(1899, 12, 29, 18), -0.25);
}

TEST(DateTime, DecodeRoundTripsIncludingDatesBefore1900) {
  struct Case {
    int y, mo, d, h, mi, s, ms;
  };
  for (const Case c : {Case{1850, 2, 28, 23, 59, 59, 999}, Case{1899, 12, 29, 6, 0, 0, 0},
                       Case{2000, 2, 29, 12, 30, 0, 1}, Case{2022, 12, 31, 23, 59, 59, 600}}) {
    const DateTimeParts p = decodeDateTime(encodeDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms));
    EXPECT_EQ(p.year, c.y);
    EXPECT_EQ(p.month, c.mo);
    EXPECT_EQ(p.day, c.d);
    EXPECT_EQ(p.hour, c.h);
    EXPECT_EQ(p.minute, c.mi);
    EXPECT_EQ(p.second, c.s);
    EXPECT_EQ(p.msec, c.ms);
  }
}

TEST(DateTime, FractionsOfAMillisecondRoundToTheNearestAndRollOverMidnight) {
  // 999.6 ms rounds to 1000, and the carry has to pass through second, minute, hour, day and month
  // into the year.
  const DateTime almostMidnight = encodeDateTime(2022, 12, 31, 23, 59, 59, 999) + 0.6 / MsPerDay;
  const DateTimeParts p = decodeDateTime(almostMidnight);
  EXPECT_EQ(p.year, 2023);
  EXPECT_EQ(p.month, 1);
  EXPECT_EQ(p.day, 1);
  EXPECT_EQ(p.hour, 0);
  EXPECT_EQ(p.msec, 0);

  // Only the milliseconds are rounded: 4.6004 s stays in second 4 and does not become 5.
  const DateTimeParts q = decodeDateTime(encodeDateTime(2022, 10, 12, 9, 30, 4, 600) + 0.4 / MsPerDay);
  EXPECT_EQ(q.second, 4);
  EXPECT_EQ(q.msec, 600);
}

TEST(DateTime, AddingMillisecondsCrossesMidnight) {
  const DateTime t = addMilliseconds(encodeDateTime(2022, 10, 12, 23, 59, 59), 1500);
  EXPECT_EQ(formatDateTime("yyyy/mm/dd hh:nn:ss.zzz", t), "2022/10/13 00:00:00.500");
  EXPECT_EQ(elapsedMilliseconds(encodeDateTime(2022, 10, 12, 23, 59, 59), t), 1500);
}

TEST(DateTime, FormatsThePatternsOfTheProgram) {
  const DateTime t = encodeDateTime(2022, 10, 2, 9, 5, 7);
  EXPECT_EQ(formatDateTime("yyyy/mm/dd hh:nn:ss", t), "2022/10/02 09:05:07");
  EXPECT_EQ(formatDateTime("h:nn:ss", t), "9:05:07");
  // After hh, mm means the minutes, 05, and not the month, 10, as in the date pattern above.
  EXPECT_EQ(formatDateTime("hh:mm", t), "09:05");
  // 90061 s is 25 h, 1 min and 1 s; the hours do not wrap at 24. The second argument is the least
  // number of hour digits.
  EXPECT_EQ(formatElapsed(90061), "25:01:01");
  EXPECT_EQ(formatElapsed(720000, 2), "200:00:00");
  EXPECT_EQ(formatElapsed(5, 2), "00:00:05");
}

TEST(DateTime, QDateTimeConversionKeepsMilliseconds) {
  const QDateTime q(QDate(2024, 3, 1), QTime(14, 2, 3, 456));
  EXPECT_EQ(toQDateTime(fromQDateTime(q)), q);
}

TEST(ElapsedTime, TenthsAreRoundedDownAndHoursRunOn) {
  EXPECT_EQ(formatElapsedTenths(0), "0:00:00.0");
  EXPECT_EQ(formatElapsedTenths(3723456), "1:02:03.4");
  EXPECT_EQ(formatElapsedTenths(90061999), "25:01:01.9");
}

TEST(ElapsedTime, ParsesWhatAPersonTypesAndRefusesTheRest) {
  struct Case {
    const char *text;
    std::optional<qint64> ms;
  };
  // Fields are read from the right, so 12:34 is 12 min 34 s, or 754 s. Hours may exceed 24, but
  // minutes and seconds after a larger field must stay below 60. A comma works as the decimal
  // point, outer spaces are ignored, and a number too large to hold is refused rather than
  // wrapped.
  for (const Case c :
       {Case{"1:02:03", 3723000}, Case{"0:00:00", 0}, Case{"12:34", 754000}, Case{"45", 45000},
        Case{" 8:00:00 ", 28800000}, Case{"1:02:03.5", 3723500}, Case{"0:00:01,25", 1250},
        Case{"26:00:00", 93600000}, Case{"1:60:00", std::nullopt}, Case{"1:00:61", std::nullopt},
        Case{"", std::nullopt}, Case{"-1:00", std::nullopt}, Case{"1h", std::nullopt},
        Case{"1:2:3:4", std::nullopt}, Case{"99999999999999999999", std::nullopt}})
    EXPECT_EQ(parseElapsed(QString::fromUtf8(c.text)), c.ms) << c.text;
}
