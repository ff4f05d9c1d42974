#pragma once

#include <QString>
#include <functional>

#include "data/acquisition.h"
#include "data/recording.h"

class QIODevice;

enum class CsvWriteError {
  None,
  Create,  // the file could not be created
  Write,   // writing failed part-way; nothing was left under the file's name
};

struct CsvWriteResult {
  CsvWriteError error = CsvWriteError::None;
  QString message;  // for the operator, empty on success
  int rows = 0;     // data rows written

  bool ok() const { return error == CsvWriteError::None; }
};

// Writes the store as a measurement file: five header lines, then rows 0 .. DataLength - 1 with the
// blocks of the ChannelCount channels in use (one when the count is 0). Every line ends with CR LF,
// text is 7-bit ASCII ("?" for anything else) and numbers use "." whatever the locale.
// `every10Rows` runs after each row whose number is a multiple of ten, so a window can stay
// responsive; the counts are taken once at the start, so the rows written stay consistent even if
// it changes the store.
CsvWriteResult writeMeasurementCsv(const Recording &store, const AcquisitionSettings &settings,
                                   QIODevice &out, const std::function<void()> &every10Rows = {});

// Writes the file at `path` through a temporary file that takes the name only once everything is
// written, so a failure leaves any earlier file of that name as it was and never a truncated one.
CsvWriteResult writeMeasurementCsvFile(const QString &path, const Recording &store,
                                       const AcquisitionSettings &settings,
                                       const std::function<void()> &every10Rows = {});
