/*
 * Builds test input in two steps: a body function lays out the fields, most significant byte
 * first, and framed wraps the result for sending. The struct defaults describe a valid packet, so
 * a test changes only the fields it is about.
 */
#pragma once

#include <QByteArray>
#include <bit>
#include <cstdint>

// Packet bodies and notifications as the sensor sends them, for tests.
namespace packet_bytes {

inline void putU16(QByteArray &out, uint16_t v) {
  out.append(static_cast<char>(v >> 8));
  out.append(static_cast<char>(v & 0xFF));
}
inline void putU32(QByteArray &out, uint32_t v) {
  putU16(out, static_cast<uint16_t>(v >> 16));
  putU16(out, static_cast<uint16_t>(v & 0xFFFF));
}
inline void putF32(QByteArray &out, float v) {
  // Sends the float's bit pattern unchanged, with no numeric conversion, so a decoder can restore
  // exactly the same value.
  putU32(out, std::bit_cast<uint32_t>(v));
}

struct Sample {
  uint8_t seq = 0;
  uint16_t battery = 1000;  // counts of 0.00352 V
  uint16_t status = 0;
  // These defaults are exact in binary, so tests can compare them without a tolerance.
  float oxhb = 0.25f, dxhb = 0.125f, sto2 = 0.6875f;
  int16_t acc[3] = {0, 0, 16384};
  int16_t gyr[3] = {0, 0, 0};
};

// The order of the calls is the packet layout: 1 + 2 + 2 + 12 + 6 + 6 = 29 bytes.
inline QByteArray sampleBody(const Sample &s) {
  QByteArray out;
  out.append(static_cast<char>(s.seq));
  putU16(out, s.battery);
  putU16(out, s.status);
  putF32(out, s.oxhb);
  putF32(out, s.dxhb);
  putF32(out, s.sto2);
  for (int16_t v : s.acc) putU16(out, static_cast<uint16_t>(v));
  for (int16_t v : s.gyr) putU16(out, static_cast<uint16_t>(v));
  return out;
}

inline QByteArray sampleBody(uint8_t seq, uint16_t status = 0) {
  Sample s;
  s.seq = seq;
  s.status = status;
  return sampleBody(s);
}

struct Header {
  uint8_t kind = 0;
  uint16_t magic = 0x1234;
  uint16_t rate = 4;
  float thick = 3.5f;
  uint32_t count = 0;
  uint16_t acc = 1;
  uint16_t gyro = 2;
  // Each hex digit pair is read as a decimal number: 22, 10, 12 is 12 October 2022, and the time
  // below is 09:30:05.
  uint32_t date = 0x00221012;
  uint32_t time = 0x00093005;
};

// This too comes to 29 bytes, the same as a sample body, so length alone cannot tell the two
// apart.
inline QByteArray headerBody(const Header &h) {
  QByteArray out;
  out.append(static_cast<char>(h.kind));
  putU16(out, h.magic);
  putU16(out, h.rate);
  putF32(out, h.thick);
  putU32(out, 0xDEADBEEF);  // not used
  putU32(out, h.count);
  putU16(out, h.acc);
  putU16(out, h.gyro);
  putU32(out, h.date);
  putU32(out, h.time);
  return out;
}

inline QByteArray checkBody(uint8_t seq, uint16_t battery, uint16_t chk1, uint16_t chk2) {
  QByteArray out;
  out.append(static_cast<char>(seq));
  putU16(out, battery);
  putU16(out, chk1);
  putU16(out, chk2);
  return out;
}

// "{" + the body with its marker bytes escaped + "}".
inline QByteArray framed(const QByteArray &body) {
  QByteArray out("{");
  for (char c : body) {
    const auto b = static_cast<uint8_t>(c);
    // The three markers are sent as '|' and the byte with bit 5 flipped: 0x7D becomes 0x7C 0x5D.
    // No flipped value is itself a marker, so a bare '}' can only end the frame.
    if (b == 0x7B || b == 0x7C || b == 0x7D) {
      out.append('|');
      out.append(static_cast<char>(b ^ 0x20));
    } else {
      out.append(c);
    }
  }
  out.append('}');
  return out;
}

}  // namespace packet_bytes
