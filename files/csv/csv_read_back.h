#pragma once

#include <QString>

#include "data/acquisition.h"
#include "data/recording.h"

namespace csv {

// Reads the file at `path` back and compares it with what the writer makes of the store and the
// settings now: empty when the file holds the record, else what is wrong. A record is only as safe as
// its file is readable, so a save that fails this has not saved.
QString readBackMismatch(const QString &path, const Recording &store, const AcquisitionSettings &settings);

}  // namespace csv
