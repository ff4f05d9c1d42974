#include "files/snirf/deflate_stream.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "files/snirf/huffman_code.h"

static_assert(std::endian::native == std::endian::little, "the bit buffer is written as it lies in memory");

namespace {

constexpr int EndOfBlock = 256;
constexpr int LiteralCodes = 257;  // the byte values and the end of block; no lengths
constexpr int CodeLengthCodes = 19;
constexpr int MaxLiteralBits = 15, MaxCodeLengthBits = 7;
// The order in which a block's header gives the code length code's lengths.
constexpr int CodeLengthOrder[CodeLengthCodes] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                  11, 4,  12, 3, 13, 2, 14, 1, 15};
constexpr size_t MaxStored = 65535;
constexpr size_t StoredHeader = 5;  // with its three bits and padding rounded up to a byte

// The code lengths of a block's literal code and its one, unused, distance code, in the header's
// shorthand: symbols 0-15 a length, 16 the previous length 3-6 times, 17 and 18 zero 3-10 and
// 11-138 times, each with its count in extra bits.
struct LengthSymbols {
  struct Entry {
    uint8_t symbol, extra;
  };
  Entry entries[LiteralCodes + 1];
  int size = 0;
  uint32_t frequencies[CodeLengthCodes] = {};

  void add(int symbol, int extra = 0) {
    entries[size++] = {static_cast<uint8_t>(symbol), static_cast<uint8_t>(extra)};
    ++frequencies[symbol];
  }

  explicit LengthSymbols(const uint8_t *lengths, int count) {
    for (int i = 0; i < count;) {
      const int value = lengths[i];
      int run = 1;
      while (i + run < count && lengths[i + run] == value) ++run;
      i += run;
      if (value == 0) {
        for (; run >= 11; run -= std::min(run, 138)) add(18, std::min(run, 138) - 11);
        if (run >= 3) add(17, run - 3), run = 0;
      } else {
        add(value), --run;
        for (; run >= 3; run -= std::min(run, 6)) add(16, std::min(run, 6) - 3);
      }
      for (; run > 0; --run) add(value);
    }
  }
};

// How often each byte value occurs, into counts[0..255]. Four counts side by side, so that a run of
// one value does not wait on its own increments.
void countBytes(std::span<const unsigned char> bytes, uint32_t *counts) {
  uint32_t lanes[4][256] = {};
  size_t i = 0;
  for (; i + 4 <= bytes.size(); i += 4) {
    ++lanes[0][bytes[i]];
    ++lanes[1][bytes[i + 1]];
    ++lanes[2][bytes[i + 2]];
    ++lanes[3][bytes[i + 3]];
  }
  for (; i < bytes.size(); ++i) ++lanes[0][bytes[i]];
  for (int v = 0; v < 256; ++v) counts[v] = lanes[0][v] + lanes[1][v] + lanes[2][v] + lanes[3][v];
}

constexpr int ExtraBits(int symbol) {
  return symbol == 16 ? 2 : symbol == 17 ? 3 : symbol == 18 ? 7 : 0;
}

}  // namespace

size_t DeflateStream::maxSize(size_t bytes, size_t blocks) {
  constexpr size_t ZlibHeader = 2, LastBlock = StoredHeader, Checksum = 4;
  // The literals are written eight bytes at a time, of which up to seven are written again after.
  constexpr size_t Overrun = 7;
  return ZlibHeader + bytes + (bytes / MaxStored + blocks) * StoredHeader + LastBlock + Checksum + Overrun;
}

DeflateStream::DeflateStream(unsigned char *out) : start_(out), out_(out) {
  // Deflate with a 32 KiB window, the fastest kind; the header's check bits make it divisible by 31.
  *out_++ = 0x78;
  *out_++ = 0x01;
}

void DeflateStream::put(uint32_t bits, int count) {
  pending_ |= static_cast<uint64_t>(bits) << pendingCount_;
  pendingCount_ += count;
  while (pendingCount_ >= 8) {
    *out_++ = static_cast<unsigned char>(pending_);
    pending_ >>= 8;
    pendingCount_ -= 8;
  }
}

void DeflateStream::align() {
  if (pendingCount_ > 0) put(0, 8 - pendingCount_);
}

void DeflateStream::literals(std::span<const unsigned char> bytes) {
  uint32_t frequencies[LiteralCodes];
  countBytes(bytes, frequencies);
  frequencies[EndOfBlock] = 1;
  HuffmanCode literal;
  literal.build(frequencies, MaxLiteralBits);

  uint8_t lengths[LiteralCodes + 1] = {};  // and the distance code's length, 0
  for (int s = 0; s < LiteralCodes; ++s) lengths[s] = static_cast<uint8_t>(literal.length(s));
  const LengthSymbols header(lengths, LiteralCodes + 1);
  uint32_t lengthFrequencies[CodeLengthCodes];
  std::copy(std::begin(header.frequencies), std::end(header.frequencies), lengthFrequencies);
  // Readers refuse an incomplete code length code, which one symbol alone would make.
  if (std::count_if(std::begin(lengthFrequencies), std::end(lengthFrequencies),
                    [](uint32_t f) { return f > 0; }) == 1)
    ++lengthFrequencies[lengthFrequencies[0] == 0 ? 0 : 1];
  HuffmanCode lengthCode;
  lengthCode.build(lengthFrequencies, MaxCodeLengthBits);
  int lengthCodesSent = CodeLengthCodes;
  while (lengthCodesSent > 4 && lengthCode.length(CodeLengthOrder[lengthCodesSent - 1]) == 0)
    --lengthCodesSent;

  uint64_t headerBits = 3 + 5 + 5 + 4 + 3 * lengthCodesSent;
  for (int i = 0; i < header.size; ++i)
    headerBits += lengthCode.length(header.entries[i].symbol) + ExtraBits(header.entries[i].symbol);
  const uint64_t blockBits = headerBits + literal.cost(frequencies);
  const uint64_t storedBits = 8 * (bytes.size() + (bytes.size() + MaxStored - 1) / MaxStored * StoredHeader);
  if (blockBits >= storedBits) return stored(bytes);

  put(0, 1);  // not the last block
  put(2, 2);  // codes of its own
  put(LiteralCodes - 257, 5);
  put(0, 5);  // one distance code
  put(static_cast<uint32_t>(lengthCodesSent - 4), 4);
  for (int i = 0; i < lengthCodesSent; ++i)
    put(static_cast<uint32_t>(lengthCode.length(CodeLengthOrder[i])), 3);
  for (int i = 0; i < header.size; ++i) {
    const int symbol = header.entries[i].symbol;
    put(lengthCode.bits(symbol), lengthCode.length(symbol));
    put(header.entries[i].extra, ExtraBits(symbol));
  }

  // The bytes, two at a time: their codes joined (at most 30 bits) are added to the bits pending,
  // and the whole bytes among those are written at once (eight bytes stored, the count of whole ones
  // kept), so the only chain from one pair to the next is the count of pending bits.
  uint32_t table[256];
  for (int v = 0; v < 256; ++v) table[v] = literal.bits(v) | static_cast<uint32_t>(literal.length(v)) << 16;
  uint64_t pending = pending_;
  int count = pendingCount_;
  unsigned char *out = out_;
  const unsigned char *byte = bytes.data(), *const pairsEnd = byte + (bytes.size() & ~size_t{1});
  for (; byte != pairsEnd; byte += 2) {
    const uint32_t first = table[byte[0]], second = table[byte[1]];
    const uint64_t pair = (first & 0xffff) | static_cast<uint64_t>(second & 0xffff) << (first >> 16);
    pending |= pair << count;
    count += static_cast<int>((first >> 16) + (second >> 16));
    std::memcpy(out, &pending, sizeof pending);
    const int whole = count >> 3;
    out += whole;
    pending >>= whole * 8;
    count &= 7;
  }
  out_ = out;
  pending_ = pending;
  pendingCount_ = count;
  if (bytes.size() % 2 != 0) put(literal.bits(bytes.back()), literal.length(bytes.back()));
  put(literal.bits(EndOfBlock), literal.length(EndOfBlock));
}

void DeflateStream::stored(std::span<const unsigned char> bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const size_t length = std::min(MaxStored, bytes.size() - done);
    put(0, 1);  // not the last block
    put(0, 2);  // stored
    align();
    put(static_cast<uint32_t>(length), 16);
    put(static_cast<uint32_t>(~length & 0xffff), 16);
    std::memcpy(out_, bytes.data() + done, length);
    out_ += length;
    done += length;
  }
}

size_t DeflateStream::finish(uint32_t adler32) {
  put(1, 1);  // the last block
  put(0, 2);  // stored, and empty
  align();
  put(0, 16);
  put(0xffff, 16);
  for (int shift = 24; shift >= 0; shift -= 8) *out_++ = static_cast<unsigned char>(adler32 >> shift);
  return static_cast<size_t>(out_ - start_);
}
