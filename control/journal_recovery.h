#pragma once

#include <QString>

#include "data/acquisition.h"
#include "data/recording.h"
#include "ui/operator.h"

class RecordJournal;

// The question at start: each journal left in `folder` by a recording that was never saved is
// offered, newest first, until the operator recovers one; the question says what was damaged and
// what was assumed. Yes loads its record into the store as an ended, unsaved measurement and hands
// the file with its lock to `journal`, so that saving or discarding the record removes it; No asks
// whether to delete it or keep it for later. A journal that provably holds nothing (every byte a
// good block, none a record or an event) is removed without a question; a damaged one without a
// readable record is removed only if the operator says so. Journals locked by another program
// (being recorded, or recovered in another window) and files that are no journal are left alone;
// one written by a newer version is named in a notice and left alone. True when a record was
// recovered.
bool offerJournalRecovery(const QString &folder, Operator &op, Recording &store,
                          AcquisitionSettings &settings, RecordJournal &journal);
