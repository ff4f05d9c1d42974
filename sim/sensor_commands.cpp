/*
 * Reads what is written to a simulated sensor in two steps: a write is cut into its framed texts,
 * then each text is parsed into a SimCommand. The field parsers fill the command as they go, and
 * kind is set only once the whole text has passed. A refused command may therefore hold some
 * parsed fields, so kind must be looked at first.
 */
#include "sim/sensor_commands.h"

#include "data/acquisition.h"

namespace {

// These must match FrameStart and FrameEnd in protocol/command_text.h, which frame the commands.
constexpr uint8_t Stx = 0x02;
constexpr uint8_t Etx = 0x03;

// Reads `count` decimal digits at `at`; -1 when any is not a digit or the text is too short.
int digits(QByteArrayView text, qsizetype at, int count) {
  if (at + count > text.size()) return -1;
  int value = 0;
  for (int i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// "r,ttt,ag,000" with an optional ",oo" after the two-letter command name.
bool parseSettings(QByteArrayView text, SimCommand &command) {
  // Checked first, so the fixed offsets below lie inside the text. "SS4,030,04,000" gives rate 4,
  // thickness 30 (3.0 mm), acc range 0 and gyro range 4.
  if (text.size() != 14 && text.size() != 17) return false;
  if (text[3] != ',' || text[7] != ',' || text[10] != ',' || text.sliced(11, 3) != "000") return false;
  command.rateIndex = digits(text, 2, 1);
  command.thickness = digits(text, 4, 3);
  command.accRange = digits(text, 8, 1);
  command.gyroRange = digits(text, 9, 1);
  if (text.size() == 17) {
    if (text[14] != ',') return false;
    command.autoOffMinutes = digits(text, 15, 2);
    // Refused here because -1 in this field means that the command has no power-off field.
    if (command.autoOffMinutes < 0) return false;
  }
  // The lower bounds also catch the -1 that digits returns for a non-digit.
  return command.rateIndex >= 0 && command.rateIndex < RateCount && command.thickness >= 0 &&
         command.accRange >= 0 && command.accRange < AccRangeCount && command.gyroRange >= 0 &&
         command.gyroRange < GyroRangeCount;
}

bool parseClock(QByteArrayView text, SimCommand &command) {
  if (text.size() != 15 || text[2] != ',') return false;
  int field[6];
  for (int i = 0; i < 6; ++i) {
    // The pairs start at 3, 5, up to 13: "RS,221012093005" gives 22, 10, 12, 9, 30, 5.
    field[i] = digits(text, 3 + 2 * i, 2);
    if (field[i] < 0) return false;
  }
  const int year = 2000 + field[0];
  // The month is tested before daysInMonth uses it. Negative hours, minutes and seconds were
  // already refused in the loop.
  if (field[1] < 1 || field[1] > 12 || field[2] < 1 || field[2] > daysInMonth(year, field[1]) ||
      field[3] > 23 || field[4] > 59 || field[5] > 59)
    return false;
  command.clock = encodeDateTime(year, field[1], field[2], field[3], field[4], field[5]);
  return true;
}

}  // namespace

QList<QByteArray> commandTexts(QByteArrayView written) {
  QList<QByteArray> texts;
  qsizetype start = -1;
  for (qsizetype i = 0; i < written.size(); ++i) {
    const auto byte = static_cast<uint8_t>(written[i]);
    // An STX inside an open frame starts over, dropping the text collected since the previous one.
    if (byte == Stx) {
      start = i + 1;
    } else if (byte == Etx && start >= 0) {
      // The text is copied, so the list stays valid after the written bytes are gone.
      texts.append(written.sliced(start, i - start).toByteArray());
      start = -1;
    }
  }
  return texts;
}

SimCommand parseCommand(QByteArrayView text) {
  SimCommand command;
  if (text == "GS4") {
    command.kind = SimCommand::GetLog;
  } else if (text == "GC") {
    command.kind = SimCommand::CancelLog;
  } else if (text == "@CLR") {
    command.kind = SimCommand::ClearLog;
  } else if (text == "ED") {
    command.kind = SimCommand::End;
  } else if (text.startsWith("RS")) {
    if (parseClock(text, command)) command.kind = SimCommand::SetClock;
  } else if (text.startsWith("ST")) {
    if (parseSettings(text, command)) command.kind = SimCommand::Start;
  } else if (text.startsWith("SS")) {
    if (parseSettings(text, command)) command.kind = SimCommand::StorageSettings;
  } else if (text.startsWith("CK")) {
    // A text of the wrong length gets rate -1 and so fails the range test below.
    command.rateIndex = text.size() == 3 ? digits(text, 2, 1) : -1;
    if (command.rateIndex >= 0 && command.rateIndex < RateCount) command.kind = SimCommand::Check;
  }
  return command;
}
