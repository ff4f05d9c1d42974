/*
 * Goes through the journals of one folder from newest to oldest, takes each one's lock, inspects
 * the file and decides by what the inspection found, until the operator accepts a journal and it
 * loads. The store and settings are handed on only after a yes, so declined journals leave them
 * alone. The lock of the accepted file moves to the record journal together with its path.
 */
#include "control/journal_recovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "control/record_journal.h"
#include "files/journal/journal_load.h"
#include "files/journal/journal_lock.h"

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
  // Each kind of damage adds its own sentence, independent of the others, so one question can
  // report several.
  if (read.damaged > 0)
    text +=
        u'\n' +
        JournalRecovery::tr("Damaged parts of its journal (%1 bytes) were skipped.").arg(read.skippedBytes);
  // Joined with a space instead of a line break, because "them" refers to the damaged parts named
  // in the sentence before.
  if (read.blanksFilled > 0)
    text += u' ' + JournalRecovery::tr("The %1 records lost in them are recovered as blank rows.")
                       .arg(read.blanksFilled);
  if (read.cut)
    text += u'\n' + JournalRecovery::tr(
                        "Its journal is damaged after these %1 samples; the rest cannot be recovered.")
                        .arg(read.samples);
  if (read.headerAssumed) text += u'\n' + journal::assumedSettingsText(read);
  return text;
}

bool askToDelete(Operator &op, const QString &question, const QString &path) {
  if (!op.askYesNo(question)) return false;
  QFile::remove(path);
  return true;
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
    // A journal locked by another is being recorded, or its record is open in another window.
    JournalLock lock = JournalLock::take(path);
    // The lock is local to the loop body, so it lasts through the questions below and ends with
    // this pass unless it is moved away.
    if (!lock.held()) continue;
    const JournalLoad inspected = journal::inspectJournal(path);
    const JournalRead &read = inspected.read;
    // Decided before the beep, so the operator is not disturbed by a journal without content.
    if (read.holdsNothing()) {
      QFile::remove(path);
      continue;
    }
    if (read.status == JournalRead::NotJournal) continue;
    op.beep();
    // Has to come before the test for records, or a newer journal in which none can be found would
    // be offered for deletion as damaged.
    if (read.status == JournalRead::NewerVersion) {
      op.showNotice(JournalRecovery::tr("The recording journal %1 was written by a newer version of the "
                                        "program and cannot be recovered by this one. It stays in the "
                                        "data folder.")
                        .arg(QDir::toNativeSeparators(path)));
      continue;
    }
    if (!read.holdsRecords()) {
      askToDelete(op,
                  JournalRecovery::tr("The recording journal %1 is damaged and no record can be read from "
                                      "it. Delete it? No keeps it in the data folder.")
                      .arg(QDir::toNativeSeparators(path)),
                  path);
      continue;
    }
    if (op.askYesNo(questionFor(read))) {
      // The inspection served only the question; this second read fills the store. If it fails,
      // the file stays and the next older journal is tried.
      const JournalLoad loaded = journal::loadJournal(path, store, settings);
      if (!loaded.ok()) {
        op.showError(loaded.message);
        continue;
      }
      // Handing over the held lock, instead of taking a new one, leaves no moment in which another
      // program could claim the file.
      journal.adopt(path, std::move(lock));
      return true;
    }
    askToDelete(
        op, JournalRecovery::tr("Delete the unsaved recording? No keeps it in the data folder for later."),
        path);
  }
  return false;
}
