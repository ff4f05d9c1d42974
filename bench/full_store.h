/*
 * Overwrites both channels of a Recording, its header times, its event lists and the matching
 * settings with generated values, writing samples in place through RecordingAccess and setting the
 * counts and length afterwards.
 */
#pragma once

#include <random>

#include "data/acquisition.h"
#include "data/date_time.h"
#include "data/recording.h"
#include "tests/support/recording_access.h"

// A full two-channel store at 20 Hz (576000 samples per channel, eight hours) of random values,
// with errors, fillers and full event lists, shared by the file benchmarks.
inline void fillStore(Recording &store, AcquisitionSettings &settings) {
  // The fixed seed repeats the same values on each run; adding or reordering draws changes all
  // that follow.
  std::mt19937 random(12345);
  auto uniform = [&random](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  store.channelCount = 2;
  settings.rateIndex = 0;
  settings.accRange = 1;
  settings.gyroRange = 2;
  settings.fatThick[0] = 3.0;
  settings.fatThick[1] = 11.0;
  for (int c = 0; c < 2; ++c) {
    store.dataSerial[c] = QStringLiteral("Rk730-%1").arg(1001 + c);
    store.startTime[c] = encodeDateTime(2026, 12, 15, 9, 30, 0);
    // The last sample is 575999 steps of 50 ms after the first, 7:59:59.95 later.
    store.lastTime[c] = addMilliseconds(store.startTime[c], qint64{MaxSamples - 1} * 50);
    for (int i = 0; i < MaxSamples; ++i) {
      Sample &s = RecordingAccess::record(store, c, i);
      s = Sample{};
      s.index = i;
      s.seq = static_cast<uint8_t>(i);
      s.vbat = uniform(3.0f, 4.2f);
      s.oxhb = uniform(-0.2f, 0.6f);
      s.dxhb = uniform(-0.2f, 0.4f);
      s.tohb = s.oxhb + s.dxhb;
      s.sto2 = uniform(0.3f, 0.95f);
      for (float &a : s.acc) a = uniform(-4.0f, 4.0f);
      for (float &g : s.gyr) g = uniform(-500.0f, 500.0f);
      if (i % 997 == 0) s.status = StatusError;
      // The blank record replaces the whole sample, including an error status set just before, so
      // the index must be restored after it.
      if (i % 5003 == 0) s = store.BlankData, s.index = i;
    }
    RecordingAccess::setCount(store, c, MaxSamples);
  }
  RecordingAccess::setLength(store, MaxSamples);
  // The offsets 0, 7 and 9 keep the three lists from marking the same row.
  for (int e = 0; e < EventListReserved; ++e) {
    RecordingAccess::eventList(store, 0)[e] = e * 500;
    RecordingAccess::eventList(store, 1)[e] = e * 500 + 7;
    RecordingAccess::eventList(store, 2)[e] = e * 500 + 9;
  }
}
