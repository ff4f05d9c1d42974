#include "view/chart_layout.h"

#include <algorithm>
#include <cmath>

ChartScale chartScale(int aveIndex, int ampIndex) {
  ChartScale s;
  s.N = 2 * std::max(aveIndex, 0) + 1;
  s.k = std::pow(2.0, 2 - ampIndex);
  s.lo = -0.1 * s.k;
  s.hi = 0.3 * s.k;
  s.d = HbLabelDigits[std::clamp(ampIndex / 3, 0, 2)];
  return s;
}

ChartLayout chartLayout(int width, int height, int zeroHeight, bool sensorShown, const ChartScale &scale) {
  ChartLayout l;
  l.M = std::max(20, zeroHeight + 2);
  l.L = 20;
  l.W = width - 40;
  l.R = l.L + l.W;
  l.chartPoints = chartPointsAcross(width);
  l.sensor = sensorShown;
  if (sensorShown) {
    const int A = height - 3 * l.M;
    l.P = chart_detail::floorDiv(2 * A, 3);
    l.SH = A - l.P;
    l.T = l.M;
    l.B = l.M + l.P;
    l.ST = l.B + l.M;
    l.SB = height - l.M;
  } else {
    l.P = height - 2 * l.M;
    l.T = l.M;
    l.B = height - l.M;
  }
  l.q = l.P / (scale.hi - scale.lo);
  return l;
}

QString hbTickText(double value, int digits) {
  return QString::asprintf("%*.*f", digits + 2, digits, value);
}

QString sensorTickText(int fullScale, bool positive) {
  const QChar sign = positive ? u'+' : u'-';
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
