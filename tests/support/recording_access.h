#pragma once

#include <algorithm>

#include "data/recording.h"

// Writes a recording's records, counts and event lists directly, for tests that need a record
// that no measurement would produce as quickly (a full channel, events at chosen places).
struct RecordingAccess {
  static Sample &record(Recording &r, int ch, int index) { return r.records_[ch][index]; }
  // Stores s as record `index` of channel ch, growing the counts as an append would.
  static void put(Recording &r, int ch, int index, const Sample &s) {
    r.records_[ch][index] = s;
    r.counts_[ch] = std::max(r.counts_[ch], index + 1);
    r.length_ = std::max(r.length_, index + 1);
  }
  static void setCount(Recording &r, int ch, int count) { r.counts_[ch] = count; }
  static void setLength(Recording &r, int length) { r.length_ = length; }
  static void setMemoryFull(Recording &r, int ch, bool full) { r.memoryFull_[ch] = full; }
  static int *eventList(Recording &r, int list) { return r.eventLists_[list].data(); }
};
