#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "cli/command_line.h"
#include "data/acquisition.h"
#include "sim/demo_sensors.h"

// The command line of `kelvra-cli record`.
struct RecordOptions {
  QString out;
  bool simulate = false;
  QStringList sensors;  // serial texts; empty: the first idle ones of the demo (--simulate only)
  int channels = 1;
  int rate = 0;                                 // rate index
  int thick[2] = {ThickDefault, ThickDefault};  // tenths of a mm
  int acc = 0;
  int gyro = 0;
  double seconds = 0;  // 0: until Ctrl-C or SIGTERM
  uint32_t seed = DemoSeed;
  QString journalDir;  // empty: the data folder "Data" of the working directory
  int feedPort = -1;   // the live feed's port; 0: any free port; -1: no live feed
};

// Reads the options given to "record"; false with `error` set for a bad command line.
bool parseRecordOptions(const cli::CommandLine &line, RecordOptions &options, QString &error);
