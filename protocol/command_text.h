#pragma once

#include <QByteArray>
#include <QString>

#include "data/date_time.h"

// The sensor's commands as text and as the bytes written to it. Pure functions: nothing here
// talks to a device.

inline constexpr char FrameStart = 0x02;  // STX
inline constexpr char FrameEnd = 0x03;    // ETX

namespace command {

// The clock command for `now`: the time is rounded to the nearest second, e.g. RS,221012093005
// at 09:30:04.6 on 12 October 2022.
QString clockText(DateTime now);

// Start of a real-time measurement; autoOffMinutes < 0 leaves the power-off field out for
// firmware that does not take it.
QString startText(int rate, int thick, int accRange, int gyroRange, int autoOffMinutes = -1);
// Storage settings, with the same fields as the start command.
QString settingsText(int rate, int thick, int accRange, int gyroRange, int autoOffMinutes = -1);
// Start of a sensor check.
QString checkText(int rate);

// STX, text, ETX; with a clock text the clock frame comes first, both in one value.
QByteArray frame(const QString &text, const QString &clockText = QString());

}  // namespace command
