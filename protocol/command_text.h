#pragma once

#include <QByteArray>
#include <QString>

#include "data/date_time.h"

// The sensor's commands as text and as the bytes written to it. Pure functions: nothing here
// talks to a device.

inline constexpr char FrameStart = 0x02;  // STX
inline constexpr char FrameEnd = 0x03;    // ETX

// The clock command for `now`: the time is rounded to the nearest second, e.g. RS,221012093005
// at 09:30:04.6 on 12 October 2022.
QString SyncDateTimeString(TDateTime now);

// Start of a real-time measurement; autoOffMinutes < 0 leaves the power-off field out for
// firmware that does not take it.
QString startCommandText(int rate, int thick, int accRange, int gyroRange, int autoOffMinutes = -1);
// Storage settings, with the same fields as the start command.
QString settingsCommandText(int rate, int thick, int accRange, int gyroRange, int autoOffMinutes = -1);
// Start of a sensor check.
QString checkCommandText(int rate);

// STX, text, ETX; with a clock text the clock frame comes first, both in one value.
QByteArray commandFrame(const QString &text, const QString &clockText = QString());
