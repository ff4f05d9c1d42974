#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "data/acquisition.h"
#include "data/recording.h"
#include "files/journal/journal_load.h"
#include "files/journal/journal_reader.h"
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

  EXPECT_EQ(store.ChannelCount, 2);
  EXPECT_EQ(store.length(), RecordsPerChannel);
  EXPECT_FALSE(store.Saved);
  EXPECT_EQ(store.DataSerial[1], "Rk730-230415-102");
  EXPECT_EQ(settings.AccRange, 1);
  EXPECT_EQ(settings.GyroRange, 4);
  EXPECT_EQ(settings.FatThick[1], 1.5);
  for (int ch = 0; ch < 2; ++ch) {
    ASSERT_EQ(store.count(ch), RecordsPerChannel);
    for (int i = 0; i < RecordsPerChannel; ++i) expectSameRecord(store.samples(ch)[i], record(ch, i));
    EXPECT_EQ(store.StartTime[ch], record(ch, 0).time);
    EXPECT_EQ(store.LastTime[ch], record(ch, RecordsPerChannel - 1).time);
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

TEST_F(Journal, AFlippedBitInAMiddleRecordDropsThatRecordAndEverythingAfter) {
  const qint64 block = firstRecordOffset() + 5 * RecordBlockSize;  // the sixth record
  for (qint64 at = block; at < block + RecordBlockSize; ++at) {
    QByteArray damaged = bytes;
    damaged[at] = static_cast<char>(damaged[at] ^ (1 << (at % 8)));
    const JournalRead read = journal::readJournal(damaged, nullptr);
    EXPECT_EQ(read.records[0] + read.records[1], 5) << at;
    EXPECT_EQ(read.goodBytes, block) << at;
    EXPECT_TRUE(read.cut);
    EXPECT_FALSE(read.finished);
  }
}

TEST_F(Journal, FilesThatAreNoJournalOrHoldNothingAreRefusedAndLeaveTheStoreAlone) {
  QByteArray newer = bytes;
  newer[4] = 2;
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
      {"the operator's event", QByteArray::fromHex("0505000003000000" "44514f6d")},
      {"a sensor's event", QByteArray::fromHex("0505000205000000" "f85de432")},
      {"the closing block", QByteArray::fromHex("060000" "a0a5ccfb")},
  };
  for (const auto &c : cases) EXPECT_TRUE(bytes.contains(c.block)) << c.what;
  EXPECT_TRUE(bytes.endsWith(cases[2].block));
}
