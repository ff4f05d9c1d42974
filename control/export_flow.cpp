#include "control/export_flow.h"

#include <QFileInfo>

#include "control/save_target.h"

SaveOutcome file_flow::exportRecord(ExportFormat format, const Recording &store,
                                    const AcquisitionSettings &settings, Operator &op,
                                    const SaveState &state) {
  if (store.length() <= 0 || state.saving) return {};
  const QString extension = exports::extension(format);
  const QString name = proposedRecordName(store) + QLatin1Char('.') + extension;
  const QString path = chooseFileToWrite(op, [&] {
    return chooseOutputFile(op, [&] { return op.chooseExportFile(state.dataDir, name, extension); },
                            {store.recordFile});
  });
  if (path.isEmpty()) return {};

  op.setBusyCursor(true);
  op.processEvents();
  const Outcome result = exports::writeFile(exports::formatOf(path).value_or(format), path, store, settings);
  op.setBusyCursor(false);
  if (!result.ok()) return SaveOutcome::failure(result.message);
  return SaveOutcome::savedAs(QFileInfo(path).fileName());
}
