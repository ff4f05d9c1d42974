// libFuzzer target: arbitrary bytes loaded as a recording journal.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/files/journal/journal_fuzz_driver.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t maxSize);

// libFuzzer's own changes, then in seven runs of eight the magic, the version and every block's CRC
// made right again: changed bytes never pass a CRC-32 by chance, and without this the fuzzer would
// stop at the checks instead of reaching the blocks' contents behind them. The eighth keeps its
// damage for the resynchronisation.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize, unsigned int seed) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  if (seed % 8 != 0) makeChecksPass(data, size);
  return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static JournalFuzzDriver driver;
  driver.run(data, size);
  if (const char *broken = driver.check()) {
    std::fprintf(stderr, "%s\n", broken);
    std::abort();
  }
  return 0;
}
