/*
 * Compares what the measurement writer produces with expected bytes, for one and two channels,
 * long recordings, names outside ASCII and comma locales, and checks how it reports failure. Most
 * tests fill a Recording and its settings from the fixtures and write them to memory. The failure
 * tests hand the writer a device that runs out of room, and the last test goes through the
 * function that takes a path. The expected text comes from the same fixtures as the reading tests
 * use, so a change of format has to be made there too.
 */
#include "files/csv/csv_writer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "support/comma_locales.h"
#include "support/recording_access.h"
#include "tests/files/csv/csv_fixtures.h"

using namespace csv_fixtures;

namespace {

// Takes `room` bytes, then fails every write, as a full disk does: the write that reaches the end
// takes what fits, the next one fails with the cause.
class FillingDevice : public QIODevice {
 public:
  explicit FillingDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }
  QByteArray written;

 protected:
  qint64 readData(char *, qint64) override { return -1; }
  qint64 writeData(const char *data, qint64 length) override {
    // A write that only partly fits is no error yet: with 1000 bytes left and 4096 offered, 1000
    // are taken and the count returned. The next call finds no room and fails with the text that
    // the writer's message must pass on.
    if (room_ == 0) {
      setErrorString(QStringLiteral("No space left on device"));
      return -1;
    }
    const qint64 taken = std::min(length, room_);
    room_ -= taken;
    written.append(data, taken);
    return taken;
  }

 private:
  qint64 room_;
};

QList<QByteArray> lines(const QByteArray &file) {
  // split() leaves an empty piece behind the final line feed, which is removed. The CR stays on
  // each line, so expected rows end in \r.
  QList<QByteArray> result = file.split('\n');
  result.removeLast();  // after the last line end
  return result;
}

}  // namespace

TEST(CsvWriter, OneChannelFileToTheByte) {
  Recording store;
  AcquisitionSettings settings;
  makeOneChannel(store, settings);
  EXPECT_EQ(writeToBytes(store, settings), OneChannelFile);
}

TEST(CsvWriter, TwoChannelFileToTheByte) {
  Recording store;
  AcquisitionSettings settings;
  store.channelCount = 2;
  store.dataSerial[0] = QStringLiteral("Rk730-0042");
  store.dataSerial[1] = QStringLiteral("Rk730-0043");
  store.startTime[0] = encodeDateTime(2026, 12, 15, 9, 30, 0);
  store.lastTime[0] = encodeDateTime(2026, 12, 15, 9, 30, 2);
  store.startTime[1] = encodeDateTime(2026, 1, 2, 3, 4, 5);
  store.lastTime[1] = encodeDateTime(2026, 1, 2, 3, 4, 5);
  settings.fatThick[0] = 3.0;
  settings.fatThick[1] = 11.0;
  put(store, 0, 0, sampleA());
  put(store, 0, 1, sampleB());
  put(store, 0, 2, sampleA());
  // CH1 has three records and CH2 only this one, so rows 1 and 2 must end with an empty block for
  // CH2.
  put(store, 1, 0, sampleB());
  // An operator event is written in CH1's block only; CH2's sensor events in CH2's block.
  RecordingAccess::eventList(store, OperatorEvents)[0] = 0;
  RecordingAccess::eventList(store, 2)[0] = 0;
  // Row 2 does exist in the file, thanks to CH1, but the block of CH2 is empty there and must stay
  // so, without an S2.
  RecordingAccess::eventList(store, 2)[1] = 2;  // beyond CH2's records: names nothing

  const QByteArray expected = TwoChannelHeader + "00:00:00,0" + block(BlockA, "S1") + block(BlockB, "S2") +
                              "\r\n" + "00:00:00,1" + block(BlockB) + EmptyBlock + "\r\n" + "00:00:00,2" +
                              block(BlockA) + EmptyBlock + "\r\n";
  EXPECT_EQ(writeToBytes(store, settings), expected);
}

TEST(CsvWriter, RowTimesFollowTheSampleInterval) {
  Recording store;
  AcquisitionSettings settings;
  store.channelCount = 1;
  RecordingAccess::setLength(store, 144001);  // rows without samples are written with empty blocks

  settings.rateIndex = 5;  // 5000 ms
  // Five header lines come before the rows, so index 0 is row 0 from here on.
  QList<QByteArray> rows = lines(writeToBytes(store, settings)).mid(5);
  ASSERT_EQ(rows.size(), 144001);
  EXPECT_EQ(rows[0], "00:00:00,0,,,,,,,,,,,,,\r");
  EXPECT_EQ(rows[1], "00:00:05,1,,,,,,,,,,,,,\r");
  EXPECT_EQ(rows[2], "00:00:10,2,,,,,,,,,,,,,\r");
  // 144000 intervals of 5 s are 720000 s, or 200 hours: the hours grow to three digits and do not
  // start again at 24.
  EXPECT_EQ(rows[144000], "200:00:00,144000,,,,,,,,,,,,,\r");

  settings.rateIndex = 0;  // 50 ms
  rows = lines(writeToBytes(store, settings)).mid(5);
  // Row 19 lies at 950 ms and still shows second 0, so times are cut and not rounded; row 20 lies
  // at exactly 1000 ms.
  EXPECT_TRUE(rows[19].startsWith("00:00:00,19,"));
  EXPECT_TRUE(rows[20].startsWith("00:00:01,20,"));
}

TEST(CsvWriter, TextOutsideAsciiBecomesQuestionMarks) {
  Recording store;
  AcquisitionSettings settings;
  makeOneChannel(store, settings);
  // The last of the three characters takes two UTF-16 units in a QString, yet it must give one
  // question mark, not two.
  store.dataSerial[0] = QStringLiteral("Rk730-\u00e9\u20ac\U0001F600x");
  EXPECT_TRUE(writeToBytes(store, settings).startsWith("S/N,Rk730-???x,RATE,"));
}

TEST(CsvWriter, DecimalPointWhateverTheLocale) {
  for (const char *locale : CommaLocales) {
    // A default-constructed QLocale is a copy of the current default, which is put back after
    // writing.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Qt's default locale and the C library's numeric locale are separate settings, and either
    // could bring a decimal comma into the file, so both are switched.
    const NumericLocale comma(locale);
    ASSERT_TRUE(comma.active) << locale << " could not be built (the package locales has its sources)";
    Recording store;
    AcquisitionSettings settings;
    makeOneChannel(store, settings);
    const QByteArray bytes = writeToBytes(store, settings);
    QLocale::setDefault(previous);
    EXPECT_EQ(bytes, OneChannelFile) << locale;
  }
}

TEST(CsvWriter, ProcessesEventsAfterEveryTenthRow) {
  Recording store;
  AcquisitionSettings settings;
  store.channelCount = 1;
  RecordingAccess::setLength(store, 25);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  int calls = 0;
  csv::writeMeasurementCsv(store, settings, buffer, [&calls] { ++calls; });
  EXPECT_EQ(calls, 3);  // after rows 0, 10 and 20
}

TEST(CsvWriter, FullDiskPartWayIsAnError) {
  Recording store;
  AcquisitionSettings settings;
  store.channelCount = 2;
  for (int i = 0; i < 20000; ++i) put(store, 0, i, sampleA()), put(store, 1, i, sampleB());
  // The 20000 rows need more than this room of 1049576 bytes, so the device fills up while rows
  // are still being written.
  FillingDevice device((1 << 20) + 1000);  // the end comes inside a chunk
  const CsvWriteResult result = csv::writeMeasurementCsv(store, settings, device);
  EXPECT_EQ(result.error, CsvWriteError::Write);
  EXPECT_TRUE(result.message.contains(QStringLiteral("No space left on device")))
      << result.message.toStdString();
}

TEST(CsvWriter, FullDiskInTheLastBufferedBytesIsAnError) {
  // On Linux this device opens normally and refuses written data for lack of space. The small file
  // fits in QFile's buffer, so the failure appears only when that buffer is flushed, and the
  // writer must flush before it can report success.
  QFile full(QStringLiteral("/dev/full"));
  if (!full.open(QIODevice::WriteOnly)) GTEST_SKIP() << "no /dev/full";
  Recording store;
  AcquisitionSettings settings;
  makeOneChannel(store, settings);
  const CsvWriteResult result = csv::writeMeasurementCsv(store, settings, full);
  EXPECT_EQ(result.error, CsvWriteError::Write);
  EXPECT_EQ(result.message, QStringLiteral("Unable to write the file completely: No space left on device"));
}

TEST(CsvWriterFile, ReplacesAnEarlierFileOnlyWhenComplete) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("record.csv"));
  Recording store;
  AcquisitionSettings settings;
  makeOneChannel(store, settings);
  {
    // The block closes the file at its end, so its bytes have left the buffer before the writer
    // starts.
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    // The old content is far longer than the new file, so any part of it left behind would show in
    // the comparison.
    earlier.write(QByteArray(100000, 'x'));
  }
  ASSERT_TRUE(csv::writeMeasurementCsvFile(path, store, settings).ok());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), OneChannelFile);

  // A file that cannot be created has its own error code, apart from a write that fails later.
  const CsvWriteResult missingFolder =
      csv::writeMeasurementCsvFile(folder.filePath(QStringLiteral("missing/record.csv")), store, settings);
  EXPECT_EQ(missingFolder.error, CsvWriteError::Create);
  EXPECT_EQ(missingFolder.message, QStringLiteral("Unable to create file."));
}
