#pragma once

#include <QString>
#include <functional>

#include "data/acquisition.h"
#include "data/outcome.h"
#include "data/recording.h"
#include "data/view_state.h"

class QIODevice;

enum class CsvReadError {
  None,
  CannotOpen,  // the file could not be opened; the store is unchanged
  Format,      // a header line failed its check: "Data format error."
  Conversion,  // a number or date-time did not convert; the rows before it are kept
  Capacity,    // more rows than the store holds; the first MaxSamples rows are kept
};

// Where the data rows ended before the end of the file, and why.
struct CsvStop {
  int line = 0;  // the line of the file (from 1); 0 when the rows went on to the end of the file
  QString reason;
};

// The message says what stopped the reading; it is set exactly when error is not None.
struct CsvReadResult : Outcome {
  CsvReadError error = CsvReadError::None;
  int line = 0;  // line of the file (from 1) where the reading stopped with an error
  // The five header lines passed: the store holds the file's header values and the rows read. When
  // false, the store, the settings and the view are exactly as they were before the read.
  bool replaced = false;
  // The marks' sidecar beside the file (files/csv/mark_sidecar.h) does not match the marks read: what
  // the operator should know, the read being what it is otherwise. Empty when it matches or is absent.
  QString sidecarProblem;
  // Without an error: the rows ended at a line that is not a row (an empty line, a wrong field
  // count) with more of the file after it; the rows before it were read.
  CsvStop stopped;
};

namespace csv {

// Told while the rows are read, every few thousand rows, how many of the input's bytes are read and
// how many it has; a long read shows its progress and keeps the window's events going through it.
using ReadProgress = std::function<void(qint64 done, qint64 total)>;

// Reads a measurement file into the store, replacing its records, counts, identities, event lists
// and the acquisition settings. Both layouts (with and without sensor columns), one or two
// channels. The five header lines are checked strictly and read into values of their own; only
// when all of them pass do they replace anything, so a header that fails a check (or a file that
// ends inside its header, a format error too) leaves everything as it was. A UTF-8 byte-order mark
// before the first line is read as if absent. Data rows are then read up to the first one with a
// wrong field count (or an empty line), which ends them without an error; when anything but empty
// lines follows it, `stopped` names that line. A row never writes past the store. Saved is left alone.
//
// Beyond the plain rules: a line with more than 33 fields is a format error in the header and ends
// the data like a wrong field count; a 15-field row of a two-channel file stores a missing CH2
// sample (a BlankData copy); a record's index is its position and its seq the row's SEQ mod 256;
// a row is stored only when all of its fields converted.
CsvReadResult readMeasurementCsv(QIODevice &in, Recording &store, AcquisitionSettings &settings,
                                 ViewState &view, const ReadProgress &progress = {});

// Opens `path` for reading and reads it as above; CannotOpen leaves everything unchanged (also for a
// pipe, a device or a folder, which is not opened: see file_check::canRead). When the header passed,
// the marks take their details from the sidecar beside the file where it names them.
CsvReadResult readMeasurementCsvFile(const QString &path, Recording &store, AcquisitionSettings &settings,
                                     ViewState &view, const ReadProgress &progress = {});

}  // namespace csv
