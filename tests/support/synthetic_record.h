#pragma once

#include <algorithm>
#include <cmath>

#include "data/acquisition.h"
#include "data/recording.h"
#include "tests/support/recording_access.h"

// Records whose values follow a formula, for checking computations against closed-form answers.
namespace synthetic {

// Fills channel `ch` with `rows` samples: StO2 = percent(t) %, t = row × the rate's interval, and
// haemoglobin values that follow it (OXHb = StO2 / 100 mM, DXHb = 1 − OXHb, TOHb = 1 mM).
template <typename Curve>
void fillChannel(Recording &store, const AcquisitionSettings &settings, int ch, int rows, Curve percent) {
  const double rowSeconds = settings.interval() / 1000.0;
  for (int row = 0; row < rows; ++row) {
    SAMPLE_DATA_TYPE &s = RecordingAccess::record(store, ch, row);
    s = SAMPLE_DATA_TYPE{};
    s.index = row;
    s.seq = static_cast<uint8_t>(row);
    const double value = percent(row * rowSeconds);
    s.sto2 = static_cast<float>(value / 100.0);
    s.oxhb = static_cast<float>(value / 100.0);
    s.dxhb = static_cast<float>(1.0 - value / 100.0);
    s.tohb = 1.0f;
    s.vbat = 3.9f;
  }
  RecordingAccess::setCount(store, ch, rows);
  RecordingAccess::setLength(store, std::max(store.length(), rows));
  store.ChannelCount = std::max(store.ChannelCount, ch + 1);
  store.DataSerial[ch] = QStringLiteral("Rk730-00%1").arg(41 + ch);
  store.StartTime[ch] = 46371.5;
  store.LastTime[ch] = 46371.5 + rows * rowSeconds / 86400.0;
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

}  // namespace synthetic
