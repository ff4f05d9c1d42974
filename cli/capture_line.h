#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// One line of a capture file: "<ms> <ch> <hex>", the notification's milliseconds since the start
// of the measurement, its channel (1 or 2) and its bytes in hex, spaces between bytes allowed.
struct CaptureLine {
  qint64 ms = 0;
  int channel = 1;
  QByteArray bytes;
};

enum class CaptureParse { Notification, Skipped, Error };

// Parses one line (blank lines and "#" comments are Skipped). `out.bytes` is reused so that a long
// capture does not allocate per line; on an Error `error` says why.
CaptureParse parseCaptureLine(QByteArrayView line, CaptureLine &out, QString &error);
