#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "data/date_time.h"
#include "data/recording.h"

// The three packet bodies the sensor sends, after reassembly. Every value is big-endian. Each
// decoder checks the body's length itself and decodes nothing from a body of another length.

inline constexpr int SampleBodyLength = 29;
inline constexpr int LogHeaderLength = 29;
inline constexpr int CheckBodyLength = 7;
inline constexpr uint16_t LogHeaderMagic = 0x1234;
inline constexpr double BatteryVoltsPerCount = 0.00352;

// What the storage log header tells about the recorded data.
struct LogHeader {
  int rateIndex = 0;
  double fatThick = 0;  // mm
  uint32_t recordCount = 0;
  int accRange = 0;
  int gyroRange = 0;
  uint32_t startDate = 0;  // BCD 0x00YYMMDD
  uint32_t startTime = 0;  // BCD 0x00HHMMSS
};

// The bytes of one packet body.
using PacketBody = std::span<const uint8_t>;

namespace packet {

// A 29-byte measurement sample into `out`: every sent field and tohb; time and index are left alone.
// False, with `out` untouched, for a body of another length.
bool decodeSample(PacketBody body, double accFactor, double gyroFactor, Sample &out);
// A 29-byte storage log header; nothing when the length, kind or magic is wrong or an index lies
// outside the rate and range tables.
std::optional<LogHeader> decodeLogHeader(PacketBody body);
// A 7-byte sensor-check sample: seq, vbat, chk1, chk2 only. False, with `out` untouched, for a body
// of another length.
bool decodeCheckSample(PacketBody body, Sample &out);

// The date-time of a BCD date word 0x00YYMMDD and time word 0x00HHMMSS. Out-of-range fields are
// clamped (year > 99 → 2000, month → 1, day → 1, hour/minute/second → 0); a day that the month does
// not have becomes the month's last day.
DateTime decodeBcdDateTime(uint32_t d, uint32_t t);

}  // namespace packet
