#pragma once

#include "data/acquisition.h"
#include "data/recording.h"
#include "data/view_state.h"
#include "files/csv/csv_reader.h"
#include "ui/operator.h"

// The read's outcome, with whether a file was chosen at all.
struct OpenOutcome : CsvReadResult {
  bool chosen = false;  // false: the operator cancelled the dialog or kept unsaved data; nothing changed
};

namespace file_flow {

// Open(&O): the open dialog, the question before unsaved data is discarded (No ends the open and
// keeps the record unsaved; Yes marks the record read from the file saved), then the file read into
// the store under the busy cursor, telling the operator its progress while the rows come in
// (Operator::showProgress). A failed read ("Data format error.", a number that did not convert,
// too many rows, a file that cannot be opened) comes back as the outcome's message; the open shows no
// error itself. When the file's header passed (replaced) the store and view are left ready for the
// window's finish step: selectedChannel 0, checkMode false, cursorIndex -1, channelCount 0
// when no row was read; the window then refreshes its labels, CH button, scroll bar and panels, also after
// an error in the rows, so that it shows what the store holds. A marks' sidecar that does not match the
// file's marks is told as a notice. A file that cannot be opened or whose header
// fails changes nothing, and the window stays as it was. Rows that end before the end of the file
// (CsvReadResult::stopped) are kept, and a notice names the line, why, and how many rows were read.
OpenOutcome OpenMeasurement(Operator &op, Recording &store, AcquisitionSettings &settings, ViewState &view);

// The same for a file known already (given on the command line, dropped on the window): the
// question before unsaved data is discarded, then the read.
OpenOutcome OpenMeasurementFile(const QString &path, Operator &op, Recording &store,
                                AcquisitionSettings &settings, ViewState &view);

}  // namespace file_flow
