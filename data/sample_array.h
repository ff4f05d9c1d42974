#pragma once

#include <cstddef>

#include "data/sample.h"

// The records of one channel: room for SampleSlots samples reserved once from the system as
// zero pages, so resident memory grows with the record instead of with the capacity. An unwritten
// slot reads as a default SAMPLE_DATA_TYPE (all its fields are zero).
class SampleArray {
 public:
  SampleArray();
  ~SampleArray();
  SampleArray(const SampleArray &) = delete;
  SampleArray &operator=(const SampleArray &) = delete;

  SAMPLE_DATA_TYPE &operator[](int i) { return records[i]; }
  const SAMPLE_DATA_TYPE &operator[](int i) const { return records[i]; }
  SAMPLE_DATA_TYPE *get() { return records; }
  const SAMPLE_DATA_TYPE *get() const { return records; }

 private:
  SAMPLE_DATA_TYPE *records;
};
