#include "files/shuffled_deflate.h"

#include <libdeflate.h>

#include <bit>
#include <cstring>
#include <new>

// The chunks are stored as little-endian doubles and HDF5 does not convert chunks written directly.
static_assert(std::endian::native == std::endian::little);

void ShuffledDeflate::FreeCompressor::operator()(libdeflate_compressor *compressor) const {
  libdeflate_free_compressor(compressor);
}

ShuffledDeflate::ShuffledDeflate(size_t chunkValues, int level)
    : values_(chunkValues),
      compressor_(libdeflate_alloc_compressor(level)),
      shuffled_(chunkValues * sizeof(double)) {
  if (!compressor_) throw std::bad_alloc();
  // A chunk that does not compress comes out a little larger than it went in.
  packed_.resize(libdeflate_zlib_compress_bound(compressor_.get(), shuffled_.size()));
}

ShuffledDeflate::~ShuffledDeflate() = default;

std::span<const unsigned char> ShuffledDeflate::pack(const double *values) {
  unsigned char bytes[sizeof(double)];
  unsigned char *out = shuffled_.data();
  for (size_t i = 0; i < values_; ++i) {
    std::memcpy(bytes, &values[i], sizeof bytes);
    for (size_t b = 0; b < sizeof bytes; ++b) out[b * values_ + i] = bytes[b];
  }
  const size_t size = libdeflate_zlib_compress(compressor_.get(), shuffled_.data(), shuffled_.size(),
                                               packed_.data(), packed_.size());
  return {packed_.data(), size};
}
