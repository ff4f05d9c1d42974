#include "control/export_flow.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "control/save_target.h"

namespace {

bool isRecordFile(const Recording &store, const QString &path) {
  const QFileInfo chosen(path), record(store.recordFile);
  return !store.recordFile.isEmpty() && chosen.exists() &&
         chosen.canonicalFilePath() == record.canonicalFilePath();
}

}  // namespace

SaveOutcome file_flow::exportRecord(ExportFormat format, const Recording &store,
                                    const AcquisitionSettings &settings, Operator &op,
                                    const SaveState &state) {
  if (store.length() <= 0 || state.saving) return {};
  const QString extension = exports::extension(format);
  const QString name = proposedRecordName(store) + QLatin1Char('.') + extension;
  const QString path = chooseFileToWrite(op, [&] {
    for (;;) {
      const QString chosen = op.chooseExportFile(state.dataDir, name, extension);
      if (!isRecordFile(store, chosen)) return chosen;
      op.beep();
      op.showError(QCoreApplication::translate(
          "Files", "An export cannot replace the measurement file it is made from."));
    }
  });
  if (path.isEmpty()) return {};

  op.setBusyCursor(true);
  op.processEvents();
  const Outcome result = exports::writeFile(exports::formatOf(path).value_or(format), path, store, settings);
  op.setBusyCursor(false);
  if (!result.ok()) return SaveOutcome::failure(result.message);
  return SaveOutcome::savedAs(QFileInfo(path).fileName());
}
