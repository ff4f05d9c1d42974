#pragma once

#include <QFont>
#include <QImage>
#include <QSize>

#include "data/acquisition.h"
#include "data/recording.h"
#include "view/chart_painter.h"

// A record drawn for review into an image, as the window would show it with the scroll bar at
// `first` (or as the overview).
struct ChartImageOptions {
  QSize size{1280, 560};
  QFont font;
  bool overview = false;
  int first = 0;    // leftmost sample
  int cursor = -1;  // sample under the cursor, -1 none
  int channel = 0;  // highlighted channel
  ChartSelectors selectors;
};

struct ChartImage {
  QImage image;
  double paintMs = 0;  // time spent drawing the chart
};

ChartImage renderChartImage(const Recording &store, const AcquisitionSettings &acq,
                            const ChartImageOptions &options);
