// libFuzzer target: arbitrary bytes loaded as a recording journal.

#include <cstdint>
#include <cstdlib>

#include "tests/files/journal/journal_fuzz_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static JournalFuzzDriver driver;
  driver.run(data, size);
  if (driver.check()) std::abort();
  return 0;
}
