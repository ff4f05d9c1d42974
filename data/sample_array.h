#pragma once

#include <cstddef>

#include "data/sample.h"

// The records of one channel: room for SampleSlots samples reserved once from the system as
// zero pages, so resident memory grows with the record instead of with the capacity. An unwritten
// slot reads as a default Sample (all its fields are zero).
class SampleArray {
 public:
  SampleArray();
  ~SampleArray();
  SampleArray(const SampleArray &) = delete;
  SampleArray &operator=(const SampleArray &) = delete;

  Sample &operator[](int i) { return records[i]; }
  const Sample &operator[](int i) const { return records[i]; }
  Sample *get() { return records; }
  const Sample *get() const { return records; }

 private:
  Sample *records;
};
