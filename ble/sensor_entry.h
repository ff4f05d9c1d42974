#pragma once

#include <QString>
#include <cstdint>
#include <limits>

// Number of sensors the device table holds.
inline constexpr int DeviceTableSize = 10;
// Key of a free entry, and of a sensor whose serial text is not a number.
inline constexpr int32_t FreeKey = std::numeric_limits<int32_t>::max();

// One sensor as decoded from its advertisements.
struct SensorEntry {
  bool seen = false;            // seen during the current scan
  bool hasStatusBlock = false;  // holds values from a status block
  bool hidden = false;          // hidden by the operator in the monitoring grid
  QString id;                   // full local name, prefix included; empty in a free entry
  int32_t key = FreeKey;
  bool measuring = false;
  int32_t rate = 0;  // sampling-rate index as broadcast, 0..7
  float vbat = 0;    // volts
  int32_t count = 0;
  int32_t sto2 = 0;  // the StO2 byte, 0..255
  int32_t tohb = 0;  // the TOHb byte, hundredths of mM

  bool occupied() const { return !id.isEmpty(); }
};
