#pragma once

#include <cstdint>
#include <span>

// A canonical prefix code as deflate uses it (RFC 1951, 3.2.2), made from how often each symbol
// occurs so that the coded length is least, with no code longer than a limit.
class HuffmanCode {
 public:
  static constexpr int MaxSymbols = 288;

  // Symbols that never occur get no code. One symbol alone gets a code of one bit, which leaves the
  // code incomplete: deflate accepts that for literals but not for code lengths.
  void build(std::span<const uint32_t> frequencies, int maxBits);

  int length(int symbol) const { return lengths_[symbol]; }
  // The code with its bits reversed, as deflate writes codes lowest bit first.
  uint32_t bits(int symbol) const { return codes_[symbol]; }
  // The length of the coded symbols in bits.
  uint64_t cost(std::span<const uint32_t> frequencies) const;

 private:
  uint8_t lengths_[MaxSymbols] = {};
  uint16_t codes_[MaxSymbols] = {};
};
