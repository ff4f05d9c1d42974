/*
 * Packs arrays of doubles with ShuffledDeflate and undoes the result by other means: zlib inflates
 * the stream, the byte shuffle is reversed by hand, and the bytes must equal those of the values
 * in the chosen width. Beside the round trip, a size limit for each case shows that regular data
 * really shrinks and that noise hardly grows. A last test pins the packer's capacity.
 */
#include "files/snirf/shuffled_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// What a reader's HDF5 makes of a chunk: zlib's inflate, which checks the zlib header and the
// Adler-32 checksum as HDF5's deflate filter does, then the shuffle undone.
Bytes unpack(std::span<const unsigned char> packed, size_t count, size_t width) {
  // The spare byte lets a stream that inflates to one byte too many succeed, so that the length
  // check below reports it.
  Bytes shuffled(count * width + 1);
  uLongf length = shuffled.size();
  const int result = uncompress(shuffled.data(), &length, packed.data(), packed.size());
  EXPECT_EQ(result, Z_OK) << zError(result);
  EXPECT_EQ(length, count * width);
  Bytes bytes(count * width);
  // The shuffled form holds byte 0 of every value, then byte 1, and so on. With 13 values of 8
  // bytes, byte 3 of value 2 is at 3 * 13 + 2 = 41 and returns to 2 * 8 + 3 = 19.
  for (size_t i = 0; i < count; ++i)
    for (size_t b = 0; b < width; ++b) bytes[i * width + b] = shuffled[b * count + i];
  return bytes;
}

// The values' bytes as the data set holds them.
Bytes stored(const std::vector<double> &values, StoredAs storedAs) {
  Bytes bytes;
  for (const double v : values) {
    unsigned char b[sizeof(double)];
    if (storedAs == StoredAs::Float64) {
      std::memcpy(b, &v, sizeof v);
      bytes.insert(bytes.end(), b, b + sizeof v);
    } else {
      const float f = static_cast<float>(v);
      std::memcpy(b, &f, sizeof f);
      bytes.insert(bytes.end(), b, b + sizeof f);
    }
  }
  return bytes;
}

// A haemoglobin-like series: a slow drift, a pulse and a little noise, in 32-bit floats.
std::vector<double> measured(size_t count) {
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0.0, 1.0);
  std::vector<double> values(count);
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) * 0.05;
    // Rounding to float leaves the low 29 of a double's 52 mantissa bits zero, so three bytes of
    // each double compress to almost nothing when the series is packed as Float64.
    values[i] = static_cast<float>(0.05 + 0.02 * std::sin(t / 600.0) + 0.003 * std::sin(t * 7.5) +
                                   0.0005 * noise(random));
  }
  return values;
}

std::vector<double> noise(size_t count) {
  std::mt19937_64 random(11);
  std::vector<double> values(count);
  for (double &v : values) {
    // Infinities and NaN need all eleven exponent bits set; the mask clears them and leaves the
    // sign and the 52 mantissa bits random.
    const uint64_t bits = random() & ~(uint64_t{0x7ff} << 52);  // any finite double
    std::memcpy(&v, &bits, sizeof v);
  }
  return values;
}

constexpr size_t MaxValues = 32768;

TEST(ShuffledDeflate, ZlibInflatesEachChunkToTheValuesBytes) {
  std::vector<double> times(MaxValues);
  for (size_t i = 0; i < times.size(); ++i) times[i] = static_cast<double>(i) * 0.05;
  const struct {
    const char *what;
    std::vector<double> values;
    StoredAs storedAs;
    double atMost;  // the packed size as a share of the values' bytes
  } cases[] = {
      {"a full chunk of times", times, StoredAs::Float64, 0.5},
      {"a measured series as floats", measured(MaxValues), StoredAs::Float32, 0.8},
      {"a measured series as doubles", measured(MaxValues), StoredAs::Float64, 0.5},
      {"noise, which only storing keeps", noise(MaxValues), StoredAs::Float64, 1.01},
      {"one value", {42.0}, StoredAs::Float64, 8.0},
      {"a count that is no multiple of eight", measured(13), StoredAs::Float64, 3.0},
      {"NaN where a channel has no sample", std::vector<double>(1000, std::nan("")), StoredAs::Float32, 0.1},
  };
  // One packer serves all cases, so remains of a full chunk would show in the shorter ones after
  // it.
  ShuffledDeflate packer(MaxValues);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes expected = stored(c.values, c.storedAs);
    const std::span<const unsigned char> packed = packer.pack(c.values, c.storedAs);
    // An empty span means refusal, so the case must stop before unpacking.
    ASSERT_FALSE(packed.empty());
    EXPECT_EQ(unpack(packed, c.values.size(), c.storedAs == StoredAs::Float64 ? 8 : 4), expected);
    EXPECT_LE(static_cast<double>(packed.size()), c.atMost * static_cast<double>(expected.size()));
  }
}

TEST(ShuffledDeflate, ChunkLargerThanItsRoomIsRefused) {
  ShuffledDeflate packer(16);
  EXPECT_FALSE(packer.pack(std::vector<double>(16, 1.0), StoredAs::Float64).empty());
  EXPECT_TRUE(packer.pack(std::vector<double>(17, 1.0), StoredAs::Float64).empty());
}

}  // namespace
