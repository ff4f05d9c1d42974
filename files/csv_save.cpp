#include "files/csv_save.h"

#include <QFileInfo>

#include "files/csv_writer.h"

bool Save(SampleStore &store, const AcquisitionSettings &settings, Operator &op, SaveNames &names) {
  if (store.Saved || store.DataLength <= 0) return false;

  QString path;
  for (;;) {
    path = op.chooseSaveFile(names.DataDir);
    if (path.isEmpty()) return false;
    if (!QFileInfo::exists(path)) break;
    op.beep();
    if (op.askYesNo(QStringLiteral("Do you want to overwrite the existing file?"))) break;
  }
  names.SaveFileName = QFileInfo(path).fileName();

  // The existing file is replaced only once the new one is complete, so a failed write keeps it.
  const CsvWriteResult result = writeMeasurementCsvFile(path, store, settings, [&op] { op.processEvents(); });
  if (!result.ok()) {
    op.beep();
    op.showError(result.message);
    return false;
  }
  store.Saved = true;
  return true;
}
