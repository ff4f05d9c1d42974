#pragma once

#include <QString>

#include "data/acquisition.h"

// Scale values of the chart from the view selectors.
struct ChartScale {
  int N = 1;         // moving-average length
  double k = 1;      // haemoglobin scale factor
  double lo = -0.1;  // mM at the bottom of the main plot
  double hi = 0.3;   // mM at the top of the main plot
  int d = 1;         // decimals of the haemoglobin tick labels
};

// Decimals of the haemoglobin tick labels by AmpComboBox index div 3.
inline constexpr int HbLabelDigits[3] = {1, 3, 4};

ChartScale chartScale(int aveIndex, int ampIndex);

// Where the chart's parts lie, in whole pixels of the chart area.
struct ChartLayout {
  int M = 20;                  // vertical margin
  int L = 20;                  // left edge of the plots
  int W = 0;                   // plot width
  int R = 20;                  // right edge
  int T = 0, B = 0, P = 0;     // main plot top, bottom, height
  bool sensor = false;         // the sensor plot is shown
  int ST = 0, SB = 0, SH = 0;  // sensor plot top, bottom, height
  double q = 0;                // pixels per mM in the main plot
  int ChartPoints = 0;         // samples across the plot width
};

// `zeroHeight` is the height of the text "0" in the chart font.
ChartLayout chartLayout(int width, int height, int zeroHeight, bool sensorShown, const ChartScale &scale);

// Value-to-y mappings of the traces. A value the plot cannot show lands on an edge; y values far
// outside the area are held at a bound well off screen so that no arithmetic overflows.
int sto2Y(double value, const ChartLayout &layout);
int hbY(double value, const ChartScale &scale, const ChartLayout &layout);
int checkY(int level, const ChartLayout &layout);
// `fullScale` is the sensor's range (G or deg/s); the result stays within the sensor plot.
int sensorY(double value, double fullScale, const ChartLayout &layout);

// Right-hand tick label of the main plot: "%*.*f" with width d + 2 and d decimals.
QString hbTickText(double value, int digits);
// Sensor plot tick label of half the full scale, e.g. "+4" or "-62.5".
QString sensorTickText(int fullScale, bool positive);
// Title of the haemoglobin quantity at a DataComboBox index, e.g. "OXHb[mM]".
QString hbTitle(int dataIndex);

// Full scale of the sensor plot: the accelerometer's range in G or the gyroscope's in deg/s.
int sensorFullScale(const AcquisitionSettings &acq, bool accelerometer);
// A rate index that can index the rate tables.
int clampedRateIndex(int rateIndex);
