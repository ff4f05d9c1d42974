#pragma once

#include <QByteArrayView>
#include <cstdint>

// The status a sensor broadcasts in the manufacturer-specific section of its advertisement:
// company identifier (2 bytes, not examined), status word (little-endian), StO2 byte, TOHb byte
// and a 32-bit little-endian record count.
struct StatusBlock {
  static constexpr int Size = 10;

  uint16_t word = 0;       // the status word as broadcast
  bool measuring = false;  // status word bit 15
  int32_t rate = 0;        // bits 14..12
  float vbat = 0;          // bits 9..0 / 1024 * 3.6 V, kept in single precision
  int32_t sto2 = 0;
  int32_t tohb = 0;
  int32_t count = 0;
};

// Decodes the section's bytes (company identifier first); false when it is shorter than a block.
bool decodeStatusBlock(QByteArrayView section, StatusBlock &block);
