#pragma once

#include <QString>
#include <QStringList>

#include "cli/command_line.h"
#include "data/date_time.h"

// The command line of `kelvra-cli replay`.
struct ReplayOptions {
  enum class Mode { RealTime, Check, Upload };

  QString capture;
  QString out;
  DateTime start = 0;
  Mode mode = Mode::RealTime;
  int channels = 1;
  int rate = 0;
  int acc = 0;
  int gyro = 0;
  int thick[2] = {30, 30};
  QString id[2] = {QStringLiteral("000000-000"), QStringLiteral("000000-000")};
  int autoOff = -1;  // minutes; -1: the sensors do not take the power-off field
};

// Reads the options given to "replay"; false with `error` set for a bad command line. `now` is the
// start when --start is not given.
bool parseReplayOptions(const cli::CommandLine &line, DateTime now, ReplayOptions &options, QString &error);
