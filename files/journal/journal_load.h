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
// that was not saved (serials set, Saved false). Every good block is taken; records lost in damaged
// parts are blank fillers. When the header is damaged, the first sensor's serial comes from the
// file's name. The store and settings are left untouched when the file is not a journal or holds
// no record.
JournalLoad loadJournal(const QString &path, Recording &store, AcquisitionSettings &settings);
// The same from the journal's bytes; `serial` stands for the first sensor's when the header is lost.
JournalLoad loadJournalBytes(QByteArrayView bytes, Recording &store, AcquisitionSettings &settings,
                             const QString &serial = QString());

// "<n> records recovered", what damaged parts were skipped and whether the damaged tail was dropped.
QString recoveredText(const JournalRead &read);
// Which settings were assumed for a journal whose header was damaged; empty when it was read.
QString assumedSettingsText(const JournalRead &read);

}  // namespace journal
