#include "control/open_measurement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "control/unsaved_data.h"

namespace file_flow {

OpenOutcome OpenMeasurement(Operator &op, Recording &store, AcquisitionSettings &settings, ViewState &view) {
  const QString path = op.chooseOpenFile();
  if (path.isEmpty()) return {};
  // Asked once the file is known, so a cancelled dialog asks nothing.
  return OpenMeasurementFile(path, op, store, settings, view);
}

OpenOutcome OpenMeasurementFile(const QString &path, Operator &op, Recording &store,
                                AcquisitionSettings &settings, ViewState &view) {
  const bool discarding = !store.saved && store.length() > 0;
  if (!mayDiscardUnsavedData(store, op)) return {};

  op.setBusyCursor(true);
  op.processEvents();
  const QString task = QCoreApplication::translate("Files", "Reading %1…").arg(QFileInfo(path).fileName());
  const csv::ReadProgress progress = [&](qint64 done, qint64 total) { op.showProgress(task, done, total); };
  const OpenOutcome outcome{csv::readMeasurementCsvFile(path, store, settings, view, progress), true};
  op.showProgress(task, 1, 1);
  op.setBusyCursor(false);

  if (!outcome.replaced) return outcome;  // a failed header changed nothing
  if (!outcome.sidecarProblem.isEmpty()) op.showNotice(outcome.sidecarProblem);
  // The record now in the store comes from this file; the discarded one's unsaved mark goes with it.
  if (discarding) store.saved = true;
  store.recordFile = path;
  view.selectedChannel = 0;
  store.checkMode = false;
  view.clearCursors();  // a cursor on the previous record means nothing in this one
  view.clearZoom();
  if (store.length() <= 0) store.channelCount = 0;
  if (outcome.stopped.line > 0) {
    op.beep();
    op.showNotice(QCoreApplication::translate("Files",
                                              "Only part of %1 was read: its rows end at line %2 (%3) before "
                                              "the end of the file. %4 rows were read.")
                      .arg(QDir::toNativeSeparators(path))
                      .arg(outcome.stopped.line)
                      .arg(outcome.stopped.reason)
                      .arg(store.length()));
  }
  return outcome;
}

}  // namespace file_flow
