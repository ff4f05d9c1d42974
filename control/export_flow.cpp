/*
 * Runs an export from choosing the file to reporting the outcome. exportRecord supplies the writer
 * for a known format, and exportWith does the rest for whichever writer it is given.
 */
#include "control/export_flow.h"

#include <QFileInfo>

#include "control/save_target.h"

SaveOutcome file_flow::exportWith(const QString &extension, const Recording &store, Operator &op,
                                  const SaveState &state, const ExportWriter &write) {
  // An empty record, or a save still writing, gives an empty outcome without a message.
  if (store.length() <= 0 || state.saving) return {};
  const QString folder =
      store.recordFile.isEmpty() ? state.dataDir : QFileInfo(store.recordFile).absolutePath();
  const QString name = proposedRecordName(store) + QLatin1Char('.') + extension;
  const QString path = chooseFileToWrite(op, [&] {
    return chooseOutputFile(op, [&] { return op.chooseExportFile(folder, name, extension); },
                            {store.recordFile});
  });
  if (path.isEmpty()) return {};

  op.setBusyCursor(true);
  // Pending events are handled before the write, which holds this thread until it returns.
  op.processEvents();
  const Outcome result = write(path);
  op.setBusyCursor(false);
  if (!result.ok()) return SaveOutcome::failure(result.message);
  return SaveOutcome::savedAs(QFileInfo(path).fileName());
}

SaveOutcome file_flow::exportRecord(ExportFormat format, const Recording &store,
                                    const AcquisitionSettings &settings, Operator &op,
                                    const SaveState &state) {
  return exportWith(exports::extension(format), store, op, state, [&](const QString &path) {
    // The extension of the chosen path decides the format; the requested one applies only when
    // that extension is not recognised.
    return exports::writeFile(exports::formatOf(path).value_or(format), path, store, settings);
  });
}
