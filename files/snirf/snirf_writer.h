#pragma once

#include <QString>

#include "data/acquisition.h"
#include "data/outcome.h"
#include "data/recording.h"

struct SnirfWriteResult : Outcome {
  int rows = 0;  // rows of the time series written
};

struct SnirfOptions {
  QString subjectId;  // "unknown" when empty
};

namespace snirf {

// Writes the record in the store as a SNIRF 1.1 file (HDF5) that MNE-Python, MNE-NIRS and Homer3
// read as processed haemoglobin:
// - rows 0 .. length_ - 1 of the channelCount channels (one when the count is 0), row r at
//   r × the sampling interval; a row where a channel has no sample (past its count, or a filler)
//   is NaN in every series of that channel;
// - data1: per channel OXHb and DXHb in mol/L ("HbO", "HbR"), source and detector = the channel;
//   data2: TOHb in mol/L ("HbT") and StO2 in % ("StO2"), which MNE does not accept in data1;
// - one aux series per channel and axis of the accelerometer (g) and gyroscope (deg/s), and stim
//   groups for the operator's and each sensor's events, onsets in seconds;
// - the first channel's start as MeasurementDate and MeasurementTime in UTC, whole seconds.
// A record read from the older file layout without sensor columns (AcquisitionSettings::sensorColumns
// false, as its header says) has no OXHb, DXHb or sensor readings: its HbO and HbR are NaN and it gets
// no aux groups. A record with the columns keeps them whatever their values, zeros included.
//
// The file is written under a temporary name in the same folder and renamed at the end, so a
// failure leaves any earlier file of that name as it was.
SnirfWriteResult writeSnirfFile(const QString &path, const Recording &store,
                                const AcquisitionSettings &settings, const SnirfOptions &options = {});

}  // namespace snirf
