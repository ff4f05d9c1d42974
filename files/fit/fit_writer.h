#pragma once

#include <QString>

#include "data/acquisition.h"
#include "data/outcome.h"
#include "data/recording.h"

struct FitWriteResult : Outcome {
  int records = 0;  // record messages written
};

struct FitOptions {
  int channel = 0;  // the sensor whose StO2 is the activity's muscle oxygen
};

namespace fit {

// Writes the record as a FIT activity file for training platforms and GoldenCheetah:
// - file_id (activity), a developer data id with the descriptions of the developer fields, a timer
//   start event, the record messages, a timer stop event, one lap, one session and the activity;
// - one record message a second of the record (one a sample at rates slower than one a second),
//   stamped with the second's start: saturated_hemoglobin_percent and its _min and _max are the mean,
//   least and greatest StO2 of the chosen sensor's valid samples in that second (none where it has
//   none); the developer fields "CHn OXHb", "CHn DXHb", "CHn TOHb" (mM) hold that sensor's means and
//   "CHm StO2" (%) the other sensor's mean StO2. FIT's total_hemoglobin_conc is in g/dL of blood, which
//   the sensor's tissue concentration is not, so it stays empty;
// - the lap and the session span the whole record with the mean, least and greatest StO2 of all valid
//   samples;
// - times are the first channel's start, converted from the machine's local time to UTC.
// A sample is valid when it is present and has no measurement error. The file is written through a
// temporary file that takes the name once complete, so a failure leaves any earlier file as it was.
FitWriteResult writeFitFile(const QString &path, const Recording &store, const AcquisitionSettings &settings,
                            const FitOptions &options = {});

}  // namespace fit
