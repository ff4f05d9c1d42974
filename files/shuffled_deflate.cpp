#include "files/shuffled_deflate.h"

#include <isa-l/igzip_lib.h>

#include <bit>
#include <cstdint>
#include <cstring>

// The chunks are stored as little-endian doubles and HDF5 does not convert chunks written directly.
static_assert(std::endian::native == std::endian::little);

namespace {

constexpr size_t RawBlock = 65535, RawHeader = 5;
constexpr unsigned char ZlibHeader[] = {0x78, 0x01};  // deflate, 32 KiB window, fastest
// An empty raw block that ends the stream.
constexpr unsigned char FinalBlock[] = {0x01, 0x00, 0x00, 0xff, 0xff};
constexpr size_t Checksum = 4;

// Beyond this share of its size a compressed group saves too little to pay for compressing it.
constexpr double WorthCompressing = 0.85;
// A group stored for being incompressible is tried again after this many chunks.
constexpr int StoreBeforeRetrying = 8;

size_t storedSize(size_t bytes) {
  return bytes + (bytes / RawBlock + 1) * RawHeader;
}

}  // namespace

ShuffledDeflate::ShuffledDeflate(size_t maxChunkValues)
    : levelBuffer_(ISAL_DEF_LVL1_DEFAULT),
      shuffled_(maxChunkValues * sizeof(double)),
      // ISA-L's flushed output is at most the group stored plus one block header of its own.
      packed_(sizeof ZlibHeader + sizeof(double) * (storedSize(maxChunkValues) + ISAL_DEF_MAX_HDR_SIZE) +
              sizeof FinalBlock + Checksum) {}

std::span<const unsigned char> ShuffledDeflate::pack(std::span<const double> chunk, History &history) {
  if (chunk.size_bytes() > shuffled_.size()) return {};
  values_ = chunk.size();
  shuffle(chunk);
  std::memcpy(packed_.data(), ZlibHeader, sizeof ZlibHeader);
  used_ = sizeof ZlibHeader;
  for (size_t b = 0; b < sizeof(double); ++b) {
    const unsigned char *group = shuffled_.data() + b * values_;
    if (history[b] > 0) {
      --history[b];
      store(group);
      continue;
    }
    const size_t before = used_;
    if (!compress(group)) return {};
    if (static_cast<double>(used_ - before) > WorthCompressing * static_cast<double>(values_))
      history[b] = StoreBeforeRetrying;
  }
  std::memcpy(packed_.data() + used_, FinalBlock, sizeof FinalBlock);
  used_ += sizeof FinalBlock;
  const uint32_t adler = isal_adler32(1, shuffled_.data(), chunk.size_bytes());
  for (int shift = 24; shift >= 0; shift -= 8) packed_[used_++] = static_cast<unsigned char>(adler >> shift);
  return {packed_.data(), used_};
}

// Swaps the bits of `high` selected by `mask << shift` with the bits of `low` selected by `mask`.
static void swapBits(uint64_t &high, uint64_t &low, int shift, uint64_t mask) {
  const uint64_t t = ((high >> shift) ^ low) & mask;
  low ^= t;
  high ^= t << shift;
}

void ShuffledDeflate::shuffle(std::span<const double> chunk) {
  const double *values = chunk.data();
  unsigned char *out = shuffled_.data();
  size_t i = 0;
  // Eight values at a time as an 8 × 8 byte matrix, transposed in three rounds of swaps so that each
  // row holds one byte position of the eight values.
  for (; i + 8 <= values_; i += 8) {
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
    for (size_t b = 0; b < 8; ++b) std::memcpy(out + b * values_ + i, &v[b], sizeof v[b]);
  }
  unsigned char bytes[sizeof(double)];
  for (; i < values_; ++i) {
    std::memcpy(bytes, &values[i], sizeof bytes);
    for (size_t b = 0; b < sizeof bytes; ++b) out[b * values_ + i] = bytes[b];
  }
}

// Appends the group as deflate blocks that end on a byte boundary and leave the stream open.
bool ShuffledDeflate::compress(const unsigned char *group) {
  isal_zstream stream;
  isal_deflate_stateless_init(&stream);
  stream.level = 1;
  stream.level_buf = levelBuffer_.data();
  stream.level_buf_size = static_cast<uint32_t>(levelBuffer_.size());
  stream.end_of_stream = 0;
  stream.flush = FULL_FLUSH;
  stream.next_in = const_cast<unsigned char *>(group);  // ISA-L's input is not const but is only read
  stream.avail_in = static_cast<uint32_t>(values_);
  stream.next_out = packed_.data() + used_;
  stream.avail_out = static_cast<uint32_t>(packed_.size() - used_);
  if (isal_deflate_stateless(&stream) != COMP_OK) return false;
  used_ += stream.total_out;
  return true;
}

// Appends the group as raw blocks, none of them the last.
void ShuffledDeflate::store(const unsigned char *group) {
  for (size_t done = 0; done < values_;) {
    const size_t length = std::min(RawBlock, values_ - done);
    unsigned char *header = packed_.data() + used_;
    header[0] = 0x00;
    header[1] = static_cast<unsigned char>(length);
    header[2] = static_cast<unsigned char>(length >> 8);
    header[3] = static_cast<unsigned char>(~length);
    header[4] = static_cast<unsigned char>(~length >> 8);
    std::memcpy(header + RawHeader, group + done, length);
    used_ += RawHeader + length;
    done += length;
  }
}
