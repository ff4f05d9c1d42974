#pragma once

#include <QString>
#include <functional>

#include "data/acquisition.h"
#include "data/outcome.h"
#include "data/recording.h"

class QIODevice;

enum class CsvWriteError {
  None,
  Create,    // the file could not be created
  Write,     // writing failed part-way; nothing was left under the file's name
  ReadBack,  // the file was written but does not read back as the store: it must not count as saved
};

// The message is set exactly when error is not None.
struct CsvWriteResult : Outcome {
  CsvWriteError error = CsvWriteError::None;
  int rows = 0;  // data rows written
};

namespace csv {

// Writes the store as a measurement file: five header lines, then rows 0 .. length_ - 1 with the
// blocks of the channelCount channels in use (one when the count is 0). Every line ends with CR LF,
// text is 7-bit ASCII ("?" for anything else and for ",", CR, LF and other control characters) and
// numbers use "." whatever the locale. Every file written reads back: values that are not finite are
// written as "inf", "-inf", "nan" or "-nan", a sample value of 1e9 or more as an infinity, a thickness
// beyond 9999.9 mm as that and one that is not finite as 0.0, a serial as its first 200 characters
// (with the device-name prefix), and a date outside the years 1 to 9999 as the nearest one within.
// `every10Rows` runs after each row whose number is a multiple of ten, so a window can stay
// responsive; the counts are taken once at the start, so the rows written stay consistent even if
// it changes the store.
CsvWriteResult writeMeasurementCsv(const Recording &store, const AcquisitionSettings &settings,
                                   QIODevice &out, const std::function<void()> &every10Rows = {});

// Writes the file at `path` through a temporary file that takes the name only once everything is
// written, so a failure leaves any earlier file of that name as it was and never a truncated one. The
// marks' sidecar beside it (files/csv/mark_sidecar.h) is replaced with it, or removed when the record
// has no mark the file carries; a failure of either leaves both as they were.
// A name that is a pipe or a device node is refused. The written file is then read back and compared
// with the store (ReadBack when it differs; the file stays, but the record is not safe in it).
CsvWriteResult writeMeasurementCsvFile(const QString &path, const Recording &store,
                                       const AcquisitionSettings &settings,
                                       const std::function<void()> &every10Rows = {});

}  // namespace csv
