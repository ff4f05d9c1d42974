#pragma once

#include <QString>

#include "data/acquisition.h"
#include "data/recording.h"
#include "ui/operator.h"

class RecordJournal;

// The question at start: each journal left in `folder` by a recording that was never saved is
// offered, newest first, until the operator recovers one. Yes loads its record into the store as an
// ended, unsaved measurement and hands the file to `journal`, so that saving or discarding the
// record removes it; No asks whether to delete it or keep it for later. Journals that hold no
// record are removed without a question; files that are no journal are left alone. True when a
// record was recovered.
bool offerJournalRecovery(const QString &folder, Operator &op, Recording &store,
                          AcquisitionSettings &settings, RecordJournal &journal);
