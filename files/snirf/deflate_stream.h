#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Writes a zlib stream (RFC 1950 around RFC 1951 deflate) block by block into a buffer the caller
// sized with maxSize. Blocks hold literals only, under a Huffman code made for each block's bytes:
// no search for repeats, so a byte costs about a nanosecond, and bytes with a skewed spread of
// values (the high bytes of measured values) still shrink. Any zlib reader decodes the stream.
class DeflateStream {
 public:
  // Room for a stream of `blocks` blocks holding `bytes` bytes in all, whatever the bytes are.
  static size_t maxSize(size_t bytes, size_t blocks);

  explicit DeflateStream(unsigned char *out);

  // A block of these bytes (at least one), as literals if that is shorter than storing them.
  void literals(std::span<const unsigned char> bytes);
  void stored(std::span<const unsigned char> bytes);
  // Ends the stream: an empty last block and the Adler-32 checksum of every byte in the stream.
  // Returns the stream's size.
  size_t finish(uint32_t adler32);

 private:
  void put(uint32_t bits, int count);
  void align();

  unsigned char *start_;
  unsigned char *out_;
  uint64_t pending_ = 0;  // bits not yet written, lowest first
  int pendingCount_ = 0;
};
