/*
 * Computes the checksum one byte at a time through a 256-entry table built at compile time.
 */
#include "files/journal/crc32.h"

#include <array>

namespace {

constexpr std::array<uint32_t, 256> makeTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> Table = makeTable();

}  // namespace

uint32_t crc32(const void *data, size_t size, uint32_t crc) {
  const auto *bytes = static_cast<const uint8_t *>(data);
  // Undoes the closing inversion of an earlier result, so chained calls equal one call over the
  // joined bytes.
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = Table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}
