/*
 * Converts between sample indices, times and pixel columns for the detail and overview charts, and
 * picks the spacing and labels of their time grids. The functions keep no state: a chart builds a
 * scale with detailScale or overviewScale, then asks it for positions in both directions.
 */
#include "view/time_grid.h"

#include <algorithm>
#include <cmath>

#include "data/acquisition.h"

int gridStepSamples(int rateIndex) {
  return rateIndex <= 2 ? 100 : 120;
}

int detailGridStep(int rateIndex, int span, int plotPoints) {
  if (span == plotPoints) return gridStepSamples(rateIndex);
  const int interval = RateInterval[std::clamp(rateIndex, 0, RateCount - 1)];
  // Converts the span to seconds, picks a step there and converts it back. At 100 ms, 3000 samples
  // on 500 points are 300 s over 1000 pixels, giving 30 s or 300 samples.
  const auto seconds =
      overviewGridStep(static_cast<unsigned>(static_cast<qint64>(span) * interval / 1000), plotPoints);
  return std::max(1, static_cast<int>(seconds * 1000LL / interval));
}

int firstGridLine(int first, int step) {
  // A sample already on a line gives the next one: 200 with step 100 yields 300.
  return first + (step - first % step);
}

qint64 elapsedSeconds(int intervalMs, qint64 index) {
  // Widened before multiplying, so long records do not overflow.
  return static_cast<qint64>(intervalMs) * index / 1000;
}

QString elapsedLabel(qint64 seconds) {
  return formatElapsed(seconds);
}

QString clockLabel(DateTime start, qint64 seconds) {
  return formatDateTime(QStringLiteral("h:nn:ss"), addMilliseconds(start, seconds * 1000));
}

unsigned overviewGridStep(unsigned tmax, int chartPoints) {
  // Before the first detail paint there is no plot width yet; one sample's width keeps the
  // arithmetic defined and gives the coarsest step.
  const double pixels = 2.0 * std::max(chartPoints, 1);
  // The seconds that 100 pixels cover: 3600 s on 500 points give 360, which selects the 10-minute
  // step.
  const auto a = static_cast<unsigned>(std::floor(tmax * 100.0 / pixels));
  // Each tier's bound equals its list's largest step, so a tier that is entered always returns.
  if (a <= 30) {
    for (int s : TimeGridSteps)
      if (static_cast<unsigned>(s) >= a) return s;
  }
  if (a <= 30 * 60) {
    for (int s : TimeGridSteps)
      if (static_cast<unsigned>(s) * 60 >= a) return s * 60;
  }
  if (a <= 24 * 3600) {
    for (int h : TimeGridHours)
      if (static_cast<unsigned>(h) * 3600 >= a) return h * 3600;
  }
  return 86400;
}

OverviewScale overviewScale(int overviewLength, int intervalMs, int left, int width) {
  OverviewScale s;
  s.sps = intervalMs / 1000.0;
  s.left = left;
  s.width = width;
  const double span = (overviewLength > width ? overviewLength : width) * s.sps;
  // At least 1, because sampleX and timeX divide by it.
  s.tmax = static_cast<unsigned>(std::max(1.0, std::floor(span)));
  return s;
}

int OverviewScale::sampleX(qint64 index) const {
  return left + static_cast<int>(std::floor(index * width * sps / tmax));
}

qint64 OverviewScale::sampleAt(int x) const {
  if (width <= 0 || sps <= 0 || x <= left) return 0;
  // Not limited to the record's length; callers get an index past the end for columns beyond it.
  qint64 i = static_cast<qint64>(std::ceil((x - left) * static_cast<double>(tmax) / (width * sps)));
  // The mapping floors; step back over rounding so that i is the first of its column.
  while (i > 0 && sampleX(i - 1) >= x) --i;
  while (sampleX(i) < x) ++i;
  return i;
}

int OverviewScale::timeX(unsigned seconds) const {
  return left + static_cast<int>(std::floor(static_cast<double>(seconds) / tmax * width));
}

DetailScale detailScale(int first, int span, int plotPoints, int left) {
  DetailScale s;
  s.first = first;
  s.span = std::max(span, 1);
  s.left = left;
  s.pixels = 2 * std::max(plotPoints, 0);
  return s;
}

int DetailScale::sampleX(qint64 index) const {
  const qint64 offset = (index - first) * pixels;
  // Integer division rounds towards zero, so negative offsets are rounded down explicitly. With
  // 3000 samples on 1000 pixels, the sample before first lands in column left - 1, not left.
  return left + static_cast<int>(offset >= 0 ? offset / span : -((-offset + span - 1) / span));
}

int DetailScale::sampleAt(int x) const {
  if (pixels <= 0) return first;
  const qint64 offset = static_cast<qint64>(x - left) * span;
  return first + static_cast<int>(offset >= 0 ? offset / pixels : -((-offset + pixels - 1) / pixels));
}

int DetailScale::samplesFor(int dx) const {
  return pixels > 0 ? static_cast<int>(static_cast<qint64>(dx) * span / pixels) : 0;
}
