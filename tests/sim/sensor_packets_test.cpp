/*
 * Checks both directions of the simulated sensor's wire format: packets it sends and command texts
 * it receives. Bodies are encoded, framed with marker stuffing and read back through StreamReader,
 * then compared field by field or as hex. The command tests split a write into texts and parse
 * those into a SimCommand, where text that breaks the format comes back as Unknown.
 */
#include <gtest/gtest.h>

#include "protocol/command_text.h"
#include "sim/sensor_commands.h"
#include "sim/sensor_packets.h"
#include "stream_reader.h"

namespace {

QByteArray bytes(std::initializer_list<int> list) {
  QByteArray out;
  for (int b : list) out.append(static_cast<char>(b));
  return out;
}

}  // namespace

TEST(SensorPackets, FramingStuffsEveryMarkerByte) {
  struct Case {
    QByteArray body;
    QByteArray wire;
  };
  // A marker is sent as 0x7C followed by the marker less 0x20, so 0x7B becomes 7C 5B. Neighbours
  // such as 0x7A and 0x7E pass unchanged, and an empty body still yields a frame that the reader
  // reports as one empty body.
  const Case cases[] = {
      {bytes({0x01, 0x02}), bytes({0x7B, 0x01, 0x02, 0x7D})},
      {bytes({0x7B}), bytes({0x7B, 0x7C, 0x5B, 0x7D})},
      {bytes({0x7C, 0x7D}), bytes({0x7B, 0x7C, 0x5C, 0x7C, 0x5D, 0x7D})},
      {bytes({0x5B, 0x7A, 0x7E}), bytes({0x7B, 0x5B, 0x7A, 0x7E, 0x7D})},
      {QByteArray(), bytes({0x7B, 0x7D})},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(framed(c.body).toHex(' '), c.wire.toHex(' '));
    StreamReader reader;
    reader.feed(c.wire);
    ASSERT_EQ(reader.bodies.size(), 1);
    EXPECT_EQ(reader.bodies[0], c.body);
  }
}

TEST(SensorPackets, SampleFieldsAreBigEndianAtTheirOffsets) {
  SimSample s;
  s.seq = 0x7B;  // a marker byte, to be stuffed on the wire
  s.battery = 0x0362;
  s.status = 0x8041;
  s.oxhb = 0.41f;
  s.dxhb = 0.19f;
  s.sto2 = 0.68f;
  s.acc[0] = 16384;
  s.acc[1] = -1;
  s.acc[2] = -32768;
  s.gyr[0] = 1;
  // Both bytes are markers, so stuffing is exercised inside a two-byte field as well.
  s.gyr[1] = 0x7D7C;
  s.gyr[2] = -300;
  uint8_t body[SimSampleSize];
  encodeSample(s, body);

  StreamReader reader;
  reader.feed(framed(QByteArrayView(body, SimSampleSize)));
  ASSERT_EQ(reader.bodies.size(), 1);
  const QByteArray &b = reader.bodies[0];
  // One sequence byte, two 16-bit words, three floats and six 16-bit counts: 1 + 4 + 12 + 12.
  ASSERT_EQ(b.size(), 29);
  EXPECT_EQ(seqOf(b), 0x7B);
  EXPECT_EQ(be16(b, 1), 0x0362);
  EXPECT_EQ(be16(b, 3), 0x8041);
  // Exact comparison is right here, since the float's bits are carried over and not recomputed.
  EXPECT_EQ(beFloat(b, 5), 0.41f);
  EXPECT_EQ(beFloat(b, 9), 0.19f);
  EXPECT_EQ(beFloat(b, 13), 0.68f);
  EXPECT_EQ(beS16(b, 17), 16384);
  EXPECT_EQ(beS16(b, 19), -1);
  EXPECT_EQ(beS16(b, 21), -32768);
  EXPECT_EQ(beS16(b, 23), 1);
  EXPECT_EQ(beS16(b, 25), 0x7D7C);
  EXPECT_EQ(beS16(b, 27), -300);
}

TEST(SensorPackets, CheckSampleAndLogHeader) {
  uint8_t check[SimCheckSampleSize];
  // After the sequence byte come three big-endian words: 852 is 0x0354, 24000 is 0x5DC0 and 18000
  // is 0x4650.
  encodeCheckSample({5, 852, 24000, 18000}, check);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(check), SimCheckSampleSize).toHex(' '),
            "05 03 54 5d c0 46 50");

  SimLogHeader h;
  h.rateIndex = 4;
  h.thicknessMm = 3.0f;
  h.recordCount = 3600;
  h.accRange = 1;
  h.gyroRange = 4;
  // Packed decimal: the digits of the date read directly as hex, so 22-10-12 becomes 0x00221012.
  h.bcdDate = bcdDateWord(2022, 10, 12);
  h.bcdTime = bcdTimeWord(9, 30, 5);
  EXPECT_EQ(h.bcdDate, 0x00221012u);
  EXPECT_EQ(h.bcdTime, 0x00093005u);
  // The header is 29 bytes long, the same as a sample, so length alone cannot tell the two apart.
  // Thickness 3.0 is 40 40 00 00 at offset 5 and the count 3600 is 0e 10 at the end of the word at
  // offset 13.
  uint8_t header[SimLogHeaderSize];
  encodeLogHeader(h, header);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(header), SimLogHeaderSize).toHex(' '),
            "00 12 34 00 04 40 40 00 00 00 00 00 00 00 00 0e 10 00 01 00 04 00 22 10 12 00 09 30 05");
}

TEST(SensorPackets, ConversionsClampToTheirFields) {
  // One count is 0.00352, so 3.0 gives 852.
  EXPECT_EQ(batteryCounts(3.0), 852);
  EXPECT_EQ(batteryCounts(-1), 0);
  EXPECT_EQ(batteryCounts(1000), 65535);
  EXPECT_EQ(scaledCounts(1.0, 2.0 / 32768), 16384);
  // 5.0 would be 81920 counts at this scale, so it stops at the largest signed 16-bit value
  // instead of wrapping.
  EXPECT_EQ(scaledCounts(5.0, 2.0 / 32768), 32767);
  EXPECT_EQ(scaledCounts(-5.0, 2.0 / 32768), -32768);
}

// The second argument of frame goes out first, so the clock text precedes the start command.
// Frames run from 0x02 to 0x03; the literal further down is split after \x02 because the hex
// escape would otherwise swallow the letters E and D.
TEST(SensorCommands, FramesOfOneWrite) {
  const QByteArray write = command::frame("ST0,030,04,000", "RS,221012093005");
  EXPECT_EQ(commandTexts(write), (QList<QByteArray>{"RS,221012093005", "ST0,030,04,000"}));
  // Bytes outside frames and an unterminated frame are ignored.
  EXPECT_EQ(commandTexts("xx\x02"
                         "ED\x03yy\x02GC"),
            QList<QByteArray>{"ED"});
  EXPECT_TRUE(commandTexts("").isEmpty());
}

TEST(SensorCommands, TextsAndTheirFields) {
  struct Case {
    const char *text;
    SimCommand::Kind kind;
    // In the third field the first digit is the acceleration range and the second the gyroscope
    // range: "30" gives 3 and 0. An autoOff of -1 means the text had no such field.
    int rate, thickness, acc, gyro, autoOff;
  };
  const Case cases[] = {
      {"ST0,030,04,000", SimCommand::Start, 0, 30, 0, 4, -1},
      {"ST5,110,30,000,60", SimCommand::Start, 5, 110, 3, 0, 60},
      {"SS4,010,12,000,10", SimCommand::StorageSettings, 4, 10, 1, 2, 10},
      {"CK3", SimCommand::Check, 3, 0, 0, 0, -1},
      {"GS4", SimCommand::GetLog, 0, 0, 0, 0, -1},
      {"GC", SimCommand::CancelLog, 0, 0, 0, 0, -1},
      {"@CLR", SimCommand::ClearLog, 0, 0, 0, 0, -1},
      {"ED", SimCommand::End, 0, 0, 0, 0, -1},
      {"ST6,030,04,000", SimCommand::Unknown, 0, 0, 0, 0, -1},  // rate outside the table
      {"ST0,030,44,000", SimCommand::Unknown, 0, 0, 0, 0, -1},  // acceleration range outside
      {"ST0,030,05,000", SimCommand::Unknown, 0, 0, 0, 0, -1},  // gyroscope range outside
      {"ST0,030,04,001", SimCommand::Unknown, 0, 0, 0, 0, -1},
      {"ST0,30,04,000", SimCommand::Unknown, 0, 0, 0, 0, -1},
      {"ST0,030,04,000,", SimCommand::Unknown, 0, 0, 0, 0, -1},
      {"CK9", SimCommand::Unknown, 0, 0, 0, 0, -1},
      {"GS", SimCommand::Unknown, 0, 0, 0, 0, -1},
      {"", SimCommand::Unknown, 0, 0, 0, 0, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    const SimCommand cmd = parseCommand(c.text);
    EXPECT_EQ(cmd.kind, c.kind);
    // Only fields the command kind carries are compared; the zeros in the other rows go unchecked,
    // as with the 4 of "GS4".
    if (c.kind == SimCommand::Start || c.kind == SimCommand::StorageSettings || c.kind == SimCommand::Check) {
      EXPECT_EQ(cmd.rateIndex, c.rate);
    }
    if (c.kind == SimCommand::Start || c.kind == SimCommand::StorageSettings) {
      EXPECT_EQ(cmd.thickness, c.thickness);
      EXPECT_EQ(cmd.accRange, c.acc);
      EXPECT_EQ(cmd.gyroRange, c.gyro);
      EXPECT_EQ(cmd.autoOffMinutes, c.autoOff);
    }
  }
}

TEST(SensorCommands, ClockTextIsCheckedBeforeItIsTaken) {
  const SimCommand ok = parseCommand("RS,230101000000");
  ASSERT_EQ(ok.kind, SimCommand::SetClock);
  EXPECT_EQ(ok.clock, encodeDateTime(2023, 1, 1));
  for (const char *bad :
       {"RS,230231000000", "RS,231301000000", "RS,230101240000", "RS,2301010000", "RS,23010100000a"}) {
    EXPECT_EQ(parseCommand(bad).kind, SimCommand::Unknown) << bad;
  }
}
