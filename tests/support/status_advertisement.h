/*
 * Builds scan responses byte by byte, so that tests can feed a sensor's advertisement to the code
 * that reads it, or one that lacks the manufacturer section.
 */
#pragma once

#include <QByteArray>
#include <cstdint>

#include "ble/ble_platform.h"

// A sensor's manufacturer-specific section: company identifier, status word, StO2, TOHb, count.
inline QByteArray statusSection(uint16_t statusWord, uint8_t sto2 = 0, uint8_t tohb = 0, uint32_t count = 0) {
  QByteArray bytes(10, '\0');
  bytes[0] = char(0x59);
  bytes[1] = char(0x00);
  // Low byte first: 0x1234 is stored as 34 12.
  bytes[2] = char(statusWord & 0xFF);
  bytes[3] = char(statusWord >> 8);
  bytes[4] = char(sto2);
  bytes[5] = char(tohb);
  // Also low byte first, in bytes 6 to 9: 0x01020304 becomes 04 03 02 01.
  for (int i = 0; i < 4; ++i) bytes[6 + i] = char((count >> (8 * i)) & 0xFF);
  return bytes;
}

// The name section goes first, so the manufacturer data is at index 1 and a reader has to look for
// it by type.
inline ScanResponse withSection(const QByteArray &section) {
  ScanResponse response;
  response.sections.append({uint8_t(0x09), QByteArray("name")});
  response.sections.append({ScanResponse::ManufacturerSpecificData, section});
  return response;
}

inline ScanResponse withStatus(uint16_t statusWord, uint8_t sto2 = 0, uint8_t tohb = 0, uint32_t count = 0) {
  return withSection(statusSection(statusWord, sto2, tohb, count));
}

inline ScanResponse withoutSection() {
  ScanResponse response;
  response.sections.append({uint8_t(0x09), QByteArray("name")});
  return response;
}
