#pragma once

#include <QString>

#include "control/save_outcome.h"
#include "data/acquisition.h"
#include "data/recording.h"
#include "ui/operator.h"

// What the save works with: process-wide values of the main window.
struct SaveState {
  QString dataDir;       // the data folder, where the save dialog opens
  QString saveFileName;  // the name, without its folder, of the last file chosen for a save
  // A save is writing. The window processes events meanwhile; it should not open a file into the
  // store until the save ends, and a second Save does nothing.
  bool saving = false;
};

namespace file_flow {

// The name the save dialog proposes: the first channel's serial and start time,
// "<serial>_<yyyymmdd>_<hhnnss>.csv".
QString proposedSaveName(const Recording &store);
// The record's name without an extension, for exports: the file it was saved as or opened from, or
// the name a save would propose.
QString proposedRecordName(const Recording &store);

// Save: writes the store to a file the operator picks in the data folder. Nothing happens (not saved, no
// message) when there is nothing unsaved or a save is already writing. A chosen file that exists is replaced
// only after the operator agrees; No brings the dialog back. Saved, with the store's Saved set, only when the
// whole file was written; a failure returns its message for the caller to show and leaves Saved false and no
// partly written file under the chosen name.
SaveOutcome Save(Recording &store, const AcquisitionSettings &settings, Operator &op, SaveState &state);

}  // namespace file_flow
