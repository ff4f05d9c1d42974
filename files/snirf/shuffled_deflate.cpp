#include "files/snirf/shuffled_deflate.h"

#include <zlib.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "files/snirf/deflate_stream.h"

// The chunks are stored as little-endian values and HDF5 does not convert chunks written directly.
static_assert(std::endian::native == std::endian::little);

ShuffledDeflate::ShuffledDeflate(size_t maxChunkValues)
    : shuffled_(maxChunkValues * sizeof(double)),
      packed_(DeflateStream::maxSize(shuffled_.size(), sizeof(double))) {}

std::span<const unsigned char> ShuffledDeflate::pack(std::span<const double> chunk, StoredAs storedAs) {
  if (chunk.size_bytes() > shuffled_.size()) return {};
  const size_t width = storedAs == StoredAs::Float64 ? sizeof(double) : sizeof(float);
  if (storedAs == StoredAs::Float64)
    shuffle(chunk);
  else
    shuffleAsFloats(chunk);
  const size_t groupSize = chunk.size();
  DeflateStream stream(packed_.data());
  for (size_t b = 0; b < width; ++b) stream.literals({shuffled_.data() + b * groupSize, groupSize});
  const auto checksum = static_cast<uint32_t>(
      adler32(adler32(0, nullptr, 0), shuffled_.data(), static_cast<uInt>(groupSize * width)));
  return {packed_.data(), stream.finish(checksum)};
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
