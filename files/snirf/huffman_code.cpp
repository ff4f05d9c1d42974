#include "files/snirf/huffman_code.h"

#include <algorithm>
#include <array>

namespace {

constexpr int MaxBitsEver = 15;

// Code lengths of an optimal code for weights in increasing order, as Huffman's algorithm makes it
// with two queues: the leaves in their order, and the joined nodes, which come out in order too.
// `depth` receives each leaf's depth; n >= 2.
void optimalLengths(const uint32_t *weights, int n, int *depth) {
  std::array<uint64_t, 2 * HuffmanCode::MaxSymbols> weight{};
  std::array<int, 2 * HuffmanCode::MaxSymbols> parent{};
  std::copy(weights, weights + n, weight.begin());
  int leaf = 0, joined = n;
  auto lightest = [&](int made) {
    return leaf < n && (joined >= made || weight[leaf] <= weight[joined]) ? leaf++ : joined++;
  };
  for (int made = n; made < 2 * n - 1; ++made) {
    const int a = lightest(made), b = lightest(made);
    weight[made] = weight[a] + weight[b];
    parent[a] = parent[b] = made;
  }
  // Every node's parent comes after it, so depths follow from the root down.
  std::array<int, 2 * HuffmanCode::MaxSymbols> nodeDepth{};
  for (int node = 2 * n - 3; node >= 0; --node) nodeDepth[node] = nodeDepth[parent[node]] + 1;
  std::copy(nodeDepth.begin(), nodeDepth.begin() + n, depth);
}

}  // namespace

void HuffmanCode::build(std::span<const uint32_t> frequencies, int maxBits) {
  const int symbols = static_cast<int>(std::min<size_t>(frequencies.size(), MaxSymbols));
  std::fill(std::begin(lengths_), std::end(lengths_), uint8_t{0});
  std::fill(std::begin(codes_), std::end(codes_), uint16_t{0});

  // The symbols that occur, least frequent first.
  std::array<int, MaxSymbols> order{};
  int n = 0;
  for (int s = 0; s < symbols; ++s)
    if (frequencies[s] != 0) order[n++] = s;
  if (n == 0) return;
  std::stable_sort(order.begin(), order.begin() + n,
                   [&](int a, int b) { return frequencies[a] < frequencies[b]; });

  // How many codes of each length: optimal, then cut to the limit.
  std::array<int, MaxBitsEver + 1> perLength{};
  if (n == 1) {
    perLength[1] = 1;
  } else {
    std::array<uint32_t, MaxSymbols> weights{};
    std::array<int, MaxSymbols> depth{};
    for (int i = 0; i < n; ++i) weights[i] = frequencies[order[i]];
    optimalLengths(weights.data(), n, depth.data());
    for (int i = 0; i < n; ++i) ++perLength[std::min(depth[i], maxBits)];
    // Cutting long codes over-fills the code space (its lengths' sum of 2^-length exceeds 1). Each
    // step moves a leaf from the deepest level above the limit one level down, where it and a leaf
    // from the limit become two leaves in its place: the space used falls by one unit of the limit.
    uint64_t used = 0;
    for (int bits = 1; bits <= maxBits; ++bits)
      used += static_cast<uint64_t>(perLength[bits]) << (maxBits - bits);
    for (; used > (uint64_t{1} << maxBits); --used) {
      int bits = maxBits - 1;
      while (perLength[bits] == 0) --bits;
      --perLength[bits];
      perLength[bits + 1] += 2;
      --perLength[maxBits];
    }
  }

  // The most frequent symbols take the shortest codes.
  int next = n - 1;
  for (int bits = 1; bits <= maxBits; ++bits)
    for (int k = 0; k < perLength[bits]; ++k) lengths_[order[next--]] = static_cast<uint8_t>(bits);

  // Canonical codes: by length, then by symbol.
  std::array<uint32_t, MaxBitsEver + 2> nextCode{};
  for (int bits = 1, code = 0; bits <= maxBits; ++bits) {
    code = (code + perLength[bits - 1]) << 1;
    nextCode[bits] = static_cast<uint32_t>(code);
  }
  for (int s = 0; s < symbols; ++s) {
    const int bits = lengths_[s];
    if (bits == 0) continue;
    uint32_t code = nextCode[bits]++, reversed = 0;
    for (int b = 0; b < bits; ++b, code >>= 1) reversed = (reversed << 1) | (code & 1);
    codes_[s] = static_cast<uint16_t>(reversed);
  }
}

uint64_t HuffmanCode::cost(std::span<const uint32_t> frequencies) const {
  uint64_t bits = 0;
  for (size_t s = 0; s < frequencies.size() && s < MaxSymbols; ++s)
    bits += static_cast<uint64_t>(frequencies[s]) * lengths_[s];
  return bits;
}
