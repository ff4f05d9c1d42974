#pragma once

#include <QString>
#include <algorithm>
#include <cmath>

#include "data/acquisition.h"

// Scale values of the chart from the view selectors.
struct ChartScale {
  int averageLength = 1;  // samples in the moving average
  double hbFactor = 1;    // haemoglobin scale factor
  double lo = -0.1;       // mM at the bottom of the main plot
  double hi = 0.3;        // mM at the top of the main plot
  int tickDecimals = 1;   // decimals of the haemoglobin tick labels
};

// Decimals of the haemoglobin tick labels by scalingBox index div 3.
inline constexpr int HbLabelDigits[3] = {1, 3, 4};

ChartScale chartScale(int aveIndex, int ampIndex);

// Where the chart's parts lie, in whole pixels of the chart area.
struct ChartLayout {
  int margin = 20;  // vertical margin
  int left = 20;    // left edge of the plots
  int plotWidth = 0;
  int right = 20;                           // right edge of the plots
  int top = 0, bottom = 0, plotHeight = 0;  // of the main plot
  bool sensorShown = false;
  int sensorTop = 0, sensorBottom = 0, sensorHeight = 0;
  double pixelsPerMm = 0;  // pixels per mM in the main plot
  int samplesAcross = 0;   // samples across the plot width
};

// Samples across the plot of a chart area this wide, two pixels each.
constexpr int chartPointsAcross(int width) {
  return width - 40 > 0 ? (width - 40) / 2 : 0;
}

// `zeroHeight` is the height of the text "0" in the chart font.
ChartLayout chartLayout(int width, int height, int zeroHeight, bool sensorShown, const ChartScale &scale);

// Value-to-y mappings of the traces. A value the plot cannot show lands on an edge; y values far
// outside the area are held at a bound well off screen so that no arithmetic overflows. They run
// for every sample drawn, so they live here to be inlined.
namespace chart_detail {
// The nudge keeps a value that lies on a grid line on it despite rounding in the scale
// arithmetic: 0.8 mM at x0.25 is 89.99999999999999 pixels below the top.
inline int toPixel(double y) {
  constexpr double OffScreen = 1.0e6;
  return static_cast<int>(std::floor(std::clamp(y, -OffScreen, OffScreen) + 1e-9));
}
inline int floorDiv(int a, int b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}
}  // namespace chart_detail

inline int sto2Y(double value, const ChartLayout &l) {
  if (std::isnan(value) || value > 1) return l.top;
  return chart_detail::toPixel(l.bottom - value * l.plotHeight);
}

inline int hbY(double value, const ChartScale &s, const ChartLayout &l) {
  if (std::isnan(value) || value > s.hi) return l.top;
  if (value < s.lo) return l.bottom;
  return chart_detail::toPixel(l.top + (s.hi - value) * l.pixelsPerMm);
}

inline int checkY(int level, const ChartLayout &l) {
  if (level > 60000) return l.top;
  return l.top + static_cast<int>((static_cast<qint64>(60000 - level) * l.plotHeight) / 60000);
}

// `fullScale` is the sensor's range (G or deg/s); the result stays within the sensor plot.
inline int sensorY(double value, double fullScale, const ChartLayout &l) {
  if (std::isnan(value)) return l.sensorTop;
  const int centre = chart_detail::floorDiv(l.sensorTop + l.sensorBottom, 2);
  const int y = chart_detail::toPixel(centre - (l.sensorHeight / 2.0) * value / fullScale);
  return std::clamp(y, l.sensorTop, std::max(l.sensorTop, l.sensorBottom));
}

// Right-hand tick label of the main plot: "%*.*f" with width d + 2 and d decimals.
QString hbTickText(double value, int digits);
// Sensor plot tick label of half the full scale, e.g. "+4" or "-62.5".
QString sensorTickText(int fullScale, bool positive);
// Title of the haemoglobin quantity at a quantityBox index, e.g. "OXHb[mM]".
QString hbTitle(int dataIndex);

// Full scale of the sensor plot: the accelerometer's range in G or the gyroscope's in deg/s.
int sensorFullScale(const AcquisitionSettings &acq, bool accelerometer);
// A rate index that can index the rate tables.
int clampedRateIndex(int rateIndex);
