/*
 * Builds command texts from zero-padded decimal fields and wraps each in its own frame, an
 * optional clock frame going first.
 */
#include "protocol/command_text.h"

namespace {

QString withAutoOff(QString text, int autoOffMinutes) {
  // Zero still adds a field, ",00"; only a negative value leaves it out.
  if (autoOffMinutes >= 0) text += QString::asprintf(",%.2d", autoOffMinutes);
  return text;
}

QByteArray oneFrame(const QString &text) {
  return FrameStart + text.toLatin1() + FrameEnd;
}

}  // namespace

namespace command {

QString clockText(DateTime now) {
  // The text has no milliseconds, so adding half a second rounds to the nearest: 23:59:59.600
  // becomes 00:00:00 of the next day.
  const DateTimeParts p = decodeDateTime(addMilliseconds(now, 500));
  return QString::asprintf("RS,%.2d%.2d%.2d%.2d%.2d%.2d", p.year % 100, p.month, p.day, p.hour, p.minute,
                           p.second);
}

QString startText(int rate, int thick, int accRange, int gyroRange, int autoOffMinutes) {
  // The precisions are minimum widths: thick 30 gives "030", but 1000 would lengthen the text.
  return withAutoOff(QString::asprintf("ST%.1d,%.3d,%.1d%.1d,000", rate, thick, accRange, gyroRange),
                     autoOffMinutes);
}

QString settingsText(int rate, int thick, int accRange, int gyroRange, int autoOffMinutes) {
  return withAutoOff(QString::asprintf("SS%.1d,%.3d,%.1d%.1d,000", rate, thick, accRange, gyroRange),
                     autoOffMinutes);
}

QString checkText(int rate) {
  return QString::asprintf("CK%.1d", rate);
}

QByteArray frame(const QString &text, const QString &clockText) {
  return clockText.isEmpty() ? oneFrame(text) : oneFrame(clockText) + oneFrame(text);
}

}  // namespace command
