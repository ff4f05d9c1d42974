#pragma once

#include <QByteArray>
#include <memory>

#include "tests/files/csv/csv_fixtures.h"

// Reads bytes as a measurement file and, when its header passed, writes what was read and reads
// that back: the second read must succeed and equal the first at the file's precision (the same
// channels, rows and counts, and the same file written from it). Shared by the file tests and the
// libFuzzer target.
class CsvRoundTrip {
 public:
  using Side = csv_fixtures::Loaded;

  // The first rule broken, or null. `first` and `second` keep what was read for a closer look.
  const char *check(const QByteArray &bytes) {
    first->read(bytes);
    if (!first->result.replaced) return nullptr;  // nothing was read
    const QByteArray written = first->written();
    second->read(written);
    const Recording &a = first->store;
    const Recording &b = second->store;
    if (!second->result.ok()) return "the written file does not read back";
    if (a.channelCount != b.channelCount) return "channel count differs";
    if (a.length() != b.length()) return "row count differs";
    if (a.count(0) != b.count(0) || a.count(1) != b.count(1)) return "sample count differs";
    if (second->written() != written) return "the file written again differs";
    return nullptr;
  }

  std::unique_ptr<Side> first = std::make_unique<Side>();
  std::unique_ptr<Side> second = std::make_unique<Side>();
};
