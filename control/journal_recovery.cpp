#include "control/journal_recovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "control/record_journal.h"
#include "files/journal/journal_load.h"

namespace {

// The recovery questions' texts; a context of their own, so that lupdate finds them.
struct JournalRecovery {
  Q_DECLARE_TR_FUNCTIONS(JournalRecovery)
};

QString questionFor(const JournalRead &read) {
  const QString channels =
      read.header.channels == 2 ? JournalRecovery::tr("2 channels") : JournalRecovery::tr("1 channel");
  QString text = JournalRecovery::tr("An unsaved recording from %1 (%2 samples, %3) was found. Recover it?")
                     .arg(formatDateTime(QStringLiteral("yyyy/mm/dd hh:nn:ss"), read.header.started))
                     .arg(read.samples)
                     .arg(channels);
  if (read.cut)
    text += u'\n' + JournalRecovery::tr(
                        "Its journal is damaged after these %1 samples; the rest cannot be recovered.")
                        .arg(read.samples);
  return text;
}

}  // namespace

bool offerJournalRecovery(const QString &folder, Operator &op, Recording &store,
                          AcquisitionSettings &settings, RecordJournal &journal) {
  const QDir dir(folder);
  // The names start with the start time, so the newest sorts last.
  QStringList names = dir.entryList({QStringLiteral("*") + QLatin1StringView(journal::Extension)},
                                    QDir::Files, QDir::Name | QDir::Reversed);
  for (const QString &name : names) {
    const QString path = dir.filePath(name);
    const JournalLoad inspected = journal::inspectJournal(path);
    if (inspected.read.status == JournalRead::Read && !inspected.read.holdsRecords()) {
      QFile::remove(path);
      continue;
    }
    if (!inspected.ok()) continue;
    op.beep();
    if (op.askYesNo(questionFor(inspected.read))) {
      const JournalLoad loaded = journal::loadJournal(path, store, settings);
      if (!loaded.ok()) {
        op.showError(loaded.message);
        continue;
      }
      journal.adopt(path);
      return true;
    }
    if (op.askYesNo(
            JournalRecovery::tr("Delete the unsaved recording? No keeps it in the data folder for later.")))
      QFile::remove(path);
  }
  return false;
}
