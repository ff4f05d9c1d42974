/*
 * Exports the record to a SNIRF file the operator picks. With no samples, a save under way or a
 * cancelled dialog the outcome is empty, neither saved nor failed.
 */
#include "control/snirf_export.h"

#include <QFileInfo>

#include "control/csv_save.h"
#include "control/save_target.h"
#include "files/snirf_library.h"

namespace file_flow {

SaveOutcome ExportSnirf(const Recording &store, const AcquisitionSettings &settings, Operator &op,
                        const SaveState &state) {
  if (store.length() <= 0 || state.Saving) return {};
  const QString name = proposedRecordName(store);
  const QString path = chooseFileToWrite(op, [&] {
    return op.chooseExportFile(state.DataDir, name + QStringLiteral(".snirf"), QStringLiteral("snirf"));
  });
  if (path.isEmpty()) return {};

  op.setBusyCursor(true);
  // The write blocks this thread, so pending events are handled first to let the busy cursor show.
  op.processEvents();
  const SnirfWriteResult result = snirf::writeSnirfFileOnDemand(path, store, settings);
  op.setBusyCursor(false);
  if (!result.ok()) return SaveOutcome::failure(result.message);
  return SaveOutcome::savedAs(QFileInfo(path).fileName());
}

}  // namespace file_flow
