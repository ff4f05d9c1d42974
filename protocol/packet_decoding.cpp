/*
 * Reads big-endian fields at fixed offsets from finished packet bodies and scales them. The byte
 * readers have no bounds of their own, so each packet decoder checks the length before using them.
 * The log header's date and time leave here as raw BCD words; a separate call turns them into a
 * date-time and repairs bad fields instead of rejecting them.
 */
#include "protocol/packet_decoding.h"

#include <algorithm>
#include <bit>

#include "data/acquisition.h"

namespace {

uint16_t u16(const uint8_t *p) {
  return static_cast<uint16_t>(p[0] << 8 | p[1]);
}
int16_t s16(const uint8_t *p) {
  // Values from 0x8000 up become negative: FF FF reads as -1.
  return static_cast<int16_t>(u16(p));
}
uint32_t u32(const uint8_t *p) {
  // The bytes are widened to unsigned before shifting, because a first byte of 0x80 or more would
  // otherwise be shifted into the sign bit of an int.
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}
float f32(const uint8_t *p) {
  // Takes over the bit pattern: 0x3F800000 becomes 1.0, not 1065353216.
  return std::bit_cast<float>(u32(p));
}

float battery(const uint8_t *p) {
  return static_cast<float>(u16(p) * BatteryVoltsPerCount);
}

int bcd(uint32_t word, int shift) {
  // The shift is done before the mask: 0x221012 with shift 8 gives 0x10, hence 10. Digits above 9
  // are not refused here (0xFF gives 165), so the caller checks the range.
  const uint32_t byte = word >> shift & 0xFF;
  return static_cast<int>((byte >> 4) * 10 + (byte & 0x0F));
}

}  // namespace

namespace packet {

bool decodeSample(PacketBody bytes, double accFactor, double gyroFactor, Sample &out) {
  if (bytes.size() != SampleBodyLength) return false;
  const uint8_t *body = bytes.data();
  out.seq = body[0];
  out.vbat = battery(body + 1);
  out.status = u16(body + 3);
  out.oxhb = f32(body + 5);
  out.dxhb = f32(body + 9);
  out.sto2 = f32(body + 13);
  out.tohb = out.oxhb + out.dxhb;
  for (int i = 0; i < 3; ++i) {
    // The acc axes lie at 17, 19 and 21 and the gyr axes at 23, 25 and 27, which fills the body up
    // to byte 28.
    out.acc[i] = static_cast<float>(s16(body + 17 + 2 * i) * accFactor);
    out.gyr[i] = static_cast<float>(s16(body + 23 + 2 * i) * gyroFactor);
  }
  return true;
}

std::optional<LogHeader> decodeLogHeader(PacketBody bytes) {
  if (bytes.size() != LogHeaderLength) return std::nullopt;
  const uint8_t *body = bytes.data();
  if (body[0] != 0 || u16(body + 1) != LogHeaderMagic) return std::nullopt;
  const int rate = u16(body + 3);
  const int acc = u16(body + 17);
  const int gyro = u16(body + 19);
  // The fields are unsigned, so only the upper bounds need a test.
  if (rate >= RateCount || acc >= AccRangeCount || gyro >= GyroRangeCount) return std::nullopt;
  LogHeader out;
  out.rateIndex = rate;
  out.fatThick = f32(body + 5);
  out.recordCount = u32(body + 13);
  out.accRange = acc;
  out.gyroRange = gyro;
  out.startDate = u32(body + 21);
  out.startTime = u32(body + 25);
  return out;
}

bool decodeCheckSample(PacketBody bytes, Sample &out) {
  if (bytes.size() != CheckBodyLength) return false;
  const uint8_t *body = bytes.data();
  out.seq = body[0];
  out.vbat = battery(body + 1);
  out.chk1 = u16(body + 3);
  out.chk2 = u16(body + 5);
  return true;
}

DateTime decodeBcdDateTime(uint32_t d, uint32_t t) {
  int year = bcd(d, 16);
  if (year > 99) year = 0;
  year += 2000;
  int month = bcd(d, 8);
  if (month < 1 || month > 12) month = 1;
  int day = bcd(d, 0);
  if (day < 1 || day > 31) day = 1;
  // Needs the repaired year and month: day 31 in February 2023 becomes 28.
  day = std::min(day, daysInMonth(year, month));
  int hour = bcd(t, 16);
  if (hour > 23) hour = 0;
  int minute = bcd(t, 8);
  if (minute > 59) minute = 0;
  int second = bcd(t, 0);
  if (second > 59) second = 0;
  return encodeDateTime(year, month, day, hour, minute, second);
}

}  // namespace packet
