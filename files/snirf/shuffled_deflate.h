#pragma once

#include <cstddef>
#include <span>
#include <vector>

// How a chunk's values are stored; a double stored as a 32-bit float must be one exactly.
enum class StoredAs { Float64, Float32 };

// Packs chunks of values, as 64-bit or 32-bit floats, exactly as HDF5's shuffle and deflate filters
// store them: the values' bytes regrouped by position (every first byte, then every second byte, …),
// then as one zlib stream (deflate with the zlib header and Adler-32 checksum, which HDF5's deflate
// filter reads). A chunk packed here is handed to HDF5 as it is, and readers decode it through the
// data set's declared filters as usual.
//
// The deflate is ISA-L's igzip at level 1, several times faster than the zlib inside HDF5
// for files about the size its fastest level makes.
class ShuffledDeflate {
 public:
  // For chunks of up to `maxChunkValues` values.
  explicit ShuffledDeflate(size_t maxChunkValues);

  // The packed form of a chunk, valid until the next call; empty if the chunk is too large.
  std::span<const unsigned char> pack(std::span<const double> chunk, StoredAs storedAs);

 private:
  void shuffle(std::span<const double> chunk);
  void shuffleAsFloats(std::span<const double> chunk);

  std::vector<unsigned char> shuffled_;
  std::vector<unsigned char> packed_;
  std::vector<unsigned char> levelBuffer_;  // igzip's working memory for its level
};
