#pragma once

#include <QString>
#include <QtGlobal>

#include "data/date_time.h"

// Detail chart: samples between two time-grid lines, 100 up to 200 ms per sample, else 120.
int gridStepSamples(int rateIndex);
// Detail chart: samples between two time-grid lines at `span` samples across a plot of `plotPoints`
// samples at two pixels each. Without zoom (span == plotPoints) gridStepSamples; zoomed, a whole
// number of the overview's steps of time that keeps the lines at least 100 pixels apart.
int detailGridStep(int rateIndex, int span, int plotPoints);
// The first multiple of `step` strictly right of sample `first`.
int firstGridLine(int first, int step);
// Whole seconds elapsed at sample `index`.
qint64 elapsedSeconds(int intervalMs, qint64 index);

// Label below a grid line: "h:nn:ss" of the elapsed time; hours run on past 24 ("25:00:00").
QString elapsedLabel(qint64 seconds);
// Label above a grid line: the time of day `seconds` after `start`, "h:nn:ss".
QString clockLabel(DateTime start, qint64 seconds);

// A label centred on the grid line at x fits when its half width plus the space kept free for the
// titles stays inside the plot on both sides.
constexpr bool labelFits(int half, int x, int left, int right, int leftReserve = 0, int rightReserve = 0) {
  return leftReserve + half < x - left && rightReserve + half < right - x;
}

// Overview: candidate grid steps in seconds (also taken as minutes) and in hours.
inline constexpr int TimeGridSteps[5] = {1, 5, 10, 20, 30};
inline constexpr int TimeGridHours[7] = {1, 2, 3, 4, 6, 12, 24};

// The smallest listed step, in seconds, that puts grid lines at least 100 pixels apart on a plot of
// 2 * chartPoints pixels spanning tmax seconds.
unsigned overviewGridStep(unsigned tmax, int chartPoints);

// Overview time scale: the plot spans tmax whole seconds, the record or, for a record shorter than
// the plot width in samples, the width itself at one sample per pixel; never less than 1 s.
struct OverviewScale {
  double sps = 0;           // seconds per sample
  unsigned tmax = 1;        // seconds across the plot
  int left = 0, width = 0;  // of the plot

  int sampleX(qint64 index) const;
  // The first sample drawn at x or right of it.
  qint64 sampleAt(int x) const;
  int timeX(unsigned seconds) const;
};
OverviewScale overviewScale(int overviewLength, int intervalMs, int left, int width);

// Detail chart time scale: `span` samples from `first` across 2 * plotPoints pixels from `left`;
// without zoom (span == plotPoints) two pixels a sample.
struct DetailScale {
  int first = 0;
  int span = 1;
  int left = 20;
  int pixels = 0;

  int sampleX(qint64 index) const;
  // The sample whose place covers pixel column x.
  int sampleAt(int x) const;
  // Samples a drag across dx pixels moves the chart by, towards zero.
  int samplesFor(int dx) const;
  // More samples than pixels: each pixel column draws the extent of its samples.
  bool columns() const { return span > pixels; }
};
DetailScale detailScale(int first, int span, int plotPoints, int left = 20);
