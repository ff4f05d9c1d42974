/*
 * Checks the bytes a simulated sensor broadcasts: the packed status block, the conversions that
 * clamp values into its narrow fields, and the advertisement sections around it. The local decode
 * unpacks the block independently of the encoder, so a wrong shift or byte order shows up as a
 * wrong field.
 */
#include <gtest/gtest.h>

#include "sim/advertisement.h"

namespace {

// The status block read back the way the program reads it: little-endian, after the company id.
struct Decoded {
  bool measuring;
  int rate;
  int battery;
  uint8_t sto2;
  uint8_t tohb;
  uint32_t count;
};

Decoded decode(const QByteArray &b) {
  // Going through uint8_t first stops sign extension; a byte such as 0xCC could otherwise widen to
  // 0xFFFFFFCC.
  const auto u = [&](int i) { return static_cast<uint32_t>(static_cast<uint8_t>(b[i])); };
  // Bit 15 is the measuring flag, bits 12 to 14 the rate and bits 0 to 9 the battery: 0xA2CC gives
  // true, 2 and 0x2CC = 716.
  const uint32_t status = u(2) | u(3) << 8;
  return {(status & 0x8000) != 0,           static_cast<int>(status >> 12 & 7),
          static_cast<int>(status & 0x3FF), static_cast<uint8_t>(u(4)),
          static_cast<uint8_t>(u(5)),       u(6) | u(7) << 8 | u(8) << 16 | u(9) << 24};
}

}  // namespace

TEST(Advertisement, StatusBlockCarriesTheIntendedFields) {
  SimStatusBlock block;
  block.measuring = true;
  block.rateIndex = 2;
  block.batteryReading = 716;
  block.sto2 = 68;
  block.tohb = 61;
  // Four different bytes, so any swap in the count is noticed.
  block.recordCount = 0x01020304;
  const QByteArray bytes = encodeStatusBlock(block);
  ASSERT_EQ(bytes.size(), 10);
  EXPECT_EQ(bytes.left(4).toHex(' '), "ff ff cc a2");  // the status word 0xA2CC
  const Decoded d = decode(bytes);
  EXPECT_TRUE(d.measuring);
  EXPECT_EQ(d.rate, 2);
  EXPECT_EQ(d.battery, 716);
  EXPECT_EQ(d.sto2, 68);
  EXPECT_EQ(d.tohb, 61);
  EXPECT_EQ(d.count, 0x01020304u);
}

TEST(Advertisement, ByteConversions) {
  EXPECT_EQ(batteryReading(2.5171876), 716);
  // The field has ten bits, so readings stop at 1023.
  EXPECT_EQ(batteryReading(3.6), 1023);
  EXPECT_EQ(batteryReading(-1), 0);
  EXPECT_EQ(sto2Byte(0.684, 0), 68);
  // 150 percent is cut to 127 because bit 7 is reserved for the error flag.
  EXPECT_EQ(sto2Byte(1.5, 0), 127);
  EXPECT_EQ(sto2Byte(0.684, 0x0040 | 0x0005), 0x85);  // error with NG1 and NG3
  EXPECT_EQ(sto2Byte(0.684, 0x0040), 0x80);           // a general error
  EXPECT_EQ(sto2Byte(0.684, 0x0005), 68);             // NG bits without the error bit mean nothing
  EXPECT_EQ(tohbByte(0.607), 61);
  // No flag shares this byte, so it may use the full range up to 255.
  EXPECT_EQ(tohbByte(3.0), 255);
}

TEST(Advertisement, SectionsOfAFullAdvertisement) {
  SimStatusBlock block;
  block.recordCount = 3600;
  const ScanResponse with = buildAdvertisement("Rk730-123456-789", &block);
  QByteArray value;
  ASSERT_TRUE(with.tryGetValue(ScanResponse::ManufacturerSpecificData, value));
  EXPECT_EQ(decode(value).count, 3600u);
  ASSERT_TRUE(with.tryGetValue(AdTypeCompleteLocalName, value));
  EXPECT_EQ(value, "Rk730-123456-789");

  const ScanResponse without = buildAdvertisement("Rk730-123456-789", nullptr);
  // A null block leaves the manufacturer section out altogether.
  EXPECT_FALSE(without.tryGetValue(ScanResponse::ManufacturerSpecificData, value));
}
