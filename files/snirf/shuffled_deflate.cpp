#include "files/snirf/shuffled_deflate.h"

#include <isa-l/igzip_lib.h>

#include <bit>
#include <cstdint>
#include <cstring>

// The chunks are stored as little-endian values and HDF5 does not convert chunks written directly.
static_assert(std::endian::native == std::endian::little);

namespace {

// igzip's level 1: matches found through a small hash table and a Huffman code made for each block.
// Level 0 codes with a fixed table: no faster on measured records, and the files a quarter larger.
constexpr uint32_t Level = 1;

// What a stream of `bytes` bytes may take at most: igzip falls back to stored blocks, each of at
// most 65535 bytes behind a 5-byte header, within the zlib header and checksum.
size_t packedMax(size_t bytes) {
  return bytes + (bytes / 65535 + 1) * 5 + ISAL_DEF_MAX_HDR_SIZE + 16;
}

}  // namespace

ShuffledDeflate::ShuffledDeflate(size_t maxChunkValues)
    : shuffled_(maxChunkValues * sizeof(double)),
      packed_(packedMax(shuffled_.size())),
      levelBuffer_(ISAL_DEF_LVL1_DEFAULT) {}

std::span<const unsigned char> ShuffledDeflate::pack(std::span<const double> chunk, StoredAs storedAs) {
  if (chunk.size_bytes() > shuffled_.size()) return {};
  const size_t width = storedAs == StoredAs::Float64 ? sizeof(double) : sizeof(float);
  if (storedAs == StoredAs::Float64)
    shuffle(chunk);
  else
    shuffleAsFloats(chunk);

  isal_zstream stream;
  isal_deflate_stateless_init(&stream);
  stream.level = Level;
  stream.level_buf = levelBuffer_.data();
  stream.level_buf_size = static_cast<uint32_t>(levelBuffer_.size());
  stream.gzip_flag = IGZIP_ZLIB;
  stream.end_of_stream = 1;
  stream.flush = NO_FLUSH;
  stream.next_in = shuffled_.data();
  stream.avail_in = static_cast<uint32_t>(chunk.size() * width);
  stream.next_out = packed_.data();
  stream.avail_out = static_cast<uint32_t>(packed_.size());
  if (isal_deflate_stateless(&stream) != COMP_OK) return {};
  return {packed_.data(), stream.total_out};
}

// Swaps the bits of `high` selected by `mask << shift` with the bits of `low` selected by `mask`.
static void swapBits(uint64_t &high, uint64_t &low, int shift, uint64_t mask) {
  const uint64_t t = ((high >> shift) ^ low) & mask;
  low ^= t;
  high ^= t << shift;
}

void ShuffledDeflate::shuffle(std::span<const double> chunk) {
  const double *values = chunk.data();
  const size_t count = chunk.size();
  unsigned char *out = shuffled_.data();
  size_t i = 0;
  // Eight values at a time as an 8 × 8 byte matrix, transposed in three rounds of swaps so that each
  // row holds one byte position of the eight values.
  for (; i + 8 <= count; i += 8) {
    uint64_t v[8];
    std::memcpy(v, values + i, sizeof v);
    // Written out, so that the compiler keeps the matrix in registers.
    constexpr uint64_t Halves = 0x00000000ffffffffULL, Quarters = 0x0000ffff0000ffffULL,
                       Bytes = 0x00ff00ff00ff00ffULL;
    swapBits(v[0], v[4], 32, Halves);
    swapBits(v[1], v[5], 32, Halves);
    swapBits(v[2], v[6], 32, Halves);
    swapBits(v[3], v[7], 32, Halves);
    swapBits(v[0], v[2], 16, Quarters);
    swapBits(v[1], v[3], 16, Quarters);
    swapBits(v[4], v[6], 16, Quarters);
    swapBits(v[5], v[7], 16, Quarters);
    swapBits(v[0], v[1], 8, Bytes);
    swapBits(v[2], v[3], 8, Bytes);
    swapBits(v[4], v[5], 8, Bytes);
    swapBits(v[6], v[7], 8, Bytes);
    for (size_t b = 0; b < 8; ++b) std::memcpy(out + b * count + i, &v[b], sizeof v[b]);
  }
  unsigned char bytes[sizeof(double)];
  for (; i < count; ++i) {
    std::memcpy(bytes, &values[i], sizeof bytes);
    for (size_t b = 0; b < sizeof bytes; ++b) out[b * count + i] = bytes[b];
  }
}

void ShuffledDeflate::shuffleAsFloats(std::span<const double> chunk) {
  static_assert(sizeof(float) == 4);
  const size_t count = chunk.size();
  unsigned char *out = shuffled_.data();
  unsigned char bytes[sizeof(float)];
  for (size_t i = 0; i < count; ++i) {
    const float value = static_cast<float>(chunk[i]);
    std::memcpy(bytes, &value, sizeof bytes);
    for (size_t b = 0; b < sizeof bytes; ++b) out[b * count + i] = bytes[b];
  }
}
