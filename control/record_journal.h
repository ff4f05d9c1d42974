#pragma once

#include <QString>
#include <QTimer>

#include "data/acquisition.h"
#include "data/clock.h"
#include "data/record_sink.h"
#include "data/recording.h"
#include "files/journal/journal_lock.h"
#include "files/journal/journal_writer.h"

class MeasurementScreenState;

// The journal of the record in memory: opened when a real-time measurement or an upload starts,
// it receives every record, event and mark edit the store keeps, is put on the disk once a second and at the
// end, and is removed once its record is saved or discarded. Marks placed and edited between the end
// and the save follow the closing block, each put on the disk at once. It stays locked as long as its record
// is in memory, so that no other program offers to recover it. Without a folder nothing is written.
// A journal that cannot be written leaves the measurement running; the window's message bar says
// so once.
class RecordJournal final : public RecordSink {
 public:
  static constexpr int SyncIntervalMs = 1000;

  RecordJournal(Recording &store, const AcquisitionSettings &settings, const Clock &clock,
                MeasurementScreenState &screen);
  ~RecordJournal() override;

  // Where journals are made: the data folder.
  void setFolder(const QString &folder) { folder_ = folder; }
  const QString &folder() const { return folder_; }

  // A new record begins: any journal of the last one is removed and a new one created, named after
  // the time now and the first sensor's serial (with a number when that name is taken).
  void open(journal::Header::Mode mode);
  // The measurement ended: the closing block, on the disk (once). The file stays, open for the
  // marks' edits, until remove().
  void close();
  // The record was saved or discarded.
  void remove();
  // A recovered journal whose record is now in memory, with its lock; it goes when that record is
  // saved or discarded.
  void adopt(const QString &path, JournalLock journalLock);
  // The current journal's file, or empty.
  const QString &path() const { return path_; }
  // Puts what was stored since the last sync on the disk.
  void sync();
  // Records the store filled in for lost packets on channel ch since the journal was opened.
  int fillers(int ch) const { return fillerCount[ch]; }
  // How the journal's bytes reach the file (tests put a failing write here).
  void setWriteCall(JournalWriter::WriteCall call) { writer.setWriteCall(call); }

  void recordStored(int ch, RecordKind kind, const Sample &record) override;
  void eventAdded(int list, int value) override;
  void markDescribed(int list, int row, const MarkDetails &details) override;
  void markMoved(int list, int row, int toRow) override;

 private:
  void writeHeaderOnce();
  // After a mark's block: once the measurement has ended, the block goes to the disk at once.
  void markWritten();
  void holdWithoutWriter();
  void tellFailure();

  Recording &store;
  const AcquisitionSettings &settings;
  const Clock &clock;
  MeasurementScreenState &screen;
  QString folder_;
  QString path_;
  JournalWriter writer;
  // Held once the writer has closed the journal, for as long as its record is in memory.
  JournalLock lock;
  QTimer syncTimer;
  journal::Header::Mode mode = journal::Header::RealTime;
  DateTime opened = 0;
  bool headerWritten = false;
  bool ended = false;  // the closing block is written
  bool failureTold = false;
  int fillerCount[2] = {0, 0};
};

// The journal's file name without its extension for a record started at `start` on the sensor
// `serial`: "yyyymmdd-hhnnss_serial".
QString journalStem(DateTime start, const QString &serial);
