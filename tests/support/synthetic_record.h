#pragma once

#include <algorithm>
#include <cmath>

#include "data/acquisition.h"
#include "data/recording.h"
#include "tests/support/recording_access.h"

// Records whose values follow a formula, for checking computations against closed-form answers.
namespace synthetic {

// Fills channel `ch` with `rows` samples: StO2 = percent(t) %, TOHb = tohb(t) mM, t = row × the
// rate's interval, and OXHb and DXHb that follow them (OXHb = StO2 / 100 × TOHb, DXHb = TOHb − OXHb).
// The accelerometer reads 1 G straight down.
template <typename Curve, typename TohbCurve>
void fillChannel(Recording &store, const AcquisitionSettings &settings, int ch, int rows, Curve percent,
                 TohbCurve tohb) {
  const double rowSeconds = settings.interval() / 1000.0;
  for (int row = 0; row < rows; ++row) {
    Sample &s = RecordingAccess::record(store, ch, row);
    s = Sample{};
    s.index = row;
    s.seq = static_cast<uint8_t>(row);
    const double value = percent(row * rowSeconds), total = tohb(row * rowSeconds);
    s.sto2 = static_cast<float>(value / 100.0);
    s.oxhb = static_cast<float>(value / 100.0 * total);
    s.dxhb = static_cast<float>(total - value / 100.0 * total);
    s.tohb = static_cast<float>(total);
    s.acc[2] = 1.0f;
    s.vbat = 3.9f;
  }
  RecordingAccess::setCount(store, ch, rows);
  RecordingAccess::setLength(store, std::max(store.length(), rows));
  store.channelCount = std::max(store.channelCount, ch + 1);
  store.dataSerial[ch] = QStringLiteral("Rk730-00%1").arg(41 + ch);
  store.startTime[ch] = 46371.5;
  store.lastTime[ch] = 46371.5 + rows * rowSeconds / 86400.0;
}

// The same with TOHb = 1 mM throughout: OXHb = StO2 / 100, DXHb = 1 − OXHb.
template <typename Curve>
void fillChannel(Recording &store, const AcquisitionSettings &settings, int ch, int rows, Curve percent) {
  fillChannel(store, settings, ch, rows, percent, [](double) { return 1.0; });
}

// An arterial occlusion on StO2 with known kinetics, in %: 70 at rest; from `occluded` s a fall of
// 0.5 %/s down to 40; from `released` s an exact exponential recovery towards 85 with τ = 20 s.
struct Occlusion {
  double occluded = 60;
  double released = 240;
  static constexpr double Baseline = 70, Slope = -0.5, Floor = 40, Plateau = 85, Tau = 20;

  double operator()(double t) const {
    if (t < occluded) return Baseline;
    if (t < released) return std::max(Floor, Baseline + Slope * (t - occluded));
    return Plateau - (Plateau - Floor) * std::exp(-(t - released) / Tau);
  }
  // s after the release at which the recovery reaches half-way back to the baseline.
  static double halfRecovery() { return -Tau * std::log(1 - 0.5 * (Baseline - Floor) / (Plateau - Floor)); }
};

// An occlusion test drawn with straight lines, whose measures are sums of arithmetic series; at one
// row per second. StO2 in %: 70 at rest; from 60 s a fall of 0.5 %/s down to 40; from the release
// at 240 s a rise of 2 %/s up to 90 at 265 s, then a fall of 0.5 %/s back to 70 at 305 s.
// TOHb in mM: 1 at rest, 0.9 during the occlusion, from the release a rise of 0.02 mM/s to 1.3 at
// 260 s, then a fall of 0.01 mM/s back to 1 at 290 s.
struct LinearOcclusion {
  static constexpr double Occluded = 60, Released = 240;

  double operator()(double t) const {
    if (t < Occluded) return 70;
    if (t < Released) return std::max(40.0, 70 - 0.5 * (t - Occluded));
    if (t < 265) return 40 + 2 * (t - Released);
    return std::max(70.0, 90 - 0.5 * (t - 265));
  }
  static double tohb(double t) {
    if (t < Occluded) return 1;
    if (t < Released) return 0.9;
    if (t < 260) return 0.9 + 0.02 * (t - Released);
    return std::max(1.0, 1.3 - 0.01 * (t - 260));
  }
};

}  // namespace synthetic
