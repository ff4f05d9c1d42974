#pragma once

#include <algorithm>

#include "data/recording.h"

// Writes a recording's records, counts and event lists directly, for tests that need a record
// that no measurement would produce as quickly (a full channel, events at chosen places).
struct RecordingAccess {
  static SAMPLE_DATA_TYPE &record(Recording &r, int ch, int index) {
    return RecordingAccess::record(r, ch, index);
  }
  // Stores s as record `index` of channel ch, growing the counts as an append would.
  static void put(Recording &r, int ch, int index, const SAMPLE_DATA_TYPE &s) {
    RecordingAccess::record(r, ch, index) = s;
    RecordingAccess::setCount(r, ch, std::max(r.DataCount[ch], index + 1));
    RecordingAccess::setLength(r, std::max(r.DataLength, index + 1));
  }
  static void setCount(Recording &r, int ch, int count) { RecordingAccess::setCount(r, ch, count); }
  static void setLength(Recording &r, int length) { RecordingAccess::setLength(r, length); }
  static void setMemoryFull(Recording &r, int ch, bool full) { RecordingAccess::setMemoryFull(r, ch, full); }
  static int *eventList(Recording &r, int list) { return r.EventList[list]; }
};
