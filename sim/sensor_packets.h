#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

// The bytes a sensor puts on the air: packet bodies (big-endian) and their "{" ... "}" framing
// with "|" stuffing. Pure functions, so tests and benchmarks can build byte streams without a
// sensor. The command frames it receives are built by protocol/command_text.h.

inline constexpr int SimSampleSize = 29;
inline constexpr int SimCheckSampleSize = 7;
inline constexpr int SimLogHeaderSize = 29;
inline constexpr uint16_t SimLogMagic = 0x1234;

inline constexpr uint8_t PacketStart = 0x7B;   // "{"
inline constexpr uint8_t PacketEscape = 0x7C;  // "|"
inline constexpr uint8_t PacketEnd = 0x7D;     // "}"

// A measurement sample as the sensor sends it: raw counts, not yet scaled.
struct SimSample {
  uint8_t seq = 0;
  uint16_t battery = 0;  // counts of 0.00352 V
  uint16_t status = 0;
  float oxhb = 0;  // mM
  float dxhb = 0;  // mM
  float sto2 = 0;  // fraction 0..1
  int16_t acc[3] = {0, 0, 0};
  int16_t gyr[3] = {0, 0, 0};
};

// A sample of the sensor check: two raw detector levels.
struct SimCheckSample {
  uint8_t seq = 0;
  uint16_t battery = 0;
  uint16_t level1 = 0;
  uint16_t level2 = 0;
};

// The first packet of a storage-log upload.
struct SimLogHeader {
  uint8_t kind = 0;
  uint16_t magic = SimLogMagic;
  uint16_t rateIndex = 0;
  float thicknessMm = 0;
  uint32_t recordCount = 0;
  uint16_t accRange = 0;
  uint16_t gyroRange = 0;
  uint32_t bcdDate = 0;  // 0x00YYMMDD
  uint32_t bcdTime = 0;  // 0x00HHMMSS
};

void encodeSample(const SimSample &sample, uint8_t (&body)[SimSampleSize]);
void encodeCheckSample(const SimCheckSample &sample, uint8_t (&body)[SimCheckSampleSize]);
void encodeLogHeader(const SimLogHeader &header, uint8_t (&body)[SimLogHeaderSize]);

// Battery voltage as the u16 of a packet (counts of 0.00352 V), clamped to the field.
uint16_t batteryCounts(double volts);
// Counts of a signed 16-bit reading for a physical value and the value of one count, clamped.
int16_t scaledCounts(double value, double perCount);

// BCD words of the log header: 0x00YYMMDD (year modulo 100) and 0x00HHMMSS.
uint32_t bcdDateWord(int year, int month, int day);
uint32_t bcdTimeWord(int hour, int minute, int second);

// Appends "{", the body with every marker byte sent as "|" + (byte ^ 0x20), and "}".
void appendFramed(QByteArray &out, QByteArrayView body);
QByteArray framed(QByteArrayView body);
