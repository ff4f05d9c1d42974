#include "files/open_measurement.h"

OpenOutcome OpenMeasurement(Operator &op, Recording &store, AcquisitionSettings &settings,
                            ViewState &view) {
  OpenOutcome outcome;
  const QString path = op.chooseOpenFile();
  if (path.isEmpty()) return outcome;
  outcome.chosen = true;

  op.setBusyCursor(true);
  op.processEvents();
  outcome.result = readMeasurementCsvFile(path, store, settings, view);
  op.setBusyCursor(false);
  if (!outcome.result.ok() && outcome.result.error != CsvReadError::CannotOpen) {
    op.beep();
    op.showError(outcome.result.message);
  }

  if (!outcome.result.replaced) return outcome;  // a failed header changed nothing
  store.SelectedCh = 0;
  store.CheckMode = false;
  store.CursorIndex = -1;  // a cursor on the previous record means nothing in this one
  if (store.length() <= 0) store.ChannelCount = 0;
  return outcome;
}
