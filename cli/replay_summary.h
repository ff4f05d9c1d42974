#pragma once

#include <QString>

#include "data/acquisition.h"
#include "data/sample_store.h"
#include "protocol/record_save.h"

// The automatic save of a replay while the program has no CSV writer: a short text description
// of the record in the store, written to `path`. Sets the store's Saved flag on success.
SaveResult writeReplaySummary(SampleStore &store, const AcquisitionSettings &settings, const QString &path);
