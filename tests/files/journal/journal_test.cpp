#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "data/acquisition.h"
#include "data/recording.h"
#include "files/journal/journal_load.h"
#include "files/journal/journal_reader.h"
#include "files/journal/journal_writer.h"
#include "support/recording_access.h"
#include "tests/files/journal/journal_fixtures.h"

namespace {

using namespace journal_fixtures;

class Journal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(write(path()));
    bytes = bytesOf(path());
  }
  QString path() const { return dir.filePath("j.kjournal"); }

  QTemporaryDir dir;
  QByteArray bytes;
};

}  // namespace

TEST_F(Journal, AFinishedJournalLoadsAsAnEndedUnsavedRecord) {
  Recording store;
  AcquisitionSettings settings;
  const JournalLoad load = journal::loadJournal(path(), store, settings);
  ASSERT_TRUE(load.ok()) << load.message.toStdString();
  EXPECT_TRUE(load.read.finished);
  EXPECT_FALSE(load.read.cut);
  EXPECT_EQ(load.read.samples, RecordsPerChannel);

  EXPECT_EQ(store.channelCount, 2);
  EXPECT_EQ(store.length(), RecordsPerChannel);
  EXPECT_FALSE(store.saved);
  EXPECT_EQ(store.dataSerial[1], "Rk730-230415-102");
  EXPECT_EQ(settings.accRange, 1);
  EXPECT_EQ(settings.gyroRange, 4);
  EXPECT_EQ(settings.fatThick[1], 1.5);
  for (int ch = 0; ch < 2; ++ch) {
    ASSERT_EQ(store.count(ch), RecordsPerChannel);
    for (int i = 0; i < RecordsPerChannel; ++i) expectSameRecord(store.samples(ch)[i], record(ch, i));
    EXPECT_EQ(store.startTime[ch], record(ch, 0).time);
    EXPECT_EQ(store.lastTime[ch], record(ch, RecordsPerChannel - 1).time);
  }
  EXPECT_EQ(store.eventList(OperatorEvents)[0], 3);
  EXPECT_EQ(store.eventList(OperatorEvents)[1], -1);
  EXPECT_EQ(store.eventList(2)[0], 5);
}

// A cut anywhere in the records keeps exactly the records whose blocks are whole.
TEST_F(Journal, ACutAtEveryByteOfTheLastBlocksKeepsTheWholeBlocksBeforeIt) {
  for (qint64 size = firstRecordOffset() + 7 * RecordBlockSize; size < bytes.size(); ++size) {
    const JournalRead read = journal::readJournal(QByteArrayView(bytes).first(size), nullptr);
    ASSERT_EQ(read.status, JournalRead::Read);
    EXPECT_FALSE(read.finished) << size;
    EXPECT_LE(read.goodBytes, size);
    EXPECT_EQ(read.cut, read.goodBytes != size) << size;
    // Past the operator's event (12 bytes) after the sixth record.
    const qint64 whole = std::min<qint64>(Records, (size - firstRecordOffset() - 12) / RecordBlockSize);
    EXPECT_EQ(read.records[0] + read.records[1], whole) << size;
  }
}

// Any bit flipped in channel 2's third record loses that record alone: reading goes on at the event
// after it, and the record comes back as a blank row with the time of the next one.
TEST_F(Journal, AFlippedBitAnywhereInARecordLosesThatRecordAlone) {
  const qint64 block = firstRecordOffset() + 5 * RecordBlockSize;
  for (qint64 at = block; at < block + RecordBlockSize; ++at) {
    QByteArray damaged = bytes;
    damaged[at] = static_cast<char>(damaged[at] ^ (1 << (at % 8)));
    Recording store;
    AcquisitionSettings settings;
    const JournalLoad load = journal::loadJournalBytes(damaged, store, settings);
    ASSERT_TRUE(load.ok()) << at;
    EXPECT_EQ(load.read.records[0] + load.read.records[1], Records) << at;
    EXPECT_EQ(load.read.blanksFilled, 1) << at;
    EXPECT_EQ(load.read.skippedBytes, RecordBlockSize) << at;
    EXPECT_TRUE(load.read.finished) << at;
    EXPECT_FALSE(load.read.cut) << at;
    EXPECT_EQ(load.read.goodBytes, bytes.size()) << at;
    const Sample &blank = store.samples(1)[2];
    EXPECT_EQ(blank.status, StatusError | StatusNoData) << at;
    EXPECT_EQ(blank.time, record(1, 3).time) << at;
    expectSameRecord(store.samples(1)[5], record(1, 5));
  }
}

// Damage anywhere costs the blocks it hits and nothing after: the records lost are blank rows, the
// rows after them keep their places, and a lost header is made up from the records.
TEST_F(Journal, DamageCostsOnlyTheBlocksItHits) {
  const qint64 fifth = firstRecordOffset() + 4 * RecordBlockSize;  // channel 1's third record
  const qint64 headerBlock = firstRecordOffset() - journal::FileHeaderSize;
  struct Case {
    const char *name;
    std::function<void(QByteArray &)> damage;
    qint64 skipped;
    int blanks[2];
    bool headerAssumed;
    int operatorEvents;
  } cases[] = {
      {"intact", [](QByteArray &) {}, 0, {0, 0}, false, 1},
      {"a flipped bit in the magic",
       [](QByteArray &b) { b[1] = char(b[1] ^ 4); },
       journal::FileHeaderSize,
       {0, 0},
       false,
       1},
      {"a flipped bit in the header",
       [](QByteArray &b) {
         b[journal::FileHeaderSize + 3 + 6] = char(b[journal::FileHeaderSize + 3 + 6] ^ 1);
       },
       headerBlock,
       {0, 0},
       true,
       1},
      {"a record's length overwritten",
       [&](QByteArray &b) { b[fifth + 1] = char(0xff); },
       RecordBlockSize,
       {1, 0},
       false,
       1},
      // Channel 1's third and fourth, channel 2's third and the operator's event between them.
      {"four blocks zeroed",
       [&](QByteArray &b) {
         for (qint64 i = fifth + 10; i < fifth + 3 * RecordBlockSize; ++i) b[i] = 0;
       },
       3 * RecordBlockSize + EventBlockSize,
       {2, 1},
       false,
       0},
  };
  for (const Case &c : cases) {
    QByteArray damaged = bytes;
    c.damage(damaged);
    Recording store;
    AcquisitionSettings settings;
    const JournalLoad load =
        journal::loadJournalBytes(damaged, store, settings, QStringLiteral("230415-101"));
    ASSERT_TRUE(load.ok()) << c.name;
    const JournalRead &read = load.read;
    EXPECT_EQ(read.skippedBytes, c.skipped) << c.name;
    EXPECT_EQ(read.damaged, c.skipped > 0 ? 1 : 0) << c.name;
    EXPECT_EQ(read.blanksFilled, c.blanks[0] + c.blanks[1]) << c.name;
    EXPECT_EQ(read.headerAssumed, c.headerAssumed) << c.name;
    EXPECT_TRUE(read.finished) << c.name;
    EXPECT_FALSE(read.cut) << c.name;
    EXPECT_EQ(store.channelCount, 2) << c.name;
    EXPECT_EQ(store.length(), RecordsPerChannel) << c.name;
    EXPECT_EQ(store.eventList(OperatorEvents)[0], c.operatorEvents ? 3 : -1) << c.name;
    EXPECT_EQ(store.eventList(2)[0], 5) << c.name;
    for (int ch = 0; ch < 2; ++ch) {
      ASSERT_EQ(store.count(ch), RecordsPerChannel) << c.name;
      int blanks = 0;
      for (int i = 0; i < RecordsPerChannel; ++i) {
        const Sample &row = store.samples(ch)[i];
        EXPECT_EQ(row.index, i) << c.name;
        if (row.status & StatusNoData) {
          ++blanks;
        } else {
          expectSameRecord(row, record(ch, i));
        }
      }
      EXPECT_EQ(blanks, c.blanks[ch]) << c.name << " channel " << ch;
    }
    EXPECT_TRUE(journal::recoveredText(read).startsWith("6 records recovered")) << c.name;
    EXPECT_EQ(journal::recoveredText(read).contains("damaged parts"), c.skipped > 0) << c.name;
  }
}

// What cannot be known of a lost header is assumed, and said: the channels and the start come from
// the records, the rate from their times, the first serial from the file's name.
TEST_F(Journal, ALostHeaderIsMadeUpFromTheRecordsAndWhatWasAssumedIsSaid) {
  QByteArray damaged = bytes;
  damaged[journal::FileHeaderSize + 3] = char(damaged[journal::FileHeaderSize + 3] ^ 0x80);
  const QString named = dir.filePath("20261215-095958_230415-101_2.kjournal");
  ASSERT_TRUE(put(named, damaged));
  Recording store;
  AcquisitionSettings settings;
  const JournalLoad load = journal::loadJournal(named, store, settings);
  ASSERT_TRUE(load.ok()) << load.message.toStdString();
  EXPECT_TRUE(load.read.headerAssumed);
  EXPECT_TRUE(load.read.rateFromTimes);
  EXPECT_EQ(store.channelCount, 2);
  EXPECT_EQ(store.dataSerial[0], "Rk730-230415-101");
  EXPECT_EQ(settings.rateIndex, 0);
  EXPECT_EQ(settings.fatThick[1], ThickDefault / 10.0);
  EXPECT_EQ(load.read.header.started, record(0, 0).time);
  EXPECT_EQ(journal::assumedSettingsText(load.read),
            "The journal's header is damaged, so these settings are assumed: rate 20 samples/s (found from "
            "the records' times), ranges ±2 G and ±125 deg/s, fat thickness 3.0 mm, the first sensor's "
            "serial from the file's name.");
  EXPECT_TRUE(journal::assumedSettingsText(journal::readJournal(bytes, nullptr)).isEmpty());
}

// Fillers at the end are rows of the record like any other: the count says as many rows as the
// file written from it has.
TEST_F(Journal, FillersAtTheEndCountAsRecoveredRows) {
  using K = RecordKind;
  const K S = K::Sample;
  struct Case {
    const char *name;
    std::vector<RecordKind> kinds;
    int rows;
  } cases[] = {
      {"two blanks", {S, S, S, S, S, S, S, S, S, S, K::Blank, K::Blank}, 12},
      {"a repeat", {S, S, S, K::Repeat}, 4},
      {"blanks only", {K::Blank, K::Blank}, 2},
  };
  for (const Case &c : cases) {
    ASSERT_TRUE(writeKinds(path(), c.kinds)) << c.name;
    Recording store;
    AcquisitionSettings settings;
    const JournalLoad load = journal::loadJournal(path(), store, settings);
    ASSERT_TRUE(load.ok()) << c.name;
    EXPECT_EQ(load.read.samples, c.rows) << c.name;
    EXPECT_EQ(store.length(), c.rows) << c.name;
    EXPECT_EQ(journal::recoveredText(load.read), QString("%1 records recovered").arg(c.rows)) << c.name;
  }
}

// Only what provably holds nothing may be deleted without asking: its magic, and good blocks none of
// which is a record or an event.
TEST_F(Journal, OnlyAJournalOfGoodBlocksWithoutRecordsHoldsNothing) {
  ASSERT_TRUE(writeKinds(path(), {}));
  const QByteArray noRecords = bytesOf(path());
  QByteArray damagedHeader = noRecords;
  damagedHeader[journal::FileHeaderSize + 5] = char(damagedHeader[journal::FileHeaderSize + 5] ^ 2);
  struct Case {
    const char *name;
    QByteArray bytes;
    bool nothing;
  } cases[] = {
      {"magic and version", bytes.first(journal::FileHeaderSize), true},
      {"header and closing block", noRecords, true},
      {"header, cut before the first record", bytes.first(firstRecordOffset()), true},
      {"a torn header", bytes.first(journal::FileHeaderSize + 20), false},
      {"a damaged header", damagedHeader, false},
      {"noise after the magic", bytes.first(journal::FileHeaderSize) + QByteArray(300, 'x'), false},
      {"records", bytes, false},
      {"newer version", QByteArray("KJRN\x03\0\0\0", 8), false},
      {"empty", QByteArray(), false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(journal::readJournal(c.bytes, nullptr).holdsNothing(), c.nothing) << c.name;
}

TEST_F(Journal, FilesThatAreNoJournalOrHoldNothingAreRefusedAndLeaveTheStoreAlone) {
  QByteArray newer = bytes;
  newer[4] = journal::Version + 1;
  const QByteArray headerOnly = bytes.first(firstRecordOffset());
  struct Case {
    const char *name;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},        {"csv", QByteArray("S/N,Rk730-230415-101,RATE,50\r\n")},
      {"magic only", bytes.first(4)}, {"newer version", newer},
      {"header only", headerOnly},
  };
  Recording store;
  AcquisitionSettings settings;
  RecordingAccess::setLength(store, 7);
  for (const Case &c : cases) {
    const JournalLoad load = journal::loadJournalBytes(c.bytes, store, settings);
    EXPECT_FALSE(load.ok()) << c.name;
    EXPECT_FALSE(load.message.isEmpty()) << c.name;
    EXPECT_EQ(store.length(), 7) << c.name;
  }
}

TEST_F(Journal, AnUnfinishedJournalIsReadUpToItsLastBlock) {
  ASSERT_TRUE(write(path(), false));
  const JournalRead read = journal::readJournal(bytesOf(path()), nullptr);
  EXPECT_FALSE(read.finished);
  EXPECT_FALSE(read.cut);
  EXPECT_EQ(read.records[0] + read.records[1], Records);
}

// Each block ends with the CRC-32 of zlib (and PNG) over its type, length and payload: journals
// written before must still read. Pinned on blocks of the fixture whose bytes are known.
TEST_F(Journal, BlocksEndWithZlibsCrc32) {
  const struct {
    const char *what;
    QByteArray block;
  } cases[] = {
      {"the operator's event", QByteArray::fromHex("0505000003000000"
                                                   "44514f6d")},
      {"a sensor's event", QByteArray::fromHex("0505000205000000"
                                               "f85de432")},
      {"the closing block", QByteArray::fromHex("060000"
                                                "a0a5ccfb")},
  };
  for (const auto &c : cases) EXPECT_TRUE(bytes.contains(c.block)) << c.what;
  EXPECT_TRUE(bytes.endsWith(cases[2].block));
}

// Labels, durations and the operator's moves and deletions of marks are blocks of their own, read in
// the order they were written; a journal of the first version, which has none, reads as before.
TEST_F(Journal, MarksComeBackWithTheirLabelsAndTheOperatorsEdits) {
  JournalWriter writer;
  ASSERT_TRUE(createWithSamples(writer, path()));
  writer.writeEvent(OperatorEvents, 3);
  writer.writeMark(OperatorEvents, 3, {QString::fromUtf8("カフ加圧"), 2.5, 1});
  writer.writeEvent(OperatorEvents, 1);
  writer.writeEvent(2, 5);
  writer.writeMark(2, 5, {QStringLiteral("press"), 0, 2});
  writer.writeMarkMove(OperatorEvents, 3, 4);
  writer.writeMarkMove(OperatorEvents, 1, -1);
  writer.seal();
  writer.abandon();
  ASSERT_FALSE(writer.failed());

  Recording store;
  AcquisitionSettings settings;
  const JournalLoad load = journal::loadJournal(path(), store, settings);
  ASSERT_TRUE(load.ok()) << load.message.toStdString();
  EXPECT_EQ(load.read.damaged, 0);
  const std::vector<Mark> marks = store.marks();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].row, 4);
  EXPECT_EQ(marks[0].source, MarkSource::Operator);
  EXPECT_EQ(marks[0].details.label, QString::fromUtf8("カフ加圧"));
  EXPECT_EQ(marks[0].details.duration, 2.5);
  EXPECT_EQ(marks[0].details.channel, 1);
  EXPECT_EQ(marks[1].row, 5);
  EXPECT_EQ(marks[1].details.label, QStringLiteral("press"));

  QByteArray firstVersion = bytes;
  firstVersion[4] = 1;
  Recording old;
  ASSERT_TRUE(journal::loadJournalBytes(firstVersion, old, settings).ok());
  EXPECT_EQ(old.eventList(OperatorEvents)[0], 3);
  EXPECT_EQ(old.eventList(2)[0], 5);
  EXPECT_EQ(old.marks().size(), 2u);
}

// The operator may still place, name, move and delete marks between the End and the save; those
// blocks follow the closing block. Anything else there makes no sense and is skipped as damage.
TEST_F(Journal, AfterTheClosingBlockOnlyTheOperatorsMarksAreRead) {
  JournalWriter writer;
  ASSERT_TRUE(createWithSamples(writer, dir.filePath("ended.kjournal")));
  writer.writeEvent(OperatorEvents, 1);
  writer.seal();
  writer.writeEvent(OperatorEvents, 2);
  writer.writeRecord(0, RecordKind::Sample, record(0, RecordsPerChannel));
  writer.writeMark(OperatorEvents, 2, {QStringLiteral("needle in"), 1.5, 1});
  writer.writeEvent(1 + 0, 4);
  writer.writeMarkMove(OperatorEvents, 1, -1);
  writer.sync();
  writer.abandon();
  ASSERT_FALSE(writer.failed());

  Recording store;
  AcquisitionSettings settings;
  const JournalLoad load = journal::loadJournal(writer.path(), store, settings);
  ASSERT_TRUE(load.ok()) << load.message.toStdString();
  EXPECT_TRUE(load.read.finished);
  EXPECT_EQ(load.read.damaged, 2);
  EXPECT_EQ(load.read.skippedBytes, RecordBlockSize + EventBlockSize);
  EXPECT_FALSE(load.read.cut);
  EXPECT_EQ(store.count(0), RecordsPerChannel);
  EXPECT_EQ(store.eventList(1)[0], -1);
  const std::vector<Mark> marks = store.marks();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].row, 2);
  EXPECT_EQ(marks[0].details.label, QStringLiteral("needle in"));
  EXPECT_EQ(marks[0].details.duration, 1.5);
}
