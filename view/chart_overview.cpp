#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <limits>

#include "view/chart_colors.h"
#include "view/chart_marks.h"
#include "view/chart_painter.h"
#include "view/panel_texts.h"
#include "view/time_grid.h"

// Finds the first sample of every pixel column from the column's x, checked against the mapping
// itself, so the cost follows the plot width rather than the record.
void ChartPainter::overviewColumns(const OverviewScale &os, int count) {
  columnStarts.clear();
  columnX.clear();
  const double samplesPerPixel = os.width > 0 ? os.tmax / (os.width * os.sps) : 1;
  int i = 0;
  while (i < count) {
    const int x = os.sampleX(i);
    columnStarts.append(i);
    columnX.append(x);
    int next = std::max(i + 1, static_cast<int>(std::ceil((x + 1 - os.left) * samplesPerPixel)) - 1);
    while (next > i + 1 && os.sampleX(next - 1) != x) --next;
    while (next < count && os.sampleX(next) == x) ++next;
    i = next;
  }
  columnStarts.append(count);
}

// One pass over a channel's samples gathers every trace of it, so a long record is read from
// memory once per channel, not once per trace. `values(i, v)` writes the N traces' values of
// sample i; `y(t, value)` maps a value of trace t. Every mapping puts a larger value no lower, so
// a column's lowest and highest y are those of its largest and smallest value, and only those, the
// first and the last value are mapped. A value that is not a number maps to its own place.
template <int N, class Values, class Y>
void ChartPainter::scanColumns(int count, Values values, Y y) {
  for (int t = 0; t < N; ++t) extents[t].clear();
  float v[N], first[N], smallest[N], largest[N];
  bool nan[N];
  for (qsizetype c = 0; c < columnX.size() && columnStarts[c] < count; ++c) {
    const int begin = columnStarts[c];
    const int end = std::min(columnStarts[c + 1], count);
    values(begin, first);
    for (int t = 0; t < N; ++t) {
      nan[t] = std::isnan(first[t]);
      smallest[t] = nan[t] ? std::numeric_limits<float>::infinity() : first[t];
      largest[t] = nan[t] ? -std::numeric_limits<float>::infinity() : first[t];
      v[t] = first[t];
    }
    for (int i = begin + 1; i < end; ++i) {
      values(i, v);
      for (int t = 0; t < N; ++t) {
        smallest[t] = v[t] < smallest[t] ? v[t] : smallest[t];
        largest[t] = v[t] > largest[t] ? v[t] : largest[t];
        nan[t] |= std::isnan(v[t]);
      }
    }
    for (int t = 0; t < N; ++t) {
      const int yFirst = y(t, first[t]), yLast = y(t, v[t]);
      int low = yFirst, high = yFirst;
      if (smallest[t] <= largest[t]) {
        low = std::min(low, y(t, largest[t]));
        high = std::max(high, y(t, smallest[t]));
      }
      if (nan[t]) {
        const int yNan = y(t, std::numeric_limits<float>::quiet_NaN());
        low = std::min(low, yNan);
        high = std::max(high, yNan);
      }
      extents[t].append({columnX[c], yFirst, std::min(low, yLast), std::max(high, yLast), yLast});
    }
  }
}

// The samples of one pixel column share one x. Drawn in order they would go up and down that
// column between its lowest and highest y and then on to the first sample of the next column: one
// vertical segment for the column's extent and one from its last sample to the next column's first.
void ChartPainter::drawColumns(QPainter &p, QRgb colour, const QList<ColumnExtent> &columns) {
  segments.clear();
  extentRects.clear();
  for (qsizetype k = 0; k < columns.size(); ++k) {
    const ColumnExtent &e = columns[k];
    if (k > 0) segments << QPoint(columns[k - 1].x, columns[k - 1].last) << QPoint(e.x, e.first);
    // A square-capped pen of width 2 along x from low to high covers exactly this rectangle,
    // which the raster engine fills far faster than it strokes a line.
    if (e.low != e.high) extentRects.append(QRect(e.x - 1, e.low - 1, 2, e.high - e.low + 2));
  }
  drawSegments(p, colour);
  if (extentRects.isEmpty()) return;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(colour));
  p.drawRects(extentRects.constData(), static_cast<int>(extentRects.size()));
  p.setBrush(Qt::NoBrush);
}

template <class Y>
void ChartPainter::everySampleTrace(QPainter &p, QRgb colour, const OverviewScale &os, int count, Y y) {
  points.clear();
  for (int i = 0; i < count; ++i) points.append(QPoint(os.sampleX(i), y(i)));
  drawPolyline(p, colour, overviewTraceKind == OverviewTraces::EverySamplePath);
}

void ChartPainter::overviewTraces(QPainter &p, const ChartLayout &l, const ChartScale &s,
                                  const OverviewScale &os, const ChartInputs &in) {
  using namespace ChartColor;
  const Recording &st = in.store;
  const int sel = in.view.selectedChannel & 1;
  const int channels = std::clamp(st.channelCount, 0, 2);
  const bool sensorShown = l.sensorShown && sel < channels;
  const int longest =
      std::min(std::max(st.count(0), st.count(channels > 1 ? 1 : 0)), std::max(in.view.overviewLength, 0));
  const bool acc = in.selectors.sensor == 1;
  const double G = sensorFullScale(in.acq, acc);
  const QRgb axisColours[3] = {Red, Blue, Green};
  const int data = in.selectors.data;
  float Sample::*const hb = data == 1 ? &Sample::dxhb : data == 2 ? &Sample::tohb : &Sample::oxhb;
  const QRgb mainColours[2] = {st.checkMode ? Red : Fuchsia, st.checkMode ? Blue : hbBrightColour(data)};

  if (overviewTraceKind != OverviewTraces::Columns) {
    for (int ch = 0; ch < channels; ++ch) {
      const Sample *v = st.samples(ch);
      const int count = std::min(st.count(ch), longest);
      const bool bright = ch == sel;
      if (st.checkMode) {
        everySampleTrace(p, channelColour(mainColours[0], bright), os, count,
                         [&](int i) { return checkY(v[i].chk1, l); });
        everySampleTrace(p, channelColour(mainColours[1], bright), os, count,
                         [&](int i) { return checkY(v[i].chk2, l); });
      } else {
        everySampleTrace(p, channelColour(mainColours[0], bright), os, count,
                         [&](int i) { return sto2Y(v[i].sto2, l); });
        everySampleTrace(p, channelColour(mainColours[1], bright), os, count,
                         [&](int i) { return hbY(v[i].*hb, s, l); });
      }
    }
    if (!sensorShown) return;
    const Sample *v = st.samples(sel);
    for (int axis = 0; axis < 3; ++axis)
      everySampleTrace(p, axisColours[axis], os, std::min(st.count(sel), longest),
                       [&](int i) { return sensorY(acc ? v[i].acc[axis] : v[i].gyr[axis], G, l); });
    return;
  }

  overviewColumns(os, longest);
  const auto mainY = [&](int t, double value) {
    if (st.checkMode) return checkY(static_cast<int>(value), l);
    return t == 0 ? sto2Y(value, l) : hbY(value, s, l);
  };
  for (int ch = 0; ch < channels; ++ch) {
    const Sample *v = st.samples(ch);
    const int count = std::min(st.count(ch), longest);
    if (st.checkMode) {
      scanColumns<2>(
          count,
          [&](int i, float *x) {
            x[0] = v[i].chk1;
            x[1] = v[i].chk2;
          },
          mainY);
    } else if (sensorShown && ch == sel) {
      // The sensor traces go into extents 2 to 4 and wait there until every main trace is drawn.
      float(Sample::*const axes)[3] = acc ? &Sample::acc : &Sample::gyr;
      scanColumns<5>(
          count,
          [&](int i, float *x) {
            x[0] = v[i].sto2;
            x[1] = v[i].*hb;
            const float *axis = v[i].*axes;
            x[2] = axis[0];
            x[3] = axis[1];
            x[4] = axis[2];
          },
          [&](int t, double value) { return t < 2 ? mainY(t, value) : sensorY(value, G, l); });
    } else {
      scanColumns<2>(
          count,
          [&](int i, float *x) {
            x[0] = v[i].sto2;
            x[1] = v[i].*hb;
          },
          mainY);
    }
    drawColumns(p, channelColour(mainColours[0], ch == sel), extents[0]);
    drawColumns(p, channelColour(mainColours[1], ch == sel), extents[1]);
  }
  if (sensorShown)
    for (int axis = 0; axis < 3; ++axis) drawColumns(p, axisColours[axis], extents[2 + axis]);
}

void ChartPainter::paintOverview(QPainter &p, QSize size, const ChartInputs &in) {
  const Recording &st = in.store;
  fm.emplace(p.font());
  const ChartScale s = chartScale(in.selectors.ave, in.selectors.amp);
  const bool sensorShown = !st.checkMode && in.selectors.sensor != 0;
  const ChartLayout l = chartLayout(size.width(), size.height(), fm->height(), sensorShown, s);

  drawFrame(p, l, true);
  const Titles titles = drawTitles(p, l, s, in);
  if (sensorShown) drawSensorFrame(p, l, in);

  if (st.length() == 0) return;

  const int rate = clampedRateIndex(in.acq.rateIndex);
  const OverviewScale os = overviewScale(in.view.overviewLength, RateInterval[rate], l.left, l.plotWidth);
  const int sel = in.view.selectedChannel & 1;
  if (l.plotWidth > 0) {
    const unsigned D = overviewGridStep(os.tmax, in.view.twoPixelPoints());
    for (unsigned t = D; t < os.tmax; t += D) {
      const int x = os.timeX(t);
      if (x >= l.right) break;
      drawGridLine(p, l, x);
      drawGridLabels(p, l, titles, x, t, st.startTime[sel]);
    }
  }

  // The last samples of a record whose length is not a whole number of seconds map past the right
  // border (the time span is whole seconds); the frame clips them, as it does values off the scale.
  QRegion plots(l.left, l.top, l.plotWidth + 1, l.plotHeight + 1);
  if (l.sensorShown) plots += QRegion(l.left, l.sensorTop, l.plotWidth + 1, l.sensorBottom - l.sensorTop + 1);
  p.setClipRegion(plots);
  overviewTraces(p, l, s, os, in);
  p.setClipping(false);

  if (!st.checkMode) {
    RowAxis axis;
    axis.overview = true;
    axis.scale = os;
    drawMarks(p, l, axis, in);
    drawAnalysisOverlay(p, l, os);
  }
}
