#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "data/acquisition.h"
#include "data/recording.h"

// The signals the review computes on, in the order they are reported.
enum class Signal { StO2, OXHb, DXHb, TOHb };
inline constexpr int SignalCount = 4;
inline constexpr const char *SignalNames[SignalCount] = {"StO2", "OXHb", "DXHb", "TOHb"};

inline constexpr double NoValue = std::numeric_limits<double>::quiet_NaN();

// Why the signal quality (analysis/signal_quality.h) flags a row, in rising precedence: a row
// carries the highest that applies.
enum class QualityFlag : uint8_t { None, Flat, Motion, OutOfRange, NoData };

// One channel of a record as the review sees it: the rows, which of them hold a measured sample,
// and the time of a row. Rows past the channel's count, fillers and samples with the measurement
// error flag are not measured values and are skipped by every computation. With `flags` (one per
// row) the rows flagged for motion or out of range are skipped too: their values are artefacts.
struct ChannelRows {
  const Sample *samples = nullptr;
  int count = 0;
  double rowSeconds = 0.1;
  const QualityFlag *flags = nullptr;

  bool usable(int row) const {
    return row >= 0 && row < count && (samples[row].status & (StatusNoData | StatusError)) == 0 &&
           !leftOut(row);
  }
  // A measured row the computations leave out for its quality.
  bool leftOut(int row) const {
    return flags != nullptr && (flags[row] == QualityFlag::Motion || flags[row] == QualityFlag::OutOfRange);
  }
  // StO2 in % (the stored fraction × 100), the haemoglobin signals in mM.
  double value(int row, Signal signal) const {
    const Sample &s = samples[row];
    switch (signal) {
      case Signal::StO2:
        return static_cast<double>(s.sto2) * 100.0;
      case Signal::OXHb:
        return s.oxhb;
      case Signal::DXHb:
        return s.dxhb;
      case Signal::TOHb:
        return s.tohb;
    }
    return NoValue;
  }
  double time(int row) const { return row * rowSeconds; }
  // The row nearest to `seconds` on the record's time axis.
  int rowAt(double seconds) const { return static_cast<int>(std::lround(seconds / rowSeconds)); }
  // Rows that make up `seconds`, at least one.
  int rowsIn(double seconds) const {
    return std::max(1, static_cast<int>(std::lround(seconds / rowSeconds)));
  }
};

// The channel `ch` of the record in `store`, timed by the rate in `settings`.
inline ChannelRows channelRows(const Recording &store, const AcquisitionSettings &settings, int ch) {
  const int rate = std::clamp(settings.rateIndex, 0, RateCount - 1);
  return ChannelRows{store.samples(ch), store.count(ch), RateInterval[rate] / 1000.0};
}
