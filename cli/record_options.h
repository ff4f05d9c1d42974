#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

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

inline constexpr char RecordUsage[] =
    "usage: kelvra-cli record --out OUT.csv [--simulate] [--sensors ID1[,ID2]] [--channels 1|2]\n"
    "         [--rate R] [--thick T1[,T2]] [--acc A] [--gyro G] [--seconds S] [--seed N]\n"
    "         [--journal-dir DIR] [--feed PORT]\n"
    "Records one or two sensors without a window and saves OUT.csv at the end (after S seconds,\n"
    "or on Ctrl-C or SIGTERM). Prints \"elapsed hh:mm:ss, samples N1[,N2], lost L1[,L2]\" once a\n"
    "second. R: rate index 0..5 (0.05 s .. 5 s), T: thickness in tenths of a mm (10..110),\n"
    "A: 0..3, G: 0..4. --simulate records the demo's simulated sensors; N seeds their values.\n"
    "--feed serves the samples live on ws://127.0.0.1:PORT (0: a free port, told on stderr).\n";

// Parses the arguments after "record"; false with `error` set for a bad command line.
bool parseRecordOptions(const QStringList &args, RecordOptions &options, QString &error);
