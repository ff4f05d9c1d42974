#include "control/csv_save.h"

#include <QFileInfo>

#include "control/save_target.h"
#include "data/date_time.h"
#include "files/csv/csv_writer.h"

namespace file_flow {

QString proposedSaveName(const Recording &store) {
  // The serial came over the air: only what is safe in a file name on every system is kept.
  QString serial = store.dataId[0];
  for (QChar &c : serial)
    if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-') c = u'_';
  const QString time = formatDateTime(QStringLiteral("yyyymmdd_hhnnss"), store.startTime[0]);
  return (serial.isEmpty() ? time : serial + u'_' + time) + QStringLiteral(".csv");
}

QString proposedRecordName(const Recording &store) {
  return QFileInfo(store.recordFile.isEmpty() ? proposedSaveName(store) : store.recordFile)
      .completeBaseName();
}

SaveOutcome Save(Recording &store, const AcquisitionSettings &settings, Operator &op, SaveState &state) {
  if (store.saved || store.length() <= 0 || state.saving) return {};

  const QString path =
      chooseFileToWrite(op, [&] { return op.chooseSaveFile(state.dataDir, proposedSaveName(store)); });
  if (path.isEmpty()) return {};
  state.saveFileName = QFileInfo(path).fileName();

  // The existing file is replaced only once the new one is complete, so a failed write keeps it.
  state.saving = true;
  const CsvWriteResult result =
      csv::writeMeasurementCsvFile(path, store, settings, [&op] { op.processEvents(); });
  state.saving = false;
  if (!result.ok()) return SaveOutcome::failure(result.message);
  store.saved = true;
  store.recordFile = path;
  return SaveOutcome::savedAs(state.saveFileName);
}

}  // namespace file_flow
