#pragma once

#include <algorithm>

#include "data/recording.h"

// Writes a recording's records, counts and event lists directly, for tests that need a record
// that no measurement would produce as quickly (a full channel, events at chosen places).
struct RecordingAccess {
  static SAMPLE_DATA_TYPE &record(Recording &r, int ch, int index) { return r.Samples[ch][index]; }
  // Stores s as record `index` of channel ch, growing the counts as an append would.
  static void put(Recording &r, int ch, int index, const SAMPLE_DATA_TYPE &s) {
    r.Samples[ch][index] = s;
    r.DataCount[ch] = std::max(r.DataCount[ch], index + 1);
    r.DataLength = std::max(r.DataLength, index + 1);
  }
  static void setCount(Recording &r, int ch, int count) { r.DataCount[ch] = count; }
  static void setLength(Recording &r, int length) { r.DataLength = length; }
  static void setMemoryFull(Recording &r, int ch, bool full) { r.MemoryFull[ch] = full; }
  static int *eventList(Recording &r, int list) { return r.EventList[list]; }
};
