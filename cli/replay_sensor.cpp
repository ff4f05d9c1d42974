/*
 * Splits each value written to the sensor into its command texts and hands them to the `written`
 * callback, if there is one.
 */
#include "cli/replay_sensor.h"

#include <utility>

#include "protocol/command_text.h"

ReplaySensor::ReplaySensor(const QString &name, std::function<void(const QStringList &)> written)
    : name(name), written(std::move(written)) {}

void ReplaySensor::writeCharacteristic(BleCharacteristic *characteristic) {
  if (written) written(commandTexts(characteristic->value()));
}

QStringList commandTexts(const QByteArray &value) {
  QStringList texts;
  // -1 means that no frame is open: a stray end byte is skipped, a second start byte restarts the
  // text, and an unfinished frame adds nothing.
  qsizetype start = -1;
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] == FrameStart) {
      start = i + 1;
    } else if (value[i] == FrameEnd && start >= 0) {
      texts << QString::fromLatin1(value.mid(start, i - start));
      start = -1;
    }
  }
  return texts;
}
