#pragma once

#include <QString>

#include "data/acquisition.h"
#include "data/recording.h"
#include "files/csv_save.h"
#include "ui/operator.h"

// File > Export SNIRF…: the export dialog in the data folder proposing the record's name (or, for a
// record never opened or saved, its start "yyyymmdd_hhnnss") with ".snirf"; an existing file is
// replaced only after the operator agrees. The file is written under the busy cursor; a failure is
// shown as an error and leaves no partly written file under the chosen name. Nothing happens when
// the store holds no record or a save is writing. The name of the file written, or empty.
QString ExportSnirf(const Recording &store, const AcquisitionSettings &settings, Operator &op,
                    const SaveState &state);
