#pragma once

#include <QString>

#include "data/acquisition.h"
#include "data/outcome.h"
#include "data/recording.h"

struct EdfWriteResult : Outcome {
  int rows = 0;  // rows of the record written
};

struct EdfOptions {
  // BDF+ (24-bit samples) instead of EDF+ (16-bit).
  bool bdf = false;
};

namespace edf {

// Writes the record as an EDF+C file (or BDF+C) that EDFbrowser, MNE-Python and biosig read:
// - one signal per quantity and channel: "CH1 StO2" (%), "CH1 OXHb", "CH1 DXHb", "CH1 TOHb" (mM, as
//   the measurement file), "CH1 AccX"… (g), "CH1 GyrX"… (deg/s); a record of the file layout without
//   sensor columns has StO2 and TOHb only;
// - every signal at the record's rate, row r at r × the sampling interval; a data record lasts the
//   least whole number of seconds that holds a whole number of rows (one second, five at 0.2 Hz), and
//   the last one is filled up with missing samples;
// - per signal, physical limits around its values such that one digital step is at most the
//   precision the measurement file prints the quantity with (0.01 %, 0.0001 mM, 0.001 g, 0.1 deg/s);
//   when 16 bits cannot span a signal's values at that precision the EDF+ export fails and says to
//   use BDF+;
// - a missing sample (past a channel's count, a filler of a lost packet, a value that is not finite)
//   is the signal's digital minimum, and each run of rows where a channel has no sample is an
//   annotation "CH1 samples missing" with its duration;
// - the operator's events as annotations "Event" and each sensor's as "CH1 sensor event";
// - the first channel's start in the machine's local time, to the millisecond, as EDF keeps it; the
//   sensors' serials as the recording's equipment.
// The file is written under a temporary name in the same folder and renamed at the end, so a
// failure leaves any earlier file of that name as it was.
EdfWriteResult writeEdfFile(const QString &path, const Recording &store, const AcquisitionSettings &settings,
                            const EdfOptions &options = {});

}  // namespace edf
