#pragma once

#include <QString>
#include <optional>

#include "data/acquisition.h"
#include "data/outcome.h"
#include "data/recording.h"

// The formats a record is exported to, for the tools of other fields: SNIRF for NIRS analysis,
// EDF+ (or BDF+, its 24-bit form) for sleep and clinical physiology, FIT for sport science.
enum class ExportFormat { Snirf, Edf, Bdf, Fit };

struct ExportOptions {
  QString subjectId;  // SNIRF's subject; "unknown" when empty
  int channel = 0;    // the sensor whose StO2 a FIT file carries
};

namespace exports {

// The format a file name's extension names (".snirf", ".edf", ".bdf", ".fit", in any case); none for
// any other.
std::optional<ExportFormat> formatOf(const QString &path);
// The extension of the format's files, without the dot.
QString extension(ExportFormat format);

// Writes the record at `path` in the format (see snirf/snirf_writer.h, edf/edf_writer.h and
// fit/fit_writer.h); a failure leaves any earlier file of that name as it was. Refused with a message:
// a record whose sampling interval is unknown (every format stamps the rows with times), and a SNIRF
// file of fewer than two rows (which the NIRS tools refuse: its sampling rate is undefined).
Outcome writeFile(ExportFormat format, const QString &path, const Recording &store,
                  const AcquisitionSettings &settings, const ExportOptions &options = {});

}  // namespace exports
