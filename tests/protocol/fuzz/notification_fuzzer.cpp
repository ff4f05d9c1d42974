// libFuzzer target: arbitrary notifications through reassembly, decoding and acceptance.

#include <cstdint>
#include <cstdlib>

#include "protocol/notification_fuzz_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static NotificationFuzzDriver driver;
  driver.run(data, size);
  if (driver.check()) std::abort();
  return 0;
}
