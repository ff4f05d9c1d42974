#pragma once

#include <QByteArrayView>
#include <QString>

#include "sim/simulated_capture.h"

// One line of a capture file is "<ms> <ch> <hex>": the notification's milliseconds since the start
// of the measurement, its channel (1 or 2) and its bytes in hex, spaces between bytes allowed.

enum class CaptureParse { Notification, Skipped, Error };

// Parses one line (blank lines and "#" comments are Skipped). The bytes are decoded in place into
// `out.bytes`, whose storage is reused from line to line; on an Error `error` says why.
CaptureParse parseCaptureLine(QByteArrayView line, CaptureLine &out, QString &error);
