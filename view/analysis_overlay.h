#pragma once

#include <QRgb>
#include <cmath>
#include <optional>
#include <vector>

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

// A ramp's two fitted lines over StO2 (in %): the first from row `from` to `split`, the second from
// `split` to `to`, each given by its value at the split and its slope per s.
struct FittedLines {
  int from = 0;
  int split = 0;
  int to = 0;
  double rowSeconds = 0.1;
  double beforeAtSplit = 0, slopeBefore = 0;
  double afterAtSplit = 0, slopeAfter = 0;

  double beforeAt(int row) const { return beforeAtSplit + slopeBefore * (row - split) * rowSeconds; }
  double afterAt(int row) const { return afterAtSplit + slopeAfter * (row - split) * rowSeconds; }
};

// Rows [from, to) shaded in `colour`: an interval the signal quality flags.
struct ShadedRows {
  int from = 0;
  int to = 0;
  QRgb colour = 0;
};

// What the Analysis tab lays over the chart.
struct AnalysisOverlay {
  std::optional<FittedCurve> curve;
  std::optional<FittedLines> ramp;
  std::vector<ShadedRows> shaded;
};
