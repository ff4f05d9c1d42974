/*
 * Builds the advertisement of a simulated sensor. The small conversion functions clamp physical
 * values to the widths of the status block's fields, the encoder packs the block, and the
 * advertisement carries it as a last, optional section after the flags and the name.
 */
#include "sim/advertisement.h"

#include <cmath>

#include "data/recording.h"

QByteArray encodeStatusBlock(const SimStatusBlock &block) {
  // Bit 15 is measuring, bits 12 to 14 the rate, bits 0 to 9 the battery. Measuring at rate 4 with
  // reading 853 (0x355) gives 0xC355, sent as 55 C3.
  const uint16_t status = static_cast<uint16_t>((block.measuring ? 0x8000 : 0) | (block.rateIndex & 7) << 12 |
                                                (block.batteryReading & 0x3FF));
  QByteArray bytes(10, '\0');
  bytes[0] = static_cast<char>(block.companyId & 0xFF);
  bytes[1] = static_cast<char>(block.companyId >> 8);
  bytes[2] = static_cast<char>(status & 0xFF);
  bytes[3] = static_cast<char>(status >> 8);
  bytes[4] = static_cast<char>(block.sto2);
  bytes[5] = static_cast<char>(block.tohb);
  for (int i = 0; i < 4; ++i) bytes[6 + i] = static_cast<char>(block.recordCount >> (8 * i));
  return bytes;
}

int batteryReading(double volts) {
  const double reading = std::round(volts / 3.6 * 1024);
  // Written as a negation so that NaN, which fails every comparison, also gives 0. The limits come
  // before the cast, which is undefined for values that do not fit.
  if (!(reading > 0)) return 0;
  return reading >= 1023 ? 1023 : static_cast<int>(reading);
}

uint8_t sto2Byte(double sto2Fraction, uint16_t status) {
  // Bit 7 can mark an error because a percentage is capped at 127 below.
  if (status & StatusError) return static_cast<uint8_t>(0x80 | (status & 0x0F));
  const double percent = std::round(sto2Fraction * 100);
  if (!(percent > 0)) return 0;
  return percent >= 127 ? 127 : static_cast<uint8_t>(percent);
}

uint8_t tohbByte(double tohbMm) {
  const double hundredths = std::round(tohbMm * 100);
  if (!(hundredths > 0)) return 0;
  return hundredths >= 255 ? 255 : static_cast<uint8_t>(hundredths);
}

ScanResponse buildAdvertisement(const QString &localName, const SimStatusBlock *block) {
  ScanResponse response;
  response.sections.append({AdTypeFlags, QByteArray(1, '\x06')});
  response.sections.append({AdTypeCompleteLocalName, localName.toUtf8()});
  if (block) response.sections.append({ScanResponse::ManufacturerSpecificData, encodeStatusBlock(*block)});
  return response;
}
