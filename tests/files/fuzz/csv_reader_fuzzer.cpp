// libFuzzer target: arbitrary bytes as a measurement file, read, written and read again.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/files/csv/csv_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static CsvRoundTrip roundTrip;
  const char *broken =
      roundTrip.check(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
  if (broken != nullptr) {
    std::fprintf(stderr, "%s\n", broken);
    std::abort();
  }
  return 0;
}
