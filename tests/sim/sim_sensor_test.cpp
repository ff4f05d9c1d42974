/*
 * Drives a simulated sensor through commands, link changes and injected faults, and checks what it
 * sends and what state it ends in. Bench sends framed command texts, advances simulated time and
 * passes the resulting notifications to a StreamReader, so tests look at whole packet bodies. Time
 * moves only in run, which makes packet counts exact: duration divided by the sampling interval.
 * Notifications and bodies pile up over the life of a Bench, so later checks count from the totals
 * before them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/acquisition.h"
#include "protocol/command_text.h"
#include "sim/advertisement.h"
#include "sim/sensor_packets.h"
#include "sim/sim_sensor.h"
#include "stream_reader.h"

namespace {

// A linked sensor with notifications on, whose output is collected and unframed.
struct Bench {
  SimSensor sensor;
  QList<SimNotification> notes;
  // Kept across runs, so a packet cut between two notifications is joined even when the second one
  // comes from a later run.
  StreamReader reader;

  explicit Bench(const SimSensorConfig &config = {}) : sensor(config) {
    // Output needs both the link and the notifications, so a bench starts with both on.
    sensor.linkUp();
    sensor.setNotify(true);
  }
  void send(const char *text) { sensor.receive(command::frame(text)); }
  void run(int ms) {
    // A fresh list per run ensures the reader gets just the new notifications and sees no bytes
    // twice.
    QList<SimNotification> out;
    sensor.advance(ms, out);
    for (const SimNotification &n : out) reader.feed(n.bytes);
    notes += out;
  }
  // Pass 1 after an upload to skip the log header, whose first byte is not a record number.
  QList<int> seqs(int from = 0) const {
    QList<int> list;
    for (qsizetype i = from; i < reader.bodies.size(); ++i) list.append(seqOf(reader.bodies[i]));
    return list;
  }
};

// Numbers from `from` up to but not including `to`, wrapped to one byte as on the wire: range(0,
// 400) counts to 255, starts again at 0 and ends at 143.
QList<int> range(int from, int to) {
  QList<int> list;
  for (int i = from; i < to; ++i) list.append(i & 0xFF);
  return list;
}

bool statusBlockSaysMeasuring(const SimSensor &sensor) {
  QByteArray block;
  sensor.advertisement().tryGetValue(ScanResponse::ManufacturerSpecificData, block);
  // Byte 3 is the high half of the little-endian status word, so 0x80 there is bit 15. The size
  // test comes first because the block stays empty if the section is absent.
  return block.size() == 10 && (static_cast<uint8_t>(block[3]) & 0x80) != 0;
}

}  // namespace

TEST(SimSensor, StartStreamsSamplesAtTheChosenRate) {
  for (int rate : {0, 1, 3, 4, 5}) {
    SCOPED_TRACE(rate);
    Bench b;
    b.send(QStringLiteral("ST%1,030,04,000").arg(rate).toLatin1().constData());
    EXPECT_TRUE(b.sensor.streaming());
    b.run(20000);
    // At rate 0 the interval is 50 ms, so 400 packets are due and the sequence number wraps once
    // on the way.
    const int expected = 20000 / RateInterval[rate];
    ASSERT_EQ(b.reader.bodies.size(), expected);
    for (const QByteArray &body : b.reader.bodies) ASSERT_EQ(body.size(), SimSampleSize);
    EXPECT_EQ(b.seqs(), range(0, expected));
  }
}

TEST(SimSensor, FastStreamsShareNotificationsAndSometimesSplitAPacket) {
  Bench b;
  b.send("ST0,030,04,000");
  b.run(60000);
  int shared = 0, cut = 0;
  for (const SimNotification &n : b.notes) {
    EXPECT_LE(n.bytes.size(), MaxNotificationSize);
    // Stuffing keeps marker values out of the bodies, so a raw '{' is a packet start and a raw '}'
    // a packet end; counting them is reliable.
    if (n.bytes.count('{') >= 2) ++shared;
    if (!n.bytes.endsWith('}')) ++cut;
  }
  // Lower bounds only, because the exact mix depends on how the simulation groups packets.
  EXPECT_GT(shared, 100);
  EXPECT_GT(cut, 5);
  EXPECT_EQ(b.seqs(), range(0, 1200));  // every packet whole after reassembly
}

TEST(SimSensor, ClockFrameAndCommandInOneWrite) {
  Bench b;
  // The clock frame is first in the write, so the time is set before the measurement starts.
  b.sensor.receive(command::frame("ST1,110,30,000,10", "RS,221012093005"));
  EXPECT_EQ(elapsedMilliseconds(encodeDateTime(2022, 10, 12, 9, 30, 5), b.sensor.clock()), 0);
  EXPECT_TRUE(b.sensor.streaming());
  EXPECT_EQ(b.sensor.settings().thickness, 110);
  EXPECT_EQ(b.sensor.settings().accRange, 3);
  EXPECT_EQ(b.sensor.settings().autoOffMinutes, 10);
  b.run(1000);
  // The sensor's clock runs on with simulated time from the value it was given.
  EXPECT_EQ(elapsedMilliseconds(encodeDateTime(2022, 10, 12, 9, 30, 5), b.sensor.clock()), 1000);
  EXPECT_EQ(b.sensor.receivedCommands(), (QList<QByteArray>{"RS,221012093005", "ST1,110,30,000,10"}));
}

TEST(SimSensor, AccelerometerCountsFollowTheChosenRange) {
  // The arm is nearly level: Z reads about 1 G, i.e. 16384 counts at +/-2 G and 2048 at +/-16 G.
  for (const auto &[command, oneG] :
       {std::pair{"ST4,030,04,000", 16384}, std::pair{"ST4,030,34,000", 2048}}) {
    Bench b;
    b.send(command);
    b.run(5000);
    ASSERT_FALSE(b.reader.bodies.isEmpty());
    for (const QByteArray &body : b.reader.bodies) {
      // Offset 21 is the third acceleration count, Z. The margin of 20 percent, about 3277 counts
      // at the finest range, leaves room for tilt and movement.
      EXPECT_NEAR(beS16(body, 21), oneG, oneG * 0.2) << command;
    }
  }
}

TEST(SimSensor, EndStopsTheStream) {
  Bench b;
  b.send("ST0,030,04,000");
  b.run(1000);
  const qsizetype before = b.reader.bodies.size();
  EXPECT_EQ(before, 20);
  b.send("ED");
  EXPECT_FALSE(b.sensor.streaming());
  b.run(2000);
  EXPECT_EQ(b.reader.bodies.size(), before);
}

TEST(SimSensor, CheckSendsSevenByteSamples) {
  Bench b;
  b.send("CK1");
  EXPECT_TRUE(b.sensor.checking());
  b.run(2000);
  // Rate 1 means one sample per 100 ms, so 2000 ms give 20.
  ASSERT_EQ(b.reader.bodies.size(), 20);
  for (const QByteArray &body : b.reader.bodies) {
    ASSERT_EQ(body.size(), SimCheckSampleSize);
    EXPECT_GT(be16(body, 3), 10000);
    EXPECT_GT(be16(body, 5), 10000);
  }
  EXPECT_EQ(b.seqs(), range(0, 20));
}

TEST(SimSensor, NothingGoesOutWithoutNotificationsOrLink) {
  Bench b;
  b.sensor.setNotify(false);
  // The command is accepted although notifications are off; the stream runs unheard and uses up
  // numbers 0 to 19.
  b.send("ST0,030,04,000");
  b.run(1000);
  EXPECT_TRUE(b.notes.isEmpty());
  b.sensor.setNotify(true);
  b.run(1000);
  EXPECT_EQ(b.seqs(), range(20, 40));  // the numbers of the unsent packets are used up
  b.sensor.linkDown();
  // Losing the link ends a real-time stream, unlike the sensor's own recording, which goes on
  // without one.
  EXPECT_FALSE(b.sensor.streaming());
  b.run(1000);
  EXPECT_EQ(b.reader.bodies.size(), 20);
}

TEST(SimSensor, RecordsOnItsOwnAfterStorageSettingsThenHoldsTheLog) {
  SimSensorConfig config;
  // Limits the recording to 10 records at one per second; the 60 s run below goes far past that.
  config.recordSeconds = 10;
  Bench b(config);
  b.sensor.receive(command::frame("SS4,030,12,000", "RS,221012093005"));
  b.sensor.linkDown();  // the program disconnects after "Set"; the sensor records on
  b.run(5000);
  EXPECT_TRUE(b.sensor.recording());
  EXPECT_TRUE(statusBlockSaysMeasuring(b.sensor));
  EXPECT_EQ(b.sensor.logCount(), 5);
  b.run(60000);
  EXPECT_FALSE(b.sensor.recording());
  EXPECT_FALSE(statusBlockSaysMeasuring(b.sensor));
  EXPECT_EQ(b.sensor.logCount(), 10);
  EXPECT_TRUE(b.notes.isEmpty());

  b.sensor.linkUp();
  b.sensor.setNotify(true);
  b.send("GS4");
  b.run(1000);
  // The header counts as a body, so ten records make eleven.
  ASSERT_EQ(b.reader.bodies.size(), 11);
  const QByteArray &header = b.reader.bodies[0];
  ASSERT_EQ(header.size(), SimLogHeaderSize);
  EXPECT_EQ(header[0], 0);
  EXPECT_EQ(be16(header, 1), 0x1234);
  EXPECT_EQ(be16(header, 3), 4);
  // The "030" of the command is in tenths of a millimetre.
  EXPECT_EQ(beFloat(header, 5), 3.0f);
  EXPECT_EQ(be32(header, 13), 10u);
  // The "12" of the command splits into acceleration range 1 and gyroscope range 2.
  EXPECT_EQ(be16(header, 17), 1);
  EXPECT_EQ(be16(header, 19), 2);
  // The start time comes from the clock frame sent with the settings.
  EXPECT_EQ(be32(header, 21), 0x00221012u);
  EXPECT_EQ(be32(header, 25), 0x00093005u);
  EXPECT_EQ(b.seqs(1), range(0, 10));
  EXPECT_FALSE(b.sensor.uploading());
  EXPECT_EQ(b.sensor.logCount(), 10);  // kept until "@CLR"
}

TEST(SimSensor, UploadIsFastAndNumbersTheRecordsConsecutively) {
  Bench b;
  // Only the settings fields are used here, to describe the log; the command itself is not sent to
  // the sensor.
  SimCommand settings;
  settings.rateIndex = 4;
  settings.thickness = 30;
  // Places an hour of records in the log at once, so the test need not simulate the hour.
  b.sensor.fillLog(3600, settings, encodeDateTime(2022, 10, 12, 9, 30, 5));
  b.send("GS4");
  b.run(10000);
  ASSERT_EQ(b.reader.bodies.size(), 3601);
  EXPECT_EQ(be32(b.reader.bodies[0], 13), 3600u);
  EXPECT_EQ(b.seqs(1), range(0, 3600));
  // An hour of data must arrive in under six seconds, so an upload is not paced by the recording
  // rate.
  EXPECT_LT(b.notes.last().ms, 6000);
  for (const SimNotification &n : b.notes) EXPECT_LE(n.bytes.size(), MaxNotificationSize);
}

TEST(SimSensor, CancelStopsTheUploadAndClearErasesTheLog) {
  Bench b;
  SimCommand settings;
  settings.rateIndex = 4;
  b.sensor.fillLog(3600, settings, encodeDateTime(2022, 10, 12, 9, 30, 5));
  b.send("GS4");
  // Long enough for the header and some records, too short for the whole log; the bounds below
  // confirm it.
  b.run(500);
  EXPECT_TRUE(b.sensor.uploading());
  b.send("GC");
  const qsizetype received = b.reader.bodies.size();
  EXPECT_GT(received, 1);
  EXPECT_LT(received, 3601);
  b.run(10000);
  EXPECT_EQ(b.reader.bodies.size(), received);
  // Canceling ends the transfer but leaves the log intact; erasing takes a separate command.
  EXPECT_EQ(b.sensor.logCount(), 3600);

  b.send("@CLR");
  EXPECT_EQ(b.sensor.logCount(), 0);
  b.send("GS4");
  b.run(1000);
  ASSERT_EQ(b.reader.bodies.size(), received + 1);  // a header announcing no records
  EXPECT_EQ(be32(b.reader.bodies.last(), 13), 0u);
}

TEST(SimSensor, ScheduledFaultsOnTheStream) {
  struct Case {
    const char *name;
    // The braces give the kind, the packet number it starts at, how many it covers and the status
    // bits.
    SimFault fault;
    QList<int> expected;  // sequence numbers of the first packets
  };
  const Case cases[] = {
      {"loss", {SimFault::Loss, 3, 2, 0}, {0, 1, 2, 5, 6, 7}},
      {"repeat", {SimFault::Repeat, 2, 1, 0}, {0, 1, 2, 2, 3, 4}},
      {"restart", {SimFault::Restart, 3, 2, 0}, {0, 1, 2, 0, 1, 2}},
      {"restart without a pause", {SimFault::Restart, 3, 0, 0}, {0, 1, 2, 0, 1, 2}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.sensor.addFault(c.fault);
    b.send("ST1,030,04,000");
    b.run(1000);
    // Faults cost some of the ten packets due in this second, so only a minimum is required.
    ASSERT_GE(b.reader.bodies.size(), 6);
    EXPECT_EQ(b.seqs().mid(0, 6), c.expected);
  }
}

TEST(SimSensor, StatusFaults) {
  Bench b;
  // The error flag 0x40 is combined with the given bits, so packets 2 and 3 carry 0x45; the event
  // sets 0x8000 on packet 5 alone.
  b.sensor.addFault({SimFault::Error, 2, 2, 0x0005});
  b.sensor.addFault({SimFault::Event, 5, 1, 0});
  b.send("ST1,030,04,000");
  b.run(1000);
  QList<int> status;
  for (const QByteArray &body : b.reader.bodies) status.append(be16(body, 3));
  EXPECT_EQ(status.mid(0, 7), (QList<int>{0, 0, 0x45, 0x45, 0, 0x8000, 0}));

  // The button marks just the next packet, while the error stays on: 0x8000 | 0x40 | 0x08 gives
  // 0x8048, then 0x0048.
  b.sensor.pressEventButton();
  b.sensor.setMeasurementError(true, 0x0008);
  b.sensor.setLowBattery(true);
  b.run(200);
  ASSERT_EQ(b.reader.bodies.size(), 12);
  EXPECT_EQ(be16(b.reader.bodies[10], 3), 0x8048);
  EXPECT_EQ(be16(b.reader.bodies[11], 3), 0x0048);
  EXPECT_EQ(be16(b.reader.bodies[11], 1), batteryCounts(2.45));
  QByteArray block;
  b.sensor.advertisement().tryGetValue(ScanResponse::ManufacturerSpecificData, block);
  // The advertised byte uses 0x80 as its error flag, so the same bit 0x08 shows as 0x88.
  EXPECT_EQ(static_cast<uint8_t>(block[4]), 0x88);
  // The ten-bit battery reading is byte 2 plus the two low bits of byte 3.
  EXPECT_EQ((static_cast<uint8_t>(block[2]) | (static_cast<uint8_t>(block[3]) & 3) << 8),
            batteryReading(2.45));
}

TEST(SimSensor, SilenceLosesStreamPacketsButPausesAnUpload) {
  Bench b;
  b.send("ST1,030,04,000");
  b.run(500);
  b.sensor.setSilent(true);
  b.run(1000);
  EXPECT_EQ(b.reader.bodies.size(), 5);
  b.sensor.setSilent(false);
  b.run(500);
  // Ten samples fell due during the silent second, so numbers 5 to 14 are missing for good.
  EXPECT_EQ(b.seqs(), (QList<int>{0, 1, 2, 3, 4, 15, 16, 17, 18, 19}));

  Bench up;
  SimCommand settings;
  settings.rateIndex = 4;
  up.sensor.fillLog(2000, settings, encodeDateTime(2022, 10, 12));
  up.send("GS4");
  // Stops well inside the upload, so there are records left to hold back.
  up.run(300);
  up.sensor.setSilent(true);
  const qsizetype before = up.reader.bodies.size();
  up.run(3000);
  EXPECT_EQ(up.reader.bodies.size(), before);
  up.sensor.setSilent(false);
  up.run(10000);
  // An upload waits instead of skipping: the numbers run on without a gap after the pause.
  EXPECT_EQ(up.seqs(1), range(0, 2000));
}

TEST(SimSensor, UploadFaultsCountRecords) {
  Bench b;
  SimCommand settings;
  settings.rateIndex = 4;
  b.sensor.fillLog(10, settings, encodeDateTime(2022, 10, 12));
  // Positions count log records and leave out the header, so record 4 is lost and record 7 comes
  // twice.
  b.sensor.addFault({SimFault::Loss, 4, 1, 0});
  b.sensor.addFault({SimFault::Repeat, 7, 1, 0});
  b.send("GS4");
  b.run(1000);
  EXPECT_EQ(b.seqs(1), (QList<int>{0, 1, 2, 3, 5, 6, 7, 7, 8, 9}));
}

TEST(SimSensor, SameSeedSameBytesOtherSeedOtherValues) {
  const auto run = [](uint32_t seed) {
    SimSensorConfig config;
    config.seed = seed;
    Bench b(config);
    b.send("ST0,030,04,000");
    b.run(30000);
    QList<QByteArray> bytes;
    // The time is part of the comparison, so a change in timing alone would also break the match.
    for (const SimNotification &n : b.notes) bytes.append(QByteArray::number(n.ms) + ':' + n.bytes);
    return bytes;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST(SimSensor, ValuesLookLikeMuscleOxygenation) {
  SimSensorConfig config;
  // At this drain ten minutes lower the voltage by about 0.0083, some two counts of 0.00352,
  // enough for the comparison of first and last packet.
  config.batteryDrainPerHour = 0.05;
  Bench b(config);
  b.send("ST4,030,04,000");
  b.run(600000);  // ten minutes; the cuff goes on at 60 s for 90 s
  ASSERT_EQ(b.reader.bodies.size(), 600);
  // The extremes start at the opposite ends of the 0 to 1 scale, so the first values compared
  // replace them.
  double low = 1, restLow = 1, restHigh = 0;
  for (int i = 0; i < 600; ++i) {
    const QByteArray &body = b.reader.bodies[i];
    const double sto2 = beFloat(body, 13), oxhb = beFloat(body, 5), dxhb = beFloat(body, 9);
    EXPECT_GT(oxhb, 0.1);
    EXPECT_LT(oxhb, 0.7);
    EXPECT_GT(dxhb, 0.05);
    EXPECT_LT(dxhb, 0.5);
    low = std::min(low, sto2);
    const double t = i + 1;
    // Rest leaves out the cuff and the recovery after it, from 55 s to 400 s; the overall low
    // still covers that stretch.
    if (t < 55 || t > 400) {
      restLow = std::min(restLow, sto2);
      restHigh = std::max(restHigh, sto2);
    }
  }
  EXPECT_GT(restLow, 0.58);
  EXPECT_LT(restHigh, 0.77);
  EXPECT_LT(low, 0.50);                                                          // the occlusion
  EXPECT_LT(be16(b.reader.bodies.last(), 1), be16(b.reader.bodies.first(), 1));  // the battery drains
  int changedGyro = 0;
  for (int i = 1; i < 600; ++i)
    changedGyro += beS16(b.reader.bodies[i], 23) != beS16(b.reader.bodies[i - 1], 23);
  // 599 neighbouring pairs are compared, so a gyroscope signal that is frozen or mostly constant
  // would fail.
  EXPECT_GT(changedGyro, 500);
}
