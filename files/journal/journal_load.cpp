/*
 * Turns a journal's bytes back into a record in the store. The file is memory-mapped and
 * readJournal goes over it twice: first without a visitor, to learn whether it is a journal that
 * holds records, then with a StoreFiller that replays what it finds into the store and settings.
 * Neither is changed until the first pass has succeeded. Inspection ends after that pass, and the
 * text functions at the end word its result.
 */
#include "files/journal/journal_load.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace journal {

namespace {

// Puts every block into the store the way the store's own methods left it.
class StoreFiller final : public JournalVisitor {
 public:
  StoreFiller(Recording &store, AcquisitionSettings &settings, const QString &serial)
      : store(store), settings(settings), serial(serial) {}

  void header(const journal::Header &read) override {
    journal::Header h = read;
    // Must come before the loop: an empty first data id then falls back to this serial too.
    if (h.targetId[0].isEmpty()) h.targetId[0] = serial;
    store.channelCount = h.channels;
    store.storageCount = h.storageCount;
    settings.rateIndex = h.rateIndex;
    settings.accRange = h.accRange;
    settings.gyroRange = h.gyroRange;
    for (int ch = 0; ch < 2; ++ch) {
      settings.fatThick[ch] = h.fatThick[ch];
      store.targetId[ch] = h.targetId[ch];
      store.dataId[ch] = h.dataId[ch].isEmpty() ? h.targetId[ch] : h.dataId[ch];
      // A channel beyond the header's count gets an empty serial, so with one channel
      // dataSerial[1] keeps nothing from an earlier record.
      store.dataSerial[ch] =
          ch < h.channels ? QString::fromLatin1(DevicePrefix) + store.dataId[ch] : QString();
    }
  }
  void record(int ch, RecordKind kind, const Sample &record) override {
    if (kind == RecordKind::Sample) {
      store.current[ch] = record;
      store.append(ch);
      return;
    }
    // A repeat or blank bypasses current and append, so when it is the channel's first record its
    // time becomes the start here.
    if (store.count(ch) == 0) store.startTime[ch] = record.time;
    store.restoreRecord(ch, record);
  }
  void event(int list, int value) override { store.addEvent(list, value); }
  void mark(int list, int row, const MarkDetails &details) override {
    store.describeMark(list, row, details);
  }
  void markMove(int row, int toRow) override {
    if (toRow < 0)
      store.deleteOperatorMark(row);
    else
      store.moveOperatorMark(row, toRow);
  }

 private:
  Recording &store;
  AcquisitionSettings &settings;
  QString serial;
};

// The view points into the file's mapping, which ends with the file object, so this must outlive
// every use of the bytes.
struct MappedJournal {
  QFile file;
  QByteArrayView bytes;
  QString error;
};

bool mapJournal(const QString &path, MappedJournal &mapped) {
  mapped.file.setFileName(path);
  if (!mapped.file.open(QIODevice::ReadOnly)) {
    mapped.error = mapped.file.errorString();
    return false;
  }
  const qint64 size = mapped.file.size();
  // An empty file has nothing to map; it succeeds with an empty view, and readJournal judges it.
  if (size == 0) return true;
  const uchar *data = mapped.file.map(0, size);
  if (!data) {
    mapped.error = mapped.file.errorString();
    return false;
  }
  mapped.bytes = QByteArrayView(data, size);
  return true;
}

// An empty text means the journal can be recovered; one that reads well but holds no records is
// still a problem.
QString problemOf(const JournalRead &read) {
  switch (read.status) {
    case JournalRead::NotJournal:
      return QCoreApplication::translate("Journal", "The file is not a recording journal.");
    case JournalRead::NewerVersion:
      return QCoreApplication::translate("Journal",
                                         "The journal was written by a newer version of the program.");
    case JournalRead::Read:
      break;
  }
  if (!read.holdsRecords()) return QCoreApplication::translate("Journal", "The journal holds no records.");
  return QString();
}

}  // namespace

JournalLoad inspectJournal(const QString &path) {
  JournalLoad load;
  MappedJournal mapped;
  if (!mapJournal(path, mapped)) {
    load.message = mapped.error;
    return load;
  }
  load.read = readJournal(mapped.bytes, nullptr);
  load.message = problemOf(load.read);
  return load;
}

JournalLoad loadJournal(const QString &path, Recording &store, AcquisitionSettings &settings) {
  MappedJournal mapped;
  if (!mapJournal(path, mapped)) {
    JournalLoad load;
    load.message = mapped.error;
    return load;
  }
  // The name is "yyyymmdd-hhnnss_serial", with "_n" when a second recording took the name.
  return loadJournalBytes(mapped.bytes, store, settings,
                          QFileInfo(path).completeBaseName().section(u'_', 1, 1));
}

JournalLoad loadJournalBytes(QByteArrayView bytes, Recording &store, AcquisitionSettings &settings,
                             const QString &serial) {
  JournalLoad load;
  load.read = readJournal(bytes, nullptr);
  load.message = problemOf(load.read);
  // Leaving before the resets is what keeps the store and settings untouched on failure.
  if (!load.ok()) return load;

  store.resetForStartUp();
  store.resetForRealTime();
  store.checkMode = false;
  // The records come back through the store's own methods; they are in the journal already.
  RecordSink *const sink = std::exchange(store.sink, nullptr);
  StoreFiller filler(store, settings, serial);
  readJournal(bytes, &filler);
  store.sink = sink;
  // Set after the replay, from the first pass, so these times replace whatever the replay left.
  for (int ch = 0; ch < store.channelCount; ++ch) store.lastTime[ch] = load.read.lastTime[ch];
  store.saved = false;
  return load;
}

// Clauses are added only where they apply: 120 samples with 64 bytes skipped and 3 blanks give all
// but the tail clause, if the journal was not cut.
QString recoveredText(const JournalRead &read) {
  QString text = QCoreApplication::translate("Journal", "%1 records recovered").arg(read.samples);
  if (read.damaged > 0)
    text += QCoreApplication::translate("Journal", ", damaged parts (%1 bytes) were skipped")
                .arg(read.skippedBytes);
  if (read.blanksFilled > 0)
    text += QCoreApplication::translate("Journal", ", the %1 records lost in them are blank rows")
                .arg(read.blanksFilled);
  if (read.cut) text += QCoreApplication::translate("Journal", ", the damaged tail was dropped");
  return text;
}

QString assumedSettingsText(const JournalRead &read) {
  if (!read.headerAssumed) return QString();
  const journal::Header &h = read.header;
  const QString rateSource = read.rateFromTimes
                                 ? QCoreApplication::translate("Journal", "found from the records' times")
                                 : QCoreApplication::translate("Journal", "not known, the fastest");
  // The two-argument arg fills %1 and %2 together and each later one the lowest marker left, so
  // the calls must follow the markers' order.
  return QCoreApplication::translate("Journal",
                                     "The journal's header is damaged, so these settings are assumed: rate "
                                     "%1 samples/s (%2), ranges ±%3 G and ±%4 deg/s, fat thickness %5 mm, "
                                     "the first sensor's serial from the file's name.")
      .arg(QString::number(RateFrequency[h.rateIndex]), rateSource)
      .arg(AccRangeTable[h.accRange])
      .arg(GyroRangeTable[h.gyroRange])
      .arg(QString::number(h.fatThick[0], 'f', 1));
}
}  // namespace journal
