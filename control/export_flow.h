#pragma once

#include <functional>

#include "control/csv_save.h"
#include "data/acquisition.h"
#include "data/recording.h"
#include "files/export_format.h"
#include "ui/operator.h"

namespace file_flow {

// Writes the record into the file at `path`; the failure's message when it cannot.
using ExportWriter = std::function<Outcome(const QString &path)>;

// What every export does: the export dialog for files with `extension`, in the folder of the file the
// record came from or went to (the data folder for a record never opened or saved), proposing the record's
// name (for a record never opened or saved, its start "yyyymmdd_hhnnss"); an existing file is replaced only
// after the operator agrees, and the measurement file the record came from or went to, a pipe, a device or
// a folder never (the dialog comes back). `write` writes the chosen file under the busy cursor; a failure
// returns its message for the caller to show. Nothing happens when the store holds no record or a save is
// writing. Saved with the file's name when written.
SaveOutcome exportWith(const QString &extension, const Recording &store, Operator &op, const SaveState &state,
                       const ExportWriter &write);

// File > Export > SNIRF…, EDF+…, FIT…: the export above with the format's extension. A name with another
// export format's extension (".bdf" in the EDF+ dialog) is written in that format. A failure leaves no
// partly written file under the chosen name.
SaveOutcome exportRecord(ExportFormat format, const Recording &store, const AcquisitionSettings &settings,
                         Operator &op, const SaveState &state);

}  // namespace file_flow
