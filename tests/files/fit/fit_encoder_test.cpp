#include "files/fit/fit_encoder.h"

#include <gtest/gtest.h>

#include <QtEndian>

using namespace fit;

// FIT's CRC is CRC-16/ARC: its check value, and the CRC of a message followed by that CRC is zero.
TEST(FitEncoder, CrcIsCrc16Arc) {
  EXPECT_EQ(crc16("123456789", 9), 0xbb3d);
  EXPECT_EQ(crc16("", 0), 0);
  const uint16_t part = crc16("1234", 4);
  EXPECT_EQ(crc16("56789", 5, part), 0xbb3d) << "continues from an earlier part";
  char withCrc[11] = "123456789";
  qToLittleEndian<uint16_t>(0xbb3d, withCrc + 9);
  EXPECT_EQ(crc16(withCrc, 11), 0);
}

// The header names the data's size and carries its own CRC; the file ends with the CRC of all before.
TEST(FitEncoder, FileHasHeaderMessagesAndCrc) {
  Encoder fit;
  fit.define(3, 21, {{253, 4, BaseType::UInt32}, {0, 1, BaseType::Enum}}, {{7, 4, 0}});
  fit.message(3).u32(0x01020304).u8(9).f32(std::nanf(""));
  const QByteArray file = fit.finish();

  const QByteArray definition = QByteArray::fromHex(
      "63"
      "00"
      "00"
      "1500"
      "02"
      "fd0486"
      "000100"
      "01"
      "070400");
  const QByteArray data = QByteArray::fromHex(
      "03"
      "04030201"
      "09"
      "ffffffff");
  ASSERT_EQ(file.size(), 14 + definition.size() + data.size() + 2);
  EXPECT_EQ(file.mid(14, definition.size()), definition);
  EXPECT_EQ(file.mid(14 + definition.size(), data.size()), data);
  EXPECT_EQ(file[0], 14);
  EXPECT_EQ(file.mid(8, 4), QByteArray(".FIT"));
  EXPECT_EQ(qFromLittleEndian<uint32_t>(file.constData() + 4),
            static_cast<uint32_t>(definition.size() + data.size()));
  EXPECT_EQ(qFromLittleEndian<uint16_t>(file.constData() + 12), crc16(file.constData(), 12));
  EXPECT_EQ(crc16(file.constData(), file.size()), 0);
}

TEST(FitEncoder, StringFieldsAreCutAndZeroPadded) {
  Encoder fit;
  fit.string("Kelvra", 8).string("TooLongForIt", 4);
  const QByteArray file = fit.finish();
  EXPECT_EQ(file.mid(14, 12), QByteArray("Kelvra\0\0Too\0", 12));
}
