#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

// Packs chunks of 64-bit floats exactly as HDF5's shuffle and deflate filters store them: the values'
// bytes regrouped by position (every first byte, then every second byte, …), then as one zlib
// stream. A chunk packed here is handed to HDF5 as it is, and readers decode it through the data
// set's declared filters as usual.
//
// Each group of bytes is compressed on its own with ISA-L (several times faster than the zlib inside
// HDF5), so each gets its own code. A group that hardly compresses, as the low bytes of a measured
// value do, is stored as it is for the next chunks of the data set, and tried again now and then.
// One packer serves any number of data sets, each with its History.
class ShuffledDeflate {
 public:
  // What the packer learnt from a data set's earlier chunks: per byte position, for how many more
  // chunks that group is stored without trying to compress it.
  using History = std::array<int, sizeof(double)>;

  // For chunks of up to `maxChunkValues` values.
  explicit ShuffledDeflate(size_t maxChunkValues);

  // The packed form of a chunk, valid until the next call; empty if ISA-L fails, which the output
  // buffer's size (room for every group stored) rules out.
  std::span<const unsigned char> pack(std::span<const double> chunk, History &history);

 private:
  void shuffle(std::span<const double> chunk);
  bool compress(const unsigned char *group);
  void store(const unsigned char *group);

  size_t values_ = 0;                       // of the chunk being packed
  std::vector<unsigned char> levelBuffer_;  // ISA-L's hash tables and tokens
  std::vector<unsigned char> shuffled_;
  std::vector<unsigned char> packed_;
  size_t used_ = 0;
};
