#pragma once

#include "control/csv_save.h"
#include "data/acquisition.h"
#include "data/recording.h"
#include "files/export_format.h"
#include "ui/operator.h"

namespace file_flow {

// File > Export > SNIRF…, EDF+…, FIT…: the export dialog in the data folder proposing the record's
// name (or, for a record never opened or saved, its start "yyyymmdd_hhnnss") with the format's
// extension; an existing file is replaced only after the operator agrees, and the measurement file
// the record came from or went to, a pipe, a device or a folder never (the dialog comes back). A name with
// another export format's extension (".bdf" in the EDF+ dialog) is written in that format. The file is
// written under the busy cursor; a failure returns its message for the caller to show and leaves no partly
// written file under the chosen name. Nothing happens when the store holds no record or a save is writing.
// Saved with the file's name when written.
SaveOutcome exportRecord(ExportFormat format, const Recording &store, const AcquisitionSettings &settings,
                         Operator &op, const SaveState &state);

}  // namespace file_flow
