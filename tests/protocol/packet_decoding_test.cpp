/*
 * Checks the decoders on bodies built by packet_bytes, without framing or a store. Accepted bodies
 * are compared field by field, including the fields a decoder must leave alone; rejected ones must
 * return false or no header. Values sent as floats are compared exactly, scaled integers with a
 * tolerance.
 */
#include <gtest/gtest.h>

#include "data/acquisition.h"
#include "protocol/packet_bytes.h"
#include "protocol/packet_decoding.h"

namespace {

// The result is made from a pointer into bytes, so the array must outlive its use. A temporary
// passed within the same call expression lives long enough.
PacketBody data(const QByteArray &bytes) {
  return {reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(bytes.size())};
}

TEST(PacketDecoding, SampleFieldsAreBigEndianAndScaled) {
  packet_bytes::Sample s;
  s.seq = 200;
  s.battery = 1000;
  s.status = 0x8041;
  s.oxhb = 0.3f;
  s.dxhb = 0.1f;
  s.sto2 = 0.75f;
  s.acc[0] = 16384;
  s.acc[1] = -16384;
  s.acc[2] = 1;
  s.gyr[0] = -32768;
  s.gyr[1] = 32767;
  s.gyr[2] = 0;
  const QByteArray body = packet_bytes::sampleBody(s);
  ASSERT_EQ(body.size(), SampleBodyLength);

  Sample out;
  // Time and index are not in the packet; they are preset to show that decoding keeps what the
  // caller put there.
  out.time = 123;
  out.index = 9;
  ASSERT_TRUE(packet::decodeSample(data(body), accScale(0), gyroScale(4), out));
  EXPECT_EQ(out.seq, 200);
  EXPECT_FLOAT_EQ(out.vbat, static_cast<float>(1000 * 0.00352));
  EXPECT_EQ(out.status, 0x8041);
  EXPECT_EQ(out.oxhb, 0.3f);
  EXPECT_EQ(out.dxhb, 0.1f);
  // The total is not sent but computed as the sum of the two values before it.
  EXPECT_EQ(out.tohb, 0.3f + 0.1f);
  EXPECT_EQ(out.sto2, 0.75f);
  EXPECT_FLOAT_EQ(out.acc[0], 1.0f);
  EXPECT_FLOAT_EQ(out.acc[1], -1.0f);
  EXPECT_FLOAT_EQ(out.gyr[0], -2000.0f);
  EXPECT_EQ(out.time, 123);
  EXPECT_EQ(out.index, 9);

  // The same bytes with other ranges: 16384 was 1.0 on range 0 and is 8.0 on range 3, while -32768
  // goes from -2000 to -125.
  ASSERT_TRUE(packet::decodeSample(data(body), accScale(3), gyroScale(0), out));
  EXPECT_FLOAT_EQ(out.acc[0], 8.0f);
  EXPECT_FLOAT_EQ(out.gyr[0], -125.0f);
}

TEST(PacketDecoding, CheckSample) {
  const QByteArray body = packet_bytes::checkBody(7, 800, 0x1234, 0xFEDC);
  ASSERT_EQ(body.size(), CheckBodyLength);
  Sample out;
  // A check body has no such field, so this value must survive the decoding.
  out.oxhb = 0.5f;
  ASSERT_TRUE(packet::decodeCheckSample(data(body), out));
  EXPECT_EQ(out.seq, 7);
  EXPECT_FLOAT_EQ(out.vbat, static_cast<float>(800 * 0.00352));
  EXPECT_EQ(out.chk1, 0x1234);
  EXPECT_EQ(out.chk2, 0xFEDC);
  EXPECT_EQ(out.oxhb, 0.5f);
}

TEST(PacketDecoding, LogHeader) {
  packet_bytes::Header h;
  h.rate = 5;
  h.thick = 4.5f;
  // Close to the top of 32 bits: read as a signed number it would be -16.
  h.count = 0xFFFFFFF0u;
  h.acc = 3;
  h.gyro = 4;
  const std::optional<LogHeader> decoded = packet::decodeLogHeader(data(packet_bytes::headerBody(h)));
  ASSERT_TRUE(decoded);
  const LogHeader &out = *decoded;
  EXPECT_EQ(out.rateIndex, 5);
  EXPECT_DOUBLE_EQ(out.fatThick, 4.5);
  EXPECT_EQ(out.recordCount, 0xFFFFFFF0u);
  EXPECT_EQ(out.accRange, 3);
  EXPECT_EQ(out.gyroRange, 4);
  EXPECT_EQ(out.startDate, 0x00221012u);
  EXPECT_EQ(out.startTime, 0x00093005u);
}

// Each case changes one field of an otherwise valid header, so the rejection can only come from
// that field. Rate 6 and accelerometer range 4 are one past the highest values accepted in the
// test above; 0xFFFF would also turn into -1 if narrowed to a signed 16-bit number.
TEST(PacketDecoding, HeadersThatAreRejected) {
  struct Case {
    const char *name;
    void (*change)(packet_bytes::Header &);
  } cases[] = {
      {"kind not 0", [](packet_bytes::Header &h) { h.kind = 1; }},
      {"wrong magic", [](packet_bytes::Header &h) { h.magic = 0x1235; }},
      {"rate index beyond the table", [](packet_bytes::Header &h) { h.rate = 6; }},
      {"accelerometer range beyond the table", [](packet_bytes::Header &h) { h.acc = 4; }},
      {"gyroscope range beyond the table", [](packet_bytes::Header &h) { h.gyro = 0xFFFF; }},
  };
  for (const Case &c : cases) {
    packet_bytes::Header h;
    c.change(h);
    EXPECT_FALSE(packet::decodeLogHeader(data(packet_bytes::headerBody(h)))) << c.name;
  }
}

// A body one byte short or long is decoded by none of them, and leaves the sample as it was.
TEST(PacketDecoding, BodiesOfAnotherLengthDecodeNothing) {
  const QByteArray bodies[] = {packet_bytes::sampleBody(packet_bytes::Sample{}),
                               packet_bytes::headerBody(packet_bytes::Header{}),
                               packet_bytes::checkBody(7, 800, 1, 2)};
  for (const QByteArray &body : bodies) {
    // Every decoder gets every wrong body. The lengths are 28, 30, 6 and 8, none of which matches
    // the 29 or 7 bytes that a decoder takes.
    for (const QByteArray &wrong : {body.chopped(1), body + '\0'}) {
      Sample out;
      // A mark that shows whether a refused body was partly written into the sample.
      out.seq = 99;
      EXPECT_FALSE(packet::decodeSample(data(wrong), 1, 1, out)) << wrong.size();
      EXPECT_FALSE(packet::decodeCheckSample(data(wrong), out)) << wrong.size();
      EXPECT_FALSE(packet::decodeLogHeader(data(wrong))) << wrong.size();
      EXPECT_EQ(out.seq, 99);
    }
  }
}

// A field outside its own range falls back to its lowest value, so month 13 gives January and day
// 32 gives 1. A day up to 31 that the month lacks becomes the month's last day instead. Each byte
// counts as high nibble times ten plus low nibble, which makes 0x1A equal to 20 and 0xA0 equal to
// 100.
TEST(PacketDecoding, BcdDates) {
  struct Case {
    uint32_t d, t;
    DateTime expected;
  } cases[] = {
      {0x00221012, 0x00093005, encodeDateTime(2022, 10, 12, 9, 30, 5)},
      {0x00221300, 0x00250000, encodeDateTime(2022, 1, 1, 0, 0, 0)},   // month 13, day 0, hour 25
      {0xFFA00132, 0xFF236060, encodeDateTime(2000, 1, 1, 23, 0, 0)},  // year 100, day 32; top bytes ignored
      {0x00220431, 0x00000000, encodeDateTime(2022, 4, 30)},           // 31 April: last day of April
      {0x00230229, 0x00000000, encodeDateTime(2023, 2, 28)},
      {0x00240229, 0x00125959, encodeDateTime(2024, 2, 29, 12, 59, 59)},
      {0x00991231, 0x00235959, encodeDateTime(2099, 12, 31, 23, 59, 59)},
      {0x001A0A0A, 0x001A0A0A, encodeDateTime(2020, 10, 10, 20, 10, 10)},  // nibbles not checked
  };
  for (const Case &c : cases) {
    EXPECT_EQ(packet::decodeBcdDateTime(c.d, c.t), c.expected) << std::hex << c.d << " " << c.t;
  }
}

}  // namespace
