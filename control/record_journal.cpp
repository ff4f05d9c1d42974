/*
 * Follows the store as its sink and passes records, events and mark edits to the journal writer,
 * after a header that goes out once before the first of them. While the measurement runs a timer
 * puts pending blocks on the disk; close() stops it and seals the file, after which mark edits are
 * synced one by one. If the writer has no open file once the measurement has ended, the journal
 * detaches from the store and holds a lock on the path itself.
 */
#include "control/record_journal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "ui/measurement_screen_state.h"

QString journalStem(DateTime start, const QString &serial) {
  return formatDateTime(QStringLiteral("yyyymmdd-hhnnss"), start) + u'_' + serial;
}

RecordJournal::RecordJournal(Recording &store, const AcquisitionSettings &settings, const Clock &clock,
                             MeasurementScreenState &screen)
    : store(store), settings(settings), clock(clock), screen(screen) {
  syncTimer.setInterval(SyncIntervalMs);
  QObject::connect(&syncTimer, &QTimer::timeout, [this] { sync(); });
}

RecordJournal::~RecordJournal() {
  // Cleared only if it still points here, so that another sink set since then stays.
  if (store.sink == this) store.sink = nullptr;
}

void RecordJournal::open(journal::Header::Mode newMode) {
  remove();
  if (folder_.isEmpty()) return;
  mode = newMode;
  opened = clock.now();
  headerWritten = false;
  ended = false;
  failureTold = false;
  fillerCount[0] = fillerCount[1] = 0;
  QDir().mkpath(folder_);
  // The sink stays set even when the file cannot be created, since recordStored() still counts the
  // fillers then.
  store.sink = this;
  const bool created = writer.create(folder_, journalStem(opened, store.targetId[0]));
  path_ = writer.path();
  if (!created) {
    tellFailure();
    return;
  }
  syncTimer.start();
}

void RecordJournal::close() {
  if (ended) return;
  syncTimer.stop();
  ended = true;
  if (writer.isOpen()) {
    // A record that stored nothing still gets its header ahead of the closing block.
    writeHeaderOnce();
    writer.seal();
  }
  // Asked anew rather than in an else: writing the header or the seal may have failed and closed
  // the file just now.
  if (!writer.isOpen()) holdWithoutWriter();
  tellFailure();
}

// The writer has closed the file (it failed, or never opened one) while the record is in memory:
// the journal follows the store no more, and no other program may offer it meanwhile.
void RecordJournal::holdWithoutWriter() {
  if (store.sink == this) store.sink = nullptr;
  if (!path_.isEmpty() && !lock.held()) lock = JournalLock::take(path_);
}

void RecordJournal::remove() {
  syncTimer.stop();
  if (store.sink == this) store.sink = nullptr;
  writer.abandon();
  if (!path_.isEmpty()) QFile::remove(path_);
  path_.clear();
  // Released after the deletion, so that no other program can offer the file in between.
  lock.release();
}

void RecordJournal::adopt(const QString &path, JournalLock journalLock) {
  // Must run before path_ is set, or it would delete the very journal being adopted.
  remove();
  path_ = path;
  lock = std::move(journalLock);
}

void RecordJournal::sync() {
  if (!writer.isOpen() || !writer.pending()) return;
  writer.sync();
  tellFailure();
}

// Written with the first record rather than at the start: an upload learns its rate and ranges
// from the sensor's log header, and the serials under which the records come are known by then.
void RecordJournal::writeHeaderOnce() {
  if (headerWritten) return;
  // Set before the write, so a header that fails is not tried again.
  headerWritten = true;
  journal::Header header;
  header.mode = mode;
  header.channels = std::clamp(store.channelCount, 1, 2);
  header.rateIndex = settings.rateIndex;
  header.accRange = settings.accRange;
  header.gyroRange = settings.gyroRange;
  header.storageCount = store.storageCount;
  header.started = opened;
  for (int ch = 0; ch < 2; ++ch) {
    header.fatThick[ch] = settings.fatThick[ch];
    header.targetId[ch] = store.targetId[ch];
    header.dataId[ch] = store.dataId[ch];
  }
  writer.writeHeader(header);
}

void RecordJournal::recordStored(int ch, RecordKind kind, const Sample &record) {
  // Counted before the checks, so fillers() is right even when no file is open.
  if (kind != RecordKind::Sample) ++fillerCount[ch];
  // Records stop at the end of the measurement, while events and mark edits may still follow the
  // closing block.
  if (!writer.isOpen() || ended) return;
  writeHeaderOnce();
  writer.writeRecord(ch, kind, record);
  tellFailure();
}

void RecordJournal::eventAdded(int list, int value) {
  if (!writer.isOpen()) return;
  writeHeaderOnce();
  writer.writeEvent(list, value);
  markWritten();
}

void RecordJournal::markDescribed(int list, int row, const MarkDetails &details) {
  if (!writer.isOpen()) return;
  writeHeaderOnce();
  writer.writeMark(list, row, details);
  markWritten();
}

void RecordJournal::markMoved(int list, int row, int toRow) {
  if (!writer.isOpen()) return;
  writeHeaderOnce();
  writer.writeMarkMove(list, row, toRow);
  markWritten();
}

void RecordJournal::markWritten() {
  // Until the end the timer does the syncing; afterwards it is stopped, so the block is synced
  // here, and a failure hands the lock over to this object.
  if (ended) {
    writer.sync();
    if (!writer.isOpen()) holdWithoutWriter();
  }
  tellFailure();
}

void RecordJournal::tellFailure() {
  // Told once per journal: open() resets the flag. The timer stops too, as a failed writer has
  // nothing more to sync.
  if (!writer.failed() || failureTold) return;
  failureTold = true;
  syncTimer.stop();
  screen.journalFailed(
      QCoreApplication::translate("RecordJournal",
                                  "The recording is not protected against a crash: its journal cannot be "
                                  "written (%1). The measurement goes on.")
          .arg(writer.error()));
}
