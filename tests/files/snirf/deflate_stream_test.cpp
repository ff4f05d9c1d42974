#include "files/snirf/deflate_stream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "files/snirf/huffman_code.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Writes each part as a block of literals (or stored, where shorter), or as a stored block when
// `storeAll` is set, and returns the stream.
Bytes deflate(const std::vector<Bytes> &parts, bool storeAll = false) {
  size_t total = 0;
  for (const Bytes &part : parts) total += part.size();
  Bytes out(DeflateStream::maxSize(total, parts.size()));
  DeflateStream stream(out.data());
  uLong adler = adler32(0, nullptr, 0);
  for (const Bytes &part : parts) {
    if (storeAll)
      stream.stored(part);
    else
      stream.literals(part);
    adler = adler32(adler, part.data(), static_cast<uInt>(part.size()));
  }
  out.resize(stream.finish(static_cast<uint32_t>(adler)));
  return out;
}

// zlib's inflate, which also checks the header and the checksum.
Bytes inflate(const Bytes &stream, size_t size) {
  Bytes out(size + 1);
  uLongf length = out.size();
  const int result = uncompress(out.data(), &length, stream.data(), stream.size());
  EXPECT_EQ(result, Z_OK) << zError(result);
  out.resize(length);
  return out;
}

Bytes join(const std::vector<Bytes> &parts) {
  Bytes all;
  for (const Bytes &part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

Bytes randomBytes(size_t n, int values, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> pick(0, values - 1);
  Bytes bytes(n);
  for (unsigned char &b : bytes) b = static_cast<unsigned char>(pick(random));
  return bytes;
}

// Every byte value, the low ones far more often: a literal block with a full 257-length header.
Bytes skewedOverAllValues() {
  Bytes bytes;
  for (int v = 0; v < 256; ++v)
    bytes.insert(bytes.end(), static_cast<size_t>(1 + 4000 / (1 + v)), static_cast<unsigned char>(v));
  std::shuffle(bytes.begin(), bytes.end(), std::mt19937(11));
  return bytes;
}

// Symbol i occurs about as often as the i-th Fibonacci number: an optimal code for that is deeper
// than deflate's fifteen bits, so the code must be cut to the limit.
Bytes fibonacciBytes() {
  Bytes bytes;
  for (uint32_t a = 1, b = 1, symbol = 0; symbol < 24; ++symbol, b = a + b, a = b - a)
    bytes.insert(bytes.end(), a, static_cast<unsigned char>(symbol * 10));
  std::shuffle(bytes.begin(), bytes.end(), std::mt19937(7));
  return bytes;
}

struct StreamCase {
  const char *name;
  std::vector<Bytes> parts;
  size_t atMost;  // the stream's size must not exceed this
};

TEST(DeflateStream, ZlibInflatesWhatItWrites) {
  const Bytes text(
      reinterpret_cast<const unsigned char *>("the sensor sends a sample every fifty milliseconds; "),
      reinterpret_cast<const unsigned char *>("the sensor sends a sample every fifty milliseconds; ") + 51);
  Bytes manyTexts;
  for (int i = 0; i < 600; ++i) manyTexts.insert(manyTexts.end(), text.begin(), text.end());
  const std::vector<StreamCase> cases = {
      {"one byte", {Bytes{42}}, 64},
      {"one value repeated: a bit a byte", {Bytes(32768, 0)}, 32768 / 8 + 64},
      // One of them takes the one-bit code; the other shares two-bit codes with the end of the block.
      {"two values", {randomBytes(32768, 2, 1)}, 32768 * 3 / 16 + 64},
      {"uniform noise is stored", {randomBytes(32768, 256, 2)}, 32768 + 64},
      {"noise longer than one stored block", {randomBytes(70000, 256, 3)}, 70000 + 64},
      {"a code cut to fifteen bits", {fibonacciBytes()}, fibonacciBytes().size()},
      {"every byte value, skewed", {skewedOverAllValues()}, skewedOverAllValues().size() * 7 / 8},
      {"text", {manyTexts}, manyTexts.size() * 6 / 10},
      {"blocks of each kind in one stream",
       {Bytes(1000, 7), randomBytes(5000, 256, 4), fibonacciBytes(), Bytes{1, 2, 3}},
       1000 + 5000 + fibonacciBytes().size()},
  };
  for (const StreamCase &c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes stream = deflate(c.parts);
    EXPECT_EQ(inflate(stream, join(c.parts).size()), join(c.parts));
    EXPECT_LE(stream.size(), c.atMost);
  }
}

// Streams of one to three blocks of random sizes and spreads of byte values, some of them odd in
// length: every one inflates to its bytes and stays within maxSize.
TEST(DeflateStream, RandomStreamsInflateToTheirBytes) {
  std::mt19937 random(2026);
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<Bytes> parts(1 + random() % 3);
    for (Bytes &part : parts) {
      const size_t size = 1 + random() % 40000;
      const int values = 1 + static_cast<int>(random() % 256);
      std::geometric_distribution<int> skewed(1.0 / (1 + random() % 64));
      part.resize(size);
      for (unsigned char &b : part) b = static_cast<unsigned char>(skewed(random) % values);
    }
    const Bytes stream = deflate(parts);
    ASSERT_EQ(inflate(stream, join(parts).size()), join(parts)) << "trial " << trial;
    ASSERT_LE(stream.size(), DeflateStream::maxSize(join(parts).size(), parts.size())) << "trial " << trial;
  }
}

TEST(DeflateStream, StoredBlocksAndTheirSizeBound) {
  const std::vector<Bytes> parts = {randomBytes(65535, 256, 5), randomBytes(65536, 256, 6), Bytes(1, 9)};
  const Bytes stream = deflate(parts, true);
  EXPECT_EQ(inflate(stream, join(parts).size()), join(parts));
  EXPECT_LE(stream.size(), DeflateStream::maxSize(join(parts).size(), parts.size()));
}

// The code deflate needs: complete (its lengths fill the code space exactly), within the limit, and
// as short as Huffman's where the limit does not bind.
TEST(HuffmanCode, CompleteWithinItsLimitAndOptimal) {
  struct Case {
    const char *name;
    std::vector<uint32_t> frequencies;
    int maxBits;
    std::vector<int> lengths;  // expected, where the code is known
  };
  std::vector<uint32_t> fibonacci;
  for (uint32_t a = 1, b = 1; fibonacci.size() < 30; b = a + b, a = b - a) fibonacci.push_back(a);
  const std::vector<Case> cases = {
      {"textbook", {1, 1, 2, 4}, 15, {3, 3, 2, 1}},
      {"equal weights", {5, 5, 5, 5}, 15, {2, 2, 2, 2}},
      {"unused symbols get no code", {0, 3, 0, 1}, 15, {0, 1, 0, 1}},
      {"fibonacci, cut to fifteen bits", fibonacci, 15, {}},
      {"fibonacci, cut to seven bits", {fibonacci.begin(), fibonacci.begin() + 19}, 7, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    HuffmanCode code;
    code.build(c.frequencies, c.maxBits);
    double space = 0;
    for (size_t s = 0; s < c.frequencies.size(); ++s) {
      EXPECT_LE(code.length(static_cast<int>(s)), c.maxBits);
      if (code.length(static_cast<int>(s)) > 0) space += std::ldexp(1.0, -code.length(static_cast<int>(s)));
      if (!c.lengths.empty()) {
        EXPECT_EQ(code.length(static_cast<int>(s)), c.lengths[s]) << "symbol " << s;
      }
    }
    EXPECT_DOUBLE_EQ(space, 1.0);
  }
}

}  // namespace
