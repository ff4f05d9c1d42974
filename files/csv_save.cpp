#include "files/csv_save.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "files/csv_writer.h"

bool Save(Recording &store, const AcquisitionSettings &settings, Operator &op, SaveState &state) {
  if (store.Saved || store.length() <= 0 || state.Saving) return false;

  QString path;
  for (;;) {
    path = op.chooseSaveFile(state.DataDir);
    if (path.isEmpty()) return false;
    if (!QFileInfo::exists(path)) break;
    op.beep();
    if (op.askYesNo(QCoreApplication::translate("Files", "Do you want to overwrite the existing file?")))
      break;
  }
  state.SaveFileName = QFileInfo(path).fileName();

  // The existing file is replaced only once the new one is complete, so a failed write keeps it.
  state.Saving = true;
  const CsvWriteResult result = writeMeasurementCsvFile(path, store, settings, [&op] { op.processEvents(); });
  state.Saving = false;
  if (!result.ok()) {
    op.beep();
    op.showError(result.message);
    return false;
  }
  store.Saved = true;
  return true;
}
