#pragma once

#include <QString>

#include "data/acquisition.h"
#include "data/outcome.h"
#include "data/recording.h"
#include "files/journal/journal_reader.h"

// A journal read from its file, for recovery.
// The message is for the operator when nothing could be recovered.
struct JournalLoad : Outcome {
  JournalRead read;
};

namespace journal {

// Reads the journal without changing anything: what a recovery would give.
JournalLoad inspectJournal(const QString &path);

// Reads the journal at `path` into the store and settings as the record of an ended measurement
// that was not saved (serials set, Saved false). Up to a damaged or cut tail, everything good is
// taken. The store and settings are left untouched when the file is not a journal or holds no
// record.
JournalLoad loadJournal(const QString &path, Recording &store, AcquisitionSettings &settings);
// The same from the journal's bytes.
JournalLoad loadJournalBytes(QByteArrayView bytes, Recording &store, AcquisitionSettings &settings);

// "<n> records recovered" with ", the damaged tail was dropped" when it was cut.
QString recoveredText(const JournalRead &read);

}  // namespace journal
