/*
 * Turns the view selectors and the size of the chart area into the numbers the traces are drawn
 * with, and formats the axis texts. chartScale comes first, because chartLayout divides the main
 * plot's height by the scale's mM range. Table indices are clamped, so a setting out of range
 * picks the first or last entry.
 */
#include "view/chart_layout.h"

#include <algorithm>
#include <cmath>

ChartScale chartScale(int aveIndex, int ampIndex) {
  ChartScale s;
  s.averageLength = 2 * std::max(aveIndex, 0) + 1;
  // Index 2 is factor 1 and each step up halves it; index 0 gives 4, a plot from -0.4 to 1.2 mM.
  s.hbFactor = std::pow(2.0, 2 - ampIndex);
  s.lo = -0.1 * s.hbFactor;
  s.hi = 0.3 * s.hbFactor;
  s.tickDecimals = HbLabelDigits[std::clamp(ampIndex / 3, 0, 2)];
  return s;
}

ChartLayout chartLayout(int width, int height, int zeroHeight, bool sensorShown, const ChartScale &scale) {
  ChartLayout l;
  l.margin = std::max(20, zeroHeight + 2);
  l.left = 20;
  l.plotWidth = width - 40;
  l.right = l.left + l.plotWidth;
  l.samplesAcross = chartPointsAcross(width);
  l.sensorShown = sensorShown;
  if (sensorShown) {
    // One margin each goes above, between and below the plots. A height of 560 with margins of 20
    // leaves 500, split into 333 and 167.
    const int plots = height - 3 * l.margin;
    l.plotHeight = chart_detail::floorDiv(2 * plots, 3);
    l.sensorHeight = plots - l.plotHeight;
    l.top = l.margin;
    l.bottom = l.margin + l.plotHeight;
    l.sensorTop = l.bottom + l.margin;
    l.sensorBottom = height - l.margin;
  } else {
    l.plotHeight = height - 2 * l.margin;
    l.top = l.margin;
    l.bottom = height - l.margin;
  }
  l.pixelsPerMm = l.plotHeight / (scale.hi - scale.lo);
  return l;
}

QString hbTickText(double value, int digits) {
  return QString::asprintf("%*.*f", digits + 2, digits, value);
}

QString sensorTickText(int fullScale, bool positive) {
  const QChar sign = positive ? u'+' : u'-';
  // Integer division drops the half of an odd range, so it is put back as text: 125 gives 62.5.
  if (fullScale % 2 != 0) return QStringLiteral("%1%2.5").arg(sign).arg(fullScale / 2);
  return QStringLiteral("%1%2").arg(sign).arg(fullScale / 2);
}

QString hbTitle(int dataIndex) {
  static const char *const names[3] = {"OXHb", "DXHb", "TOHb"};
  return QString::fromLatin1(names[std::clamp(dataIndex, 0, 2)]) + QStringLiteral("[mM]");
}

int sensorFullScale(const AcquisitionSettings &acq, bool accelerometer) {
  if (accelerometer) return AccRangeTable[std::clamp(acq.accRange, 0, AccRangeCount - 1)];
  return GyroRangeTable[std::clamp(acq.gyroRange, 0, GyroRangeCount - 1)];
}

int clampedRateIndex(int rateIndex) {
  return std::clamp(rateIndex, 0, RateCount - 1);
}
