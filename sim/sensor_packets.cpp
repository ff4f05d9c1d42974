/*
 * Encodes the packets of a simulated sensor, mirroring protocol/packet_decoding.h and
 * protocol/reassembly.h, so offsets, scales and marker bytes must stay equal on both sides.
 * Physical values first become counts or BCD words, then the encoders place them in a fixed-size
 * body. Framing comes last, since escaping changes the length.
 */
#include "sim/sensor_packets.h"

#include <bit>
#include <cmath>

namespace {

void put16(uint8_t *at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value >> 8);
  at[1] = static_cast<uint8_t>(value);
}

void put32(uint8_t *at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value >> 24);
  at[1] = static_cast<uint8_t>(value >> 16);
  at[2] = static_cast<uint8_t>(value >> 8);
  at[3] = static_cast<uint8_t>(value);
}

void putFloat(uint8_t *at, float value) {
  put32(at, std::bit_cast<uint32_t>(value));
}

uint32_t bcd(int value) {
  // The year 2022 becomes 22 and then 0x22. The value must not be negative, as a negative
  // remainder would wrap in the cast.
  const auto v = static_cast<uint32_t>(value % 100);
  return (v / 10) << 4 | v % 10;
}

}  // namespace

void encodeSample(const SimSample &sample, uint8_t (&body)[SimSampleSize]) {
  body[0] = sample.seq;
  put16(body + 1, sample.battery);
  put16(body + 3, sample.status);
  putFloat(body + 5, sample.oxhb);
  putFloat(body + 9, sample.dxhb);
  putFloat(body + 13, sample.sto2);
  // The cast keeps the two's complement bits: -1 is sent as FF FF and read back as -1.
  for (int i = 0; i < 3; ++i) put16(body + 17 + 2 * i, static_cast<uint16_t>(sample.acc[i]));
  for (int i = 0; i < 3; ++i) put16(body + 23 + 2 * i, static_cast<uint16_t>(sample.gyr[i]));
}

void encodeCheckSample(const SimCheckSample &sample, uint8_t (&body)[SimCheckSampleSize]) {
  body[0] = sample.seq;
  put16(body + 1, sample.battery);
  put16(body + 3, sample.level1);
  put16(body + 5, sample.level2);
}

void encodeLogHeader(const SimLogHeader &header, uint8_t (&body)[SimLogHeaderSize]) {
  body[0] = header.kind;
  put16(body + 1, header.magic);
  put16(body + 3, header.rateIndex);
  putFloat(body + 5, header.thicknessMm);
  // decodeLogHeader skips these four bytes, but they keep the record count at offset 13.
  put32(body + 9, 0);
  put32(body + 13, header.recordCount);
  put16(body + 17, header.accRange);
  put16(body + 19, header.gyroRange);
  put32(body + 21, header.bcdDate);
  put32(body + 25, header.bcdTime);
}

uint16_t batteryCounts(double volts) {
  // The divisor must equal BatteryVoltsPerCount: 3.05 V becomes 866 counts, which decode to about
  // 3.048 V.
  const double counts = std::round(volts / 0.00352);
  if (!(counts > 0)) return 0;
  return counts >= 65535 ? 65535 : static_cast<uint16_t>(counts);
}

int16_t scaledCounts(double value, double perCount) {
  const double counts = std::round(value / perCount);
  // NaN also ends up here, as it fails the comparison. Clamping before the cast keeps large values
  // from wrapping: 40000 counts become 32767.
  if (!(counts > -32768)) return -32768;
  return counts >= 32767 ? 32767 : static_cast<int16_t>(counts);
}

uint32_t bcdDateWord(int year, int month, int day) {
  // 12 October 2022 gives 0x00221012.
  return bcd(year) << 16 | bcd(month) << 8 | bcd(day);
}

uint32_t bcdTimeWord(int hour, int minute, int second) {
  return bcd(hour) << 16 | bcd(minute) << 8 | bcd(second);
}

void appendFramed(QByteArray &out, QByteArrayView body) {
  out.append(static_cast<char>(PacketStart));
  for (const char c : body) {
    const auto byte = static_cast<uint8_t>(c);
    // The escaped forms are 0x5B, 0x5C and 0x5D, none of them a marker, so the receiver can take
    // every marker byte it sees as a real one.
    if (byte == PacketStart || byte == PacketEscape || byte == PacketEnd) {
      out.append(static_cast<char>(PacketEscape));
      out.append(static_cast<char>(byte ^ 0x20));
    } else {
      out.append(c);
    }
  }
  out.append(static_cast<char>(PacketEnd));
}

QByteArray framed(QByteArrayView body) {
  QByteArray out;
  // Room for the worst case, every byte escaped plus the two markers: 60 bytes for a 29-byte body.
  out.reserve(2 + 2 * body.size());
  appendFramed(out, body);
  return out;
}
