#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include "data/date_time.h"

// The commands a sensor understands, as it reads them from a write on its RX characteristic.
struct SimCommand {
  enum Kind { Unknown, SetClock, Start, Check, StorageSettings, GetLog, CancelLog, ClearLog, End };
  Kind kind = Unknown;
  DateTime clock = 0;  // SetClock
  // Start, Check (rate only) and StorageSettings.
  int rateIndex = 0;
  int thickness = 0;  // tenths of a mm
  int accRange = 0;
  int gyroRange = 0;
  int autoOffMinutes = -1;  // -1 when the command has no power-off field
};

// The texts of the complete STX ... ETX frames of one write, in order. Bytes outside a frame and
// an unterminated frame are ignored.
QList<QByteArray> commandTexts(QByteArrayView written);

// Reads one command text; anything malformed or out of range is Unknown, which the sensor ignores.
SimCommand parseCommand(QByteArrayView text);
