#pragma once

#include <QString>

#include "data/acquisition.h"
#include "data/operator.h"
#include "data/sample_store.h"

// The file names the save works with: process-wide values of the main window.
struct SaveNames {
  QString DataDir;       // the data folder, where the save dialog opens
  QString SaveFileName;  // the name, without its folder, of the last file chosen for a save
};

// Save: writes the store to a file the operator picks. Nothing happens (and false) when there is
// nothing unsaved. A chosen file that exists is replaced only after the operator agrees; No brings
// the dialog back. True, with Saved set, only when the whole file was written; a failure is shown
// as an error and leaves Saved false and no partly written file under the chosen name.
bool Save(SampleStore &store, const AcquisitionSettings &settings, Operator &op, SaveNames &names);
