#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <bit>
#include <cstdint>

// Reads back what a simulated sensor sends: packet bodies out of the framed, stuffed stream, and
// the big-endian fields of a body. Deliberately plain, to check the sensor independently of the
// program's decoder.
struct StreamReader {
  QList<QByteArray> bodies;
  QByteArray body;
  bool inPacket = false;
  bool escaped = false;

  void feed(QByteArrayView bytes) {
    for (const char c : bytes) {
      const auto b = static_cast<uint8_t>(c);
      if (b == 0x7B) {
        body.clear();
        inPacket = true;
        escaped = false;
      } else if (!inPacket) {
        continue;
      } else if (b == 0x7C) {
        escaped = true;
      } else if (b == 0x7D) {
        bodies.append(body);
        inPacket = false;
      } else {
        body.append(static_cast<char>(escaped ? b ^ 0x20 : b));
        escaped = false;
      }
    }
  }
};

inline uint16_t be16(const QByteArray &b, int at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) << 8 | static_cast<uint8_t>(b[at + 1]));
}
inline uint32_t be32(const QByteArray &b, int at) {
  return uint32_t(be16(b, at)) << 16 | be16(b, at + 2);
}
inline float beFloat(const QByteArray &b, int at) {
  return std::bit_cast<float>(be32(b, at));
}
inline int16_t beS16(const QByteArray &b, int at) {
  return static_cast<int16_t>(be16(b, at));
}
inline uint8_t seqOf(const QByteArray &b) {
  return static_cast<uint8_t>(b[0]);
}
