#pragma once

#include <cmath>

// A fitted recovery drawn over the chart: StO2 (in %) rising from `start` towards `level` with time
// constant `tau` after row `from`, drawn up to row `to` of channel `channel`.
struct FittedCurve {
  int channel = 0;
  int from = 0;
  int to = 0;
  double rowSeconds = 0.1;
  double start = 0;
  double level = 0;
  double tau = 1;

  double percentAt(int row) const {
    return level - (level - start) * std::exp(-(row - from) * rowSeconds / tau);
  }
};
