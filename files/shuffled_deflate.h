#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

struct libdeflate_compressor;

// Packs chunks of 64-bit floats exactly as HDF5's shuffle and deflate filters store them: the values'
// bytes regrouped by position (every first byte, then every second byte, …), then zlib-compressed.
// libdeflate does this several times faster than the zlib inside HDF5, and a chunk packed here is
// handed to HDF5 as it is, so readers decode it through the data set's declared filters as usual.
class ShuffledDeflate {
 public:
  ShuffledDeflate(size_t chunkValues, int level);
  ~ShuffledDeflate();
  ShuffledDeflate(const ShuffledDeflate &) = delete;
  ShuffledDeflate &operator=(const ShuffledDeflate &) = delete;

  // The packed form of `chunkValues` values, valid until the next call; empty if libdeflate fails,
  // which its stated bound on the output size rules out.
  std::span<const unsigned char> pack(const double *values);

 private:
  struct FreeCompressor {
    void operator()(libdeflate_compressor *compressor) const;
  };

  size_t values_;
  std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor_;
  std::vector<unsigned char> shuffled_;
  std::vector<unsigned char> packed_;
};
