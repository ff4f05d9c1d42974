#include "control/csv_save.h"

#include <QFileInfo>

#include "control/save_target.h"
#include "data/date_time.h"
#include "files/csv/csv_writer.h"

namespace file_flow {

QString proposedSaveName(const Recording &store) {
  // The serial came over the air: only what is safe in a file name on every system is kept.
  QString serial = store.DataId[0];
  for (QChar &c : serial)
    if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-') c = u'_';
  const QString time = formatDateTime(QStringLiteral("yyyymmdd_hhnnss"), store.StartTime[0]);
  return (serial.isEmpty() ? time : serial + u'_' + time) + QStringLiteral(".csv");
}

QString proposedRecordName(const Recording &store) {
  return QFileInfo(store.RecordFile.isEmpty() ? proposedSaveName(store) : store.RecordFile)
      .completeBaseName();
}

SaveOutcome Save(Recording &store, const AcquisitionSettings &settings, Operator &op, SaveState &state) {
  if (store.Saved || store.length() <= 0 || state.Saving) return {};

  const QString path =
      chooseFileToWrite(op, [&] { return op.chooseSaveFile(state.DataDir, proposedSaveName(store)); });
  if (path.isEmpty()) return {};
  state.SaveFileName = QFileInfo(path).fileName();

  // The existing file is replaced only once the new one is complete, so a failed write keeps it.
  state.Saving = true;
  const CsvWriteResult result =
      csv::writeMeasurementCsvFile(path, store, settings, [&op] { op.processEvents(); });
  state.Saving = false;
  if (!result.ok()) return SaveOutcome::failure(result.message);
  store.Saved = true;
  store.RecordFile = path;
  return SaveOutcome::savedAs(state.SaveFileName);
}

}  // namespace file_flow
