/*
 * Checks the length first, then reads fixed offsets, so a short section leaves `block` untouched.
 */
#include "ble/status_block.h"

#include <QtEndian>

bool decodeStatusBlock(QByteArrayView section, StatusBlock &block) {
  if (section.size() < StatusBlock::Size) return false;
  const auto *bytes = reinterpret_cast<const uchar *>(section.data());
  const uint16_t word = qFromLittleEndian<uint16_t>(bytes + 2);
  block.word = word;
  block.measuring = (word & 0x8000) != 0;
  block.rate = (word >> 12) & 0x7;
  // For example, word 0x9200 gives measuring, rate 1 and 512 / 1024 * 3.6 = 1.8 V.
  block.vbat = static_cast<float>((word & 0x3FF) / 1024.0 * 3.6);
  block.sto2 = bytes[4];
  block.tohb = bytes[5];
  block.count = qFromLittleEndian<qint32>(bytes + 6);
  return true;
}
