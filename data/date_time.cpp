/*
 * Turns day-count values into calendar fields and text, and back. Both directions go through whole
 * days and whole milliseconds: encoding adds the two, while decoding rounds to milliseconds once
 * and then splits with integer arithmetic, so the fields always agree with each other. The
 * formatter and the conversion to Qt types read the decoded fields; elapsed times are plain counts
 * that never pass through the calendar.
 */
#include "data/date_time.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// Days from 1970-01-01 to a civil date (H. Hinnant's algorithm), valid for every year.
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d) {
  // Years are counted from 1 March here, so January and February belong to the year before and the
  // leap day comes last, where it shifts no other month.
  y -= m <= 2;
  const qint64 era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // 1 March gives 0; 1 January, as month 10, gives (1530 + 2) / 5 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<qint64>(doe) - 719468;
}

void civilFromDays(qint64 z, int &year, int &month, int &day) {
  z += 719468;
  const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const qint64 y = static_cast<qint64>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0: day 306 gives 1532 / 153 = 10, which is January and so falls in
  // the next calendar year.
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

constexpr qint64 DayZeroFromUnix = -25569;  // 1899-12-30 counted from 1970-01-01

QString padded(qint64 value, int digits) {
  return QString::number(value).rightJustified(digits, u'0');
}

}  // namespace

DateTime encodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
  const qint64 days =
      daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - DayZeroFromUnix;
  const qint64 ms = ((static_cast<qint64>(hour) * 60 + minute) * 60 + second) * 1000 + msec;
  // The fraction is added on both sides of day zero: 06:00 on 1899-12-29 is -1 + 0.25 = -0.75.
  return static_cast<double>(days) + static_cast<double>(ms) / MsPerDay;
}

DateTimeParts decodeDateTime(DateTime value) {
  DateTimeParts p;
  // NaN and infinities have no millisecond count and give the default fields, day zero at
  // midnight.
  if (!std::isfinite(value)) return p;
  // Rounding before the split lets a time just under midnight carry into the next day.
  const auto total = static_cast<qint64>(std::llround(value * MsPerDay));
  const qint64 msPerDay = 86400000;
  qint64 days = total / msPerDay;
  qint64 ms = total % msPerDay;
  // Division truncates toward zero, so a negative time borrows a day: -0.75 gives 0 days and
  // -64800000 ms, then day -1 and 21600000 ms, which is 06:00.
  if (ms < 0) {
    ms += msPerDay;
    --days;
  }
  civilFromDays(days + DayZeroFromUnix, p.year, p.month, p.day);
  p.hour = static_cast<int>(ms / 3600000);
  p.minute = static_cast<int>(ms / 60000 % 60);
  p.second = static_cast<int>(ms / 1000 % 60);
  p.msec = static_cast<int>(ms % 1000);
  return p;
}

int daysInMonth(int year, int month) {
  static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 31;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

DateTime fromQDateTime(const QDateTime &local) {
  const QDate d = local.date();
  const QTime t = local.time();
  return encodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

QDateTime toQDateTime(DateTime value) {
  const DateTimeParts p = decodeDateTime(value);
  return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second, p.msec));
}

DateTime addMilliseconds(DateTime value, qint64 ms) {
  return value + static_cast<double>(ms) / MsPerDay;
}

qint64 elapsedMilliseconds(DateTime from, DateTime to) {
  return static_cast<qint64>(std::llround((to - from) * MsPerDay));
}

DateTime nowDateTime() {
  return fromQDateTime(QDateTime::currentDateTime());
}

QString formatDateTime(const QString &pattern, DateTime value) {
  const DateTimeParts p = decodeDateTime(value);
  QString out;
  // Stays set to the end of the pattern, so a month has to stand before the hour: each later mm
  // prints minutes.
  bool afterHour = false;
  for (qsizetype i = 0; i < pattern.size();) {
    const QStringView rest = QStringView(pattern).mid(i);
    if (rest.startsWith(u"yyyy")) {
      out += padded(p.year, 4), i += 4;
    } else if (rest.startsWith(u"zzz")) {
      out += padded(p.msec, 3), i += 3;
    } else if (rest.startsWith(u"mm")) {
      out += padded(afterHour ? p.minute : p.month, 2), i += 2;
    } else if (rest.startsWith(u"dd")) {
      out += padded(p.day, 2), i += 2;
    } else if (rest.startsWith(u"hh")) {
      out += padded(p.hour, 2), i += 2, afterHour = true;
    } else if (rest.startsWith(u"h")) {
      out += QString::number(p.hour), i += 1, afterHour = true;
    } else if (rest.startsWith(u"nn")) {
      out += padded(p.minute, 2), i += 2;
    } else if (rest.startsWith(u"ss")) {
      out += padded(p.second, 2), i += 2;
    } else {
      out += pattern[i], i += 1;
    }
  }
  return out;
}

QString formatElapsed(qint64 seconds, int hourDigits) {
  return padded(seconds / 3600, hourDigits) + u':' + padded(seconds % 3600 / 60, 2) + u':' +
         padded(seconds % 60, 2);
}

QString formatElapsedTenths(qint64 ms) {
  return formatElapsed(ms / 1000) + u'.' + QString::number(ms % 1000 / 100);
}

std::optional<qint64> parseElapsed(const QString &text) {
  static const QRegularExpression pattern(
      QStringLiteral(R"(^\s*(?:(?:(\d+):)?(\d+):)?(\d+)(?:[.,](\d{1,3}))?\s*$)"));
  const QRegularExpressionMatch m = pattern.match(text);
  if (!m.hasMatch()) return std::nullopt;
  // With one colon the hours group stays empty: 5:30 is 5 minutes and 30 seconds.
  const bool hasHours = m.capturedLength(1) > 0, hasMinutes = m.capturedLength(2) > 0;
  const qint64 hours = m.captured(1).toLongLong(), minutes = m.captured(2).toLongLong();
  const qint64 seconds = m.captured(3).toLongLong();
  // toLongLong gives 0 for a number too large for it, so overlong fields are refused by their
  // digit count.
  if (m.capturedLength(3) > 9 || m.capturedLength(2) > 9 || m.capturedLength(1) > 6) return std::nullopt;
  // The leading field may exceed 59: 90 is 90 seconds and 75:00 is 75 minutes, but 1:90 is
  // refused.
  if ((hasMinutes && seconds >= 60) || (hasHours && minutes >= 60)) return std::nullopt;
  // Padding on the right turns the digits into milliseconds: .5 becomes 500, and no fraction
  // becomes 000.
  const QString fraction = m.captured(4).leftJustified(3, u'0');
  return ((hours * 60 + minutes) * 60 + seconds) * 1000 + fraction.toLongLong();
}
