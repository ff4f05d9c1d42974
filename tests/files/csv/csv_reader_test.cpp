#include "files/csv/csv_reader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <memory>
#include <random>

#include "tests/files/csv/csv_fixtures.h"
#include "tests/support/recording_access.h"

using namespace csv_fixtures;

namespace {

// Reads into a fresh record, so whatever a test finds there came from the bytes. The result is not
// checked here; that is left to the caller, since many files are meant to fail.
std::unique_ptr<Loaded> load(const QByteArray &bytes) {
  auto loaded = std::make_unique<Loaded>();
  loaded->read(bytes);
  return loaded;
}

// Reads as rateIndex 4 for 1000, accRange 1 for 4 and gyroRange 4 for 2000.
const QByteArray SettingsLine = "S/N,Rk730-0042,RATE,1000,TH, 3.0,RANGE,4,2000\r\n";
const QByteArray TimeLines = "START 2026/12/15 09:30:00\r\nEND   2026/12/15 09:30:02\r\n";
// Must stay below the two constants it is built from: within one file, such objects are
// initialised in the order of their definitions.
const QByteArray OneChannelHeader = SettingsLine + TimeLines + ",,CH1\r\nTIME,SEQ" + ColumnNames + "\r\n";

// Each block brings its own leading comma. TIME and SEQ with one block of 13 fields make 15
// fields, with two blocks 28, and with an empty `blocks` only 2. The time is the same in every
// row, so no test here can lean on it.
QByteArray row(int k, const QByteArray &blocks) {
  return "00:00:00," + QByteArray::number(k) + blocks + "\r\n";
}

// A two-channel store of `rows` rows with random values, fillers, errors and events, CH2 shorter.
void makeRandomTwoChannel(Recording &store, AcquisitionSettings &settings, int rows) {
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937 random(5);
  auto uniform = [&random](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  store.channelCount = 2;
  store.dataSerial[0] = QStringLiteral("Rk730-1001");
  store.dataSerial[1] = QStringLiteral("Rk730-1002");
  settings.rateIndex = 2;
  settings.accRange = 3;
  settings.gyroRange = 1;
  settings.fatThick[0] = 10.5;
  settings.fatThick[1] = 1.0;
  for (int c = 0; c < 2; ++c) {
    store.startTime[c] = encodeDateTime(2026, 2, 28, 23, 59, 58 + c);
    store.lastTime[c] = encodeDateTime(2026, 3, 1, 0, 10, c);
    // With 3000 rows CH2 gets 2900. Neither last row, 2999 or 2899, is a filler, which matters
    // because fillers at the end of a channel do not count towards it.
    for (int i = 0; i < rows - 100 * c; ++i) {
      Sample s;
      s.vbat = uniform(3.0f, 4.2f);
      s.oxhb = uniform(-0.5f, 0.5f);
      s.dxhb = uniform(-0.5f, 0.5f);
      s.tohb = s.oxhb + s.dxhb;
      s.sto2 = uniform(0.0f, 1.0f);
      for (float &a : s.acc) a = uniform(-16.0f, 16.0f);
      for (float &g : s.gyr) g = uniform(-2000.0f, 2000.0f);
      if (i % 7 == 3) s.status = StatusError;
      // Stands after the error bit because it replaces the whole sample: row 59 meets both
      // conditions and ends up as a filler.
      if (i % 50 == 9) s = store.BlankData;
      put(store, c, i, s);
    }
  }
  // The lists overlap and hit fillers: row 465 is both 15 * 31 and 16 * 29 + 1, and row 59 (2 * 29
  // + 1) is a filler, whose event is not written. The lists read back can therefore differ from
  // these although the file's bytes agree.
  for (int e = 0; e < 30; ++e) {
    RecordingAccess::eventList(store, 0)[e] = e * 31;
    RecordingAccess::eventList(store, 1)[e] = e * 29 + 1;
    RecordingAccess::eventList(store, 2)[e] = e * 37 + 2;
  }
}

}  // namespace

// Checks each value of the fixture by itself, then writes the record again. The field checks tell
// which value went wrong; the bytes at the end catch what they leave out.
TEST(CsvReader, ReadsBackTheWritersOneChannelFile) {
  const auto loaded = load(OneChannelFile);
  const Recording &s = loaded->store;
  ASSERT_TRUE(loaded->result.ok()) << loaded->result.message.toStdString();
  EXPECT_EQ(s.channelCount, 1);
  EXPECT_EQ(s.dataSerial[0], QStringLiteral("Rk730-0042"));
  // The ID is the serial without its "Rk730-" prefix, whatever its length: "Rk730-7" gives "7" in
  // a later test.
  EXPECT_EQ(s.dataId[0], QStringLiteral("0042"));
  EXPECT_EQ(s.dataId[1], QString());
  EXPECT_EQ(loaded->settings.rateIndex, 4);
  EXPECT_EQ(loaded->settings.accRange, 1);
  EXPECT_EQ(loaded->settings.gyroRange, 4);
  EXPECT_EQ(loaded->settings.fatThick[0], 3.0);
  // The fixture's times end in 250 and 999 ms, but the START and END lines carry whole seconds, so
  // the fraction is dropped and not rounded up.
  EXPECT_EQ(s.startTime[0], encodeDateTime(2026, 12, 15, 9, 30, 0));
  EXPECT_EQ(s.lastTime[0], encodeDateTime(2026, 12, 15, 9, 30, 2));
  EXPECT_EQ(s.current[0].time, s.lastTime[0]);
  // The last row holds no sample: it counts for the length but not for the channel.
  EXPECT_EQ(s.length(), 3);
  EXPECT_EQ(s.count(0), 2);
  EXPECT_EQ(s.samples(0)[1].status, StatusError);  // other status bits are not in the file
  EXPECT_EQ(s.samples(0)[2].status, StatusError | StatusNoData);
  EXPECT_EQ(s.samples(0)[2].index, 2);
  EXPECT_FLOAT_EQ(s.samples(0)[0].sto2, 0.6543f);
  EXPECT_EQ(s.eventList(OperatorEvents)[0], 0);
  // The fixture has a second operator event on row 2, a filler. It never reached the file, so -1,
  // the mark of an unused entry, follows the first event.
  EXPECT_EQ(s.eventList(OperatorEvents)[1], -1);
  EXPECT_EQ(s.eventList(1)[0], 1);
  EXPECT_EQ(writeToBytes(s, loaded->settings), OneChannelFile);
}

// The random floats have more digits than the file holds, so the values read are not compared with
// the originals. The test asks instead that the rounded text is stable: read and written once
// more, it must give the same bytes.
TEST(CsvReader, TwoChannelRoundTripRewritesTheSameBytes) {
  auto original = std::make_unique<Loaded>();
  makeRandomTwoChannel(original->store, original->settings, 3000);
  const QByteArray file = writeToBytes(original->store, original->settings);
  const auto loaded = load(file);
  ASSERT_TRUE(loaded->result.ok()) << loaded->result.message.toStdString();
  const Recording &s = loaded->store;
  EXPECT_EQ(s.channelCount, 2);
  EXPECT_EQ(s.length(), 3000);
  EXPECT_EQ(s.count(1), 2900);
  EXPECT_EQ(s.dataId[1], QStringLiteral("1002"));
  EXPECT_EQ(s.startTime[1], encodeDateTime(2026, 2, 28, 23, 59, 59));
  for (int i = 0; i < s.length(); ++i) {
    // seq is a byte and wraps from 255 to 0 while index runs on. Fillers are checked as well: a
    // row without a sample keeps its place in both.
    ASSERT_EQ(s.samples(0)[i].seq, i % 256);
    ASSERT_EQ(s.samples(0)[i].index, i);
  }
  EXPECT_EQ(writeToBytes(s, loaded->settings), file);
}

// A header that fails a check, or a file that ends inside its header, leaves the record, its header
// values and the view as they were: a failed open must not cost the record in memory.
TEST(CsvReader, HeaderChecksLeaveEverythingAsItWas) {
  const QByteArray rest = TimeLines + ",,CH1\r\nTIME,SEQ" + ColumnNames + "\r\n" + row(0, block(BlockA));
  // Several cases sit just past a limit: 9 fields and 25 more commas make 34, one over the 33
  // allowed, and TIME, SEQ and a to l make 14 column names where 15 are needed. Where the file
  // simply ends, `line` is the one that should have come next, so 4 after the settings and the two
  // times.
  const struct {
    const char *what;
    QByteArray file;
    int line;
  } cases[] = {
      {"serial without the device prefix", "S/N,XX-0042,RATE,1000,TH, 3.0,RANGE,4,2000\r\n" + rest, 1},
      {"five fields", "S/N,Rk730-0042,RATE,1000,TH\r\n" + rest, 1},
      {"RATE misspelt", "S/N,Rk730-0042,Rate,1000,TH, 3.0,RANGE,4,2000\r\n" + rest, 1},
      {"nine fields without RANGE", "S/N,Rk730-0042,RATE,1000,TH, 3.0,RANGEX,4,2000\r\n" + rest, 1},
      {"CH2 serial without the prefix",
       "S/N,Rk730-0042,RATE,1000,TH, 3.0,RANGE,4,2000,,,,,,,S/N,Rk731-0043,TH,11.0\r\n" + rest, 1},
      {"more than 33 fields",
       "S/N,Rk730-0042,RATE,1000,TH, 3.0,RANGE,4,2000" + QByteArray(25, ',') + "\r\n" + rest, 1},
      {"short START line", SettingsLine + "START 2026/12/15\r\n" + rest.mid(rest.indexOf("END")), 2},
      {"wrong keyword", SettingsLine + "BEGIN 2026/12/15 09:30:00\r\n" + rest.mid(rest.indexOf("END")), 2},
      {"three fields in START",
       SettingsLine + "START,2026/12/15 09:30:00,\r\n" + rest.mid(rest.indexOf("END")), 2},
      {"two channels named in a one-channel file",
       SettingsLine + TimeLines + ",,CH1,,CH2\r\nTIME,SEQ" + ColumnNames + "\r\n", 4},
      {"column names of 14 fields",
       SettingsLine + TimeLines + ",,CH1\r\nTIME,SEQ,a,b,c,d,e,f,g,h,i,j,k,l\r\n", 5},
      {"column names not beginning with TIME",
       SettingsLine + TimeLines + ",,CH1\r\nTime,SEQ" + ColumnNames + "\r\n", 5},
      {"two-channel START with 15 fields",
       TwoChannelHeader.left(TwoChannelHeader.indexOf("START")) +
           "START 2026/12/15 09:30:00,,,,,,,,,,,,,,START 2026/01/02 03:04:05\r\n" +
           TwoChannelHeader.mid(TwoChannelHeader.indexOf("END")),
       2},
      {"an empty file", QByteArray(), 1},
      {"a file that ends after its times", SettingsLine + TimeLines, 4},
      {"a blank line inside the header", SettingsLine + "\r\n" + rest, 2},
  };
  for (const auto &c : cases) {
    const auto loaded = std::make_unique<Loaded>();
    makeOneChannel(loaded->store, loaded->settings);  // the record from before the open
    // The record in memory gets two channels while the files tried are mostly for one, so a reader
    // that set the count or cleared CH2 before its checks were done would be noticed.
    loaded->store.channelCount = 2;
    loaded->store.dataSerial[1] = QStringLiteral("Rk730-0043");
    loaded->store.dataId[1] = QStringLiteral("0043");
    loaded->view.overviewMode = true;
    // Taken after the whole setup and just before the read, since it is the state that must
    // survive.
    const QByteArray before = writeToBytes(loaded->store, loaded->settings);
    loaded->read(c.file);
    EXPECT_EQ(loaded->result.error, CsvReadError::Format) << c.what;
    EXPECT_EQ(loaded->result.message, QStringLiteral("Data format error.")) << c.what;
    EXPECT_EQ(loaded->result.line, c.line) << c.what;
    EXPECT_FALSE(loaded->result.replaced) << c.what;
    EXPECT_EQ(writeToBytes(loaded->store, loaded->settings), before) << c.what;
    EXPECT_EQ(loaded->store.channelCount, 2) << c.what;
    // The written bytes carry the serials but no IDs of their own, and nothing of the view, so
    // these are checked apart.
    EXPECT_EQ(loaded->store.dataId[0], QStringLiteral("0042")) << c.what;
    EXPECT_EQ(loaded->store.dataId[1], QStringLiteral("0043")) << c.what;
    EXPECT_TRUE(loaded->view.overviewMode) << c.what;
  }
}

TEST(CsvReader, AcceptedHeaderVariants) {
  // Unknown interval and ranges fall back to index 0; the date may stand in a second field.
  const auto loaded = load(
      "S/N,Rk730-7,RATE,300,TH,1.5,RANGE,3,100\r\nSTART,2026/12/15 09:30:00\r\nEND,  2026/12/15 9:30:2\r\n"
      ",,CH1\r\nTIME,SEQ" +
      QByteArray(ColumnNames) + "\r\n" + row(0, block(BlockA)));
  ASSERT_TRUE(loaded->result.ok()) << loaded->result.message.toStdString();
  EXPECT_EQ(loaded->settings.rateIndex, 0);
  EXPECT_EQ(loaded->settings.accRange, 0);
  EXPECT_EQ(loaded->settings.gyroRange, 0);
  EXPECT_EQ(loaded->settings.fatThick[0], 1.5);
  EXPECT_EQ(loaded->store.dataId[0], QStringLiteral("7"));
  // The END line has blanks before the date and writes the time as 9:30:2, so neither padding nor
  // leading zeros are required.
  EXPECT_EQ(loaded->store.lastTime[0], encodeDateTime(2026, 12, 15, 9, 30, 2));
  EXPECT_EQ(loaded->store.length(), 1);
}

// This layout has seven columns, with TOHb and StO2 as the last two. The three before them are
// skipped unconverted: "x", "y" and "z" would otherwise be conversion errors. The first line has
// no RANGE, which leaves the ranges at index 0.
TEST(CsvReader, OlderLayoutWithoutSensorColumns) {
  const auto loaded = load("S/N,Rk730-0042,RATE,200,TH,2.5,,\r\n" + TimeLines +
                           ",,CH1\r\nTIME,SEQ,A,B,C,TOHb,StO2\r\n"
                           "00:00:00,0,x,y,z,0.0500,65.00\r\n"
                           "00:00:00,1,,,, -0.0100, 12.34\r\n"
                           "00:00:00,2" +
                           block(BlockA) + "\r\n");  // a row of another shape ends the data
  ASSERT_TRUE(loaded->result.ok()) << loaded->result.message.toStdString();
  const Recording &s = loaded->store;
  EXPECT_EQ(s.channelCount, 1);
  EXPECT_EQ(loaded->settings.rateIndex, 2);
  EXPECT_EQ(loaded->settings.accRange, 0);
  EXPECT_EQ(s.length(), 2);
  EXPECT_EQ(s.count(0), 2);
  // Compared exactly, not nearly: the text 0.0500 must give the very float 0.05f, and 65.00
  // percent the very float 0.65f.
  EXPECT_EQ(s.samples(0)[0].tohb, 0.05f);
  EXPECT_EQ(s.samples(0)[0].sto2, 0.65f);
  EXPECT_EQ(s.samples(0)[1].tohb, -0.01f);
  // The layout has no battery column, so the value stays at zero.
  EXPECT_EQ(s.samples(0)[1].vbat, 0.0f);
}

// The rows before the line that ends them are read; that line and why are told when more than empty
// lines follow it.
TEST(CsvReader, RowsThatEndTheData) {
  const QByteArray rows = row(0, block(BlockA)) + row(1, block(BlockB));
  // A stoppedLine of 0 with no reason means that nothing was left unread except empty lines. In
  // the case of the cut line, the 600 blanks follow the SEQ value, so the first 511 bytes hold a
  // single comma and count as 2 fields; what was cut off must not turn up as a row.
  const struct {
    const char *what;
    QByteArray tail;
    int stoppedLine;
    QString reason;
  } cases[] = {
      {"a blank line", "\r\n" + row(2, block(BlockA)), 8, "an empty line"},
      {"a row with a wrong field count", row(2, block(BlockA) + ",") + row(3, block(BlockA)), 8,
       "16 fields where a row has 15"},
      {"a row of more than 33 fields", row(2, block(BlockA) + QByteArray(20, ',')) + row(3, block(BlockA)), 8,
       "more than 33 fields"},
      {"a line cut at 511 bytes", row(2, QByteArray(600, ' ') + block(BlockA)) + row(3, block(BlockA)), 8,
       "2 fields where a row has 15"},
      {"a blank line before a line feed alone", "\r\n\n" + row(2, block(BlockA)), 8, "an empty line"},
      {"empty lines at the end", "\r\n\r\n\n", 0, ""},
      {"nothing after the rows", "", 0, ""},
  };
  for (const auto &c : cases) {
    const auto loaded = load(OneChannelHeader + rows + c.tail);
    // Stopping early is no error. The caller learns of it through `stopped` alone.
    EXPECT_TRUE(loaded->result.ok()) << c.what;
    EXPECT_EQ(loaded->store.length(), 2) << c.what;
    EXPECT_EQ(loaded->store.count(0), 2) << c.what;
    EXPECT_EQ(loaded->result.stopped.line, c.stoppedLine) << c.what;
    EXPECT_EQ(loaded->result.stopped.reason, c.reason) << c.what;
  }
  const auto twoChannels = load(TwoChannelHeader + row(0, block(BlockA) + block(BlockB)) + row(1, "") +
                                row(2, block(BlockA) + block(BlockB)));
  EXPECT_EQ(twoChannels->result.stopped.line, 7);
  EXPECT_EQ(twoChannels->result.stopped.reason, "2 fields where a row has 28");
}

// A UTF-8 byte-order mark, as some editors put before the first line, is read as if absent.
TEST(CsvReader, ByteOrderMarkBeforeTheFirstLine) {
  const auto loaded = load("\xEF\xBB\xBF" + OneChannelHeader + row(0, block(BlockA)));
  EXPECT_TRUE(loaded->result.ok()) << loaded->result.message.toStdString();
  EXPECT_EQ(loaded->store.length(), 1);
  EXPECT_EQ(loaded->store.dataSerial[0], "Rk730-0042");
  // Two of the mark's three bytes are not skipped, so the first line no longer begins with S/N and
  // fails the header check.
  EXPECT_EQ(load("\xEF\xBB" + OneChannelHeader)->result.error, CsvReadError::Format)
      << "a part of one is not";
}

TEST(CsvReader, EventTakesOnlyTheSecondCharacter) {
  const auto loaded = load(OneChannelHeader + row(0, block(BlockA, "S3")) + row(1, block(BlockA, "X1")) +
                           row(2, block(BlockA, "S2")) + row(3, block(BlockA, "SX")) + row(4, block(BlockA)));
  const Recording &s = loaded->store;
  EXPECT_EQ(s.eventList(OperatorEvents)[0], 1);
  EXPECT_EQ(s.eventList(OperatorEvents)[1], -1);
  EXPECT_EQ(s.eventList(1)[0], 2);
  EXPECT_EQ(s.eventList(2)[0], -1);
  EXPECT_EQ(loaded->result.error, CsvReadError::Conversion);
  EXPECT_EQ(loaded->result.message, QStringLiteral("'X' is not a valid integer value (line 9)."));
  EXPECT_EQ(s.length(), 3);  // the rows before the bad one stay
  EXPECT_EQ(s.count(0), 3);
}

TEST(CsvReader, ConversionErrorsQuoteTheTextAndKeepEarlierRows) {
  QByteArray bad = block(BlockB);
  // The blank goes with the digits, so the field is exactly "abc", as the message quotes it.
  bad.replace(" 0.5000", "abc");
  // A date after the keyword in the same field is quoted together with the keyword; one in a field
  // of its own is quoted alone. The dates fail on the calendar and not on their form: month 13,
  // April 31, and February 29 in 2022, which is no leap year. Files that break off after the bad
  // line still report the conversion, because it is met before the missing lines are.
  const struct {
    const char *what;
    QByteArray file;
    QString message;
    int dataLength;
  } cases[] = {
      {"a value", OneChannelHeader + row(0, block(BlockA)) + row(1, bad),
       QStringLiteral("'abc' is not a valid floating point value (line 7)."), 1},
      {"a sequence number", OneChannelHeader + row(0, block(BlockA)) + "00:00:00,1x" + block(BlockA) + "\r\n",
       QStringLiteral("'1x' is not a valid integer value (line 7)."), 1},
      {"a date", SettingsLine + "START 2026/13/15 09:30:00\r\n" + TimeLines.mid(TimeLines.indexOf("END")),
       QStringLiteral("'START 2026/13/15 09:30:00' is not a valid date and time (line 2)."), 0},
      {"an end date",
       SettingsLine + TimeLines.left(TimeLines.indexOf("END")) + "END   2022/04/31 09:30:05\r\n",
       QStringLiteral("'END   2022/04/31 09:30:05' is not a valid date and time (line 3)."), 0},
      {"a date in a field of its own", SettingsLine + "START,2022/02/29 09:30:05\r\n",
       QStringLiteral("'2022/02/29 09:30:05' is not a valid date and time (line 2)."), 0},
      {"the interval", "S/N,Rk730-0042,RATE,fast,TH, 3.0\r\n",
       QStringLiteral("'fast' is not a valid integer value (line 1)."), 0},
  };
  for (const auto &c : cases) {
    const auto loaded = load(c.file);
    EXPECT_EQ(loaded->result.error, CsvReadError::Conversion) << c.what;
    EXPECT_EQ(loaded->result.message, c.message) << c.what;
    EXPECT_EQ(loaded->store.length(), c.dataLength) << c.what;
    // In the case of "abc" the battery value before it converts well, so a reader that stored
    // fields as it went would show a second sample here.
    EXPECT_EQ(loaded->store.count(0), c.dataLength) << c.what << ": no half-read row";
    EXPECT_EQ(loaded->result.replaced, c.dataLength > 0) << c.what << ": only a header that passed replaces";
  }
}

TEST(CsvReader, TwoChannelShapes) {
  // By row, the blocks are A and B, A and empty, A alone, empty and A, and both empty.
  const QByteArray file = TwoChannelHeader + row(0, block(BlockA) + block(BlockB)) +
                          row(1, block(BlockA) + EmptyBlock) + row(2, block(BlockB)) +  // 15 fields
                          row(3, EmptyBlock + block(BlockA, "S1")) +
                          row(4, QByteArray(EmptyBlock) + EmptyBlock);
  const auto loaded = load(file);
  ASSERT_TRUE(loaded->result.ok()) << loaded->result.message.toStdString();
  const Recording &s = loaded->store;
  EXPECT_EQ(s.channelCount, 2);
  EXPECT_EQ(s.length(), 5);
  // A channel's count reaches to its last row with a sample: CH1 has one in row 2, so 3, and CH2
  // in row 3, so 4, with its gaps in rows 1 and 2 included. The length takes in row 4 as well,
  // where both blocks are empty.
  EXPECT_EQ(s.count(0), 3);
  EXPECT_EQ(s.count(1), 4);
  // A 15-field row has no CH2 block: CH2 gets a missing sample there.
  EXPECT_EQ(s.samples(1)[2].status, StatusError | StatusNoData);
  EXPECT_EQ(s.samples(1)[2].index, 2);
  EXPECT_EQ(s.samples(1)[1].status, StatusError | StatusNoData);
  EXPECT_EQ(s.samples(0)[4].status, StatusError | StatusNoData);
  EXPECT_EQ(s.eventList(OperatorEvents)[0], 3);  // "S1" counts as an operator event in either block
  EXPECT_EQ(loaded->settings.fatThick[1], 11.0);
  EXPECT_EQ(s.startTime[1], encodeDateTime(2026, 1, 2, 3, 4, 5));
}

// A row of 28 fields is accepted even though the header names one channel, unlike the 16 fields
// that end the data in an earlier test. The second block is dropped and must not reach CH2.
TEST(CsvReader, OneChannelFileWithTwoBlocksReadsTheFirst) {
  const auto loaded = load(OneChannelHeader + row(0, block(BlockA) + block(BlockB)));
  ASSERT_TRUE(loaded->result.ok());
  EXPECT_EQ(loaded->store.count(0), 1);
  EXPECT_EQ(loaded->store.count(1), 0);
  EXPECT_EQ(loaded->store.samples(0)[0].vbat, 3.7f);
}

TEST(CsvReader, FileOverCapacityStopsAtTheStoreSize) {
  // The seven-column layout keeps this large file small: a row takes at most 18 bytes, so the 24
  // reserved for each are enough and the text is not moved as it grows.
  QByteArray file =
      "S/N,Rk730-0042,RATE,50,TH, 3.0\r\n" + TimeLines + ",,CH1\r\nTIME,SEQ,A,B,C,TOHb,StO2\r\n";
  file.reserve(file.size() + (MaxSamples + 2) * 24);
  // Two rows more than fit. SEQ is 0 in all of them, so the length can only come from counting
  // rows.
  for (int k = 0; k < MaxSamples + 2; ++k) file += "0,0,,,,0.0500," + QByteArray::number(k % 100) + "\r\n";
  auto loaded = std::make_unique<Loaded>();
  // Indices 0 to MaxSamples - 1 are in use when the store is full, so this is the first slot past
  // them. The reference is taken before the read and looked at after it, which relies on the store
  // keeping its slots in place.
  Sample &spare = RecordingAccess::record(loaded->store, 0, MaxSamples);
  spare.vbat = 9.0f;  // the slot past the used ones must stay untouched
  loaded->read(file);
  EXPECT_EQ(loaded->result.error, CsvReadError::Capacity);
  // Five header lines and MaxSamples rows fit; the line after them is the first that does not.
  EXPECT_EQ(loaded->result.line, 5 + MaxSamples + 1);
  EXPECT_FALSE(loaded->result.message.isEmpty());
  EXPECT_EQ(loaded->store.length(), MaxSamples);
  EXPECT_EQ(loaded->store.count(0), MaxSamples);
  // The division is done in double and then narrowed, so that the exact comparison sees the float
  // nearest to the percentage in the text, such as 0.37f for 37.
  EXPECT_EQ(loaded->store.samples(0)[MaxSamples - 1].sto2,
            static_cast<float>((MaxSamples - 1) % 100 / 100.0));
  EXPECT_EQ(spare.vbat, 9.0f);
}

// The ID and the length of 7 are marks that no file produced. Either would be lost if the reader
// cleared the record before it had the file open.
TEST(CsvReader, FileThatCannotBeOpenedChangesNothing) {
  Loaded loaded;
  loaded.store.dataId[0] = QStringLiteral("kept");
  RecordingAccess::setLength(loaded.store, 7);
  loaded.result = csv::readMeasurementCsvFile(QStringLiteral("/nonexistent/file.csv"), loaded.store,
                                              loaded.settings, loaded.view);
  EXPECT_EQ(loaded.result.error, CsvReadError::CannotOpen);
  EXPECT_EQ(loaded.store.dataId[0], QStringLiteral("kept"));
  EXPECT_EQ(loaded.store.length(), 7);
}
