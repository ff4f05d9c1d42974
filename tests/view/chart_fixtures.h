/*
 * Fills a recording directly through RecordingAccess with smooth, repeatable sample values at 50
 * ms spacing, for chart tests that need data without a measurement.
 */
#pragma once

#include <cmath>
#include <memory>

#include "data/date_time.h"
#include "data/recording.h"
#include "support/recording_access.h"

// A record that looks like a live measurement: slow waves in every quantity, both channels apart.
inline void fillWaves(Recording &store, int channels, int count) {
  store.channelCount = channels;
  for (int ch = 0; ch < channels; ++ch) {
    for (int i = 0; i < count; ++i) {
      Sample &s = RecordingAccess::record(store, ch, i);
      s = Sample{};
      // Channel 1 runs one radian ahead of channel 0, which keeps their curves apart.
      const double t = i / 200.0 + ch;
      s.index = i;
      s.seq = static_cast<uint8_t>(i);
      s.time = addMilliseconds(encodeDateTime(2026, 12, 15, 9, 0, 0), 50LL * i);
      s.vbat = 3.0f;
      // StO2 follows a wave of its own and is not oxhb / tohb; only tohb is derived, as the sum of
      // the two parts.
      s.sto2 = static_cast<float>(0.65 + 0.1 * std::sin(t));
      s.oxhb = static_cast<float>(0.12 + 0.05 * std::sin(1.3 * t));
      s.dxhb = static_cast<float>(0.04 + 0.02 * std::cos(0.7 * t));
      s.tohb = s.oxhb + s.dxhb;
      for (int a = 0; a < 3; ++a) {
        s.acc[a] = static_cast<float>(0.5 * std::sin(t * (a + 1)));
        s.gyr[a] = static_cast<float>(40 * std::cos(t * (a + 2)));
      }
    }
    // Writing through record() leaves the counts alone, so they are set here and the length after
    // the loop.
    RecordingAccess::setCount(store, ch, count);
    store.startTime[ch] = store.samples(ch)[0].time;
    // With a count of 0 this takes slot 0, not index -1.
    store.current[ch] = store.samples(ch)[count > 0 ? count - 1 : 0];
  }
  RecordingAccess::setLength(store, count);
}
