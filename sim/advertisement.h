#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "ble/ble_platform.h"

// What a sensor broadcasts in the manufacturer-specific section of its advertisement.
struct SimStatusBlock {
  // 0xFFFF is the identifier set aside for tests; nothing reads it.
  uint16_t companyId = 0xFFFF;
  bool measuring = false;
  int rateIndex = 0;       // 0..7
  int batteryReading = 0;  // 0..1023, volts / 3.6 * 1024
  uint8_t sto2 = 0;        // percent, or bit 7 with the NG bits 0..3 on a measurement error
  uint8_t tohb = 0;        // hundredths of mM
  uint32_t recordCount = 0;
};

inline constexpr uint8_t AdTypeFlags = 0x01;
inline constexpr uint8_t AdTypeCompleteLocalName = 0x09;

// The 10-byte manufacturer-specific section, company identifier first, little-endian fields.
QByteArray encodeStatusBlock(const SimStatusBlock &block);
// The battery reading for a voltage, clamped to 10 bits.
int batteryReading(double volts);
// The StO2 byte: percent 0..127, or, when the sample status has the measurement-error bit, bit 7
// with the status's NG bits.
uint8_t sto2Byte(double sto2Fraction, uint16_t status);
// The TOHb byte, hundredths of mM clamped to 255.
uint8_t tohbByte(double tohbMm);

// A full advertisement: flags, the complete local name and, when given, the status block.
ScanResponse buildAdvertisement(const QString &localName, const SimStatusBlock *block);
