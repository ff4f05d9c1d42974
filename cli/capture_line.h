#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "data/acquisition.h"
#include "data/recording.h"
#include "sim/simulated_capture.h"

class QIODevice;

// One line of a capture file is "<ms> <ch> <hex>": the notification's milliseconds since the start
// of the measurement, its channel (1 or 2) and its bytes in hex, spaces between bytes allowed.

// PastLongestRecord: a notification later than any record can last (the capture's lines from there on
// cannot be recorded).
enum class CaptureParse { Notification, Skipped, Error, End, PastLongestRecord };

// Parses one line (blank lines and "#" comments are Skipped). The bytes are decoded in place into
// `out.bytes`, whose storage is reused from line to line; on an Error `error` says why.
CaptureParse parseCaptureLine(QByteArrayView line, CaptureLine &out, QString &error);

// Reads a capture file line by line, never holding more than one line of bounded length.
class CaptureReader {
 public:
  // A notification is at most 512 bytes (the longest attribute value), written "hh " each.
  static constexpr qint64 LineMax = 2048;
  // The latest a notification of a record can come: a full store at the longest sample interval.
  static constexpr qint64 MsMax = qint64{MaxSamples} * RateInterval[RateCount - 1];
  // Later than any clock can reach: past the ten thousand years of the program's dates.
  static constexpr qint64 MsClockMax = qint64{10000} * 366 * 86400000;

  explicit CaptureReader(QIODevice &in);

  // The next line that is not Skipped, parsed; End after the last line; PastLongestRecord for
  // milliseconds beyond MsMax, with `error` saying so. An Error also for a line longer than LineMax
  // (not read any further) and for milliseconds beyond MsClockMax or below those of the line before.
  // `lineNumber()` names the line, from 1.
  CaptureParse next(CaptureLine &out, QString &error);
  int lineNumber() const { return lineNumber_; }

 private:
  QIODevice &in_;
  QByteArray buffer_;
  int lineNumber_ = 0;
  qint64 lastMs_ = 0;
};
