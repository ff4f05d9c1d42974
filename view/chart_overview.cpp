#include <QPainter>
#include <algorithm>

#include "view/chart_colors.h"
#include "view/chart_painter.h"
#include "view/panel_texts.h"
#include "view/time_grid.h"

// The samples of one pixel column share one x. Drawn in order they go up and down that column
// between their lowest and highest y and then on to the next column, so the column's first sample,
// its extreme values and its last sample draw the same pixels with four points at most.
void ChartPainter::overviewColumns(const OverviewScale &os, int count) {
  columnStarts.clear();
  int x = 0;
  for (int i = 0; i < count; ++i) {
    const int xi = os.sampleX(i);
    if (i == 0 || xi != x) columnStarts.append(i);
    x = xi;
  }
  columnStarts.append(count);
}

template <class Y>
void ChartPainter::overviewTrace(QPainter &p, QRgb colour, const OverviewScale &os, int count, Y y) {
  points.clear();
  if (overviewTraces == OverviewTraces::EverySample) {
    for (int i = 0; i < count; ++i) points.append(QPoint(os.sampleX(i), y(i)));
    drawPolyline(p, colour);
    return;
  }
  const auto add = [this](int x, int yy) {
    if (points.isEmpty() || points.last() != QPoint(x, yy)) points.append(QPoint(x, yy));
  };
  for (qsizetype c = 0; c + 1 < columnStarts.size() && columnStarts[c] < count; ++c) {
    const int begin = columnStarts[c];
    const int end = std::min(columnStarts[c + 1], count);
    const int x = os.sampleX(begin);
    const int yFirst = y(begin);
    int low = yFirst, high = yFirst, yLast = yFirst;
    for (int i = begin + 1; i < end; ++i) {
      yLast = y(i);
      low = std::min(low, yLast);
      high = std::max(high, yLast);
    }
    add(x, yFirst);
    add(x, low);
    add(x, high);
    add(x, yLast);
  }
  drawPolyline(p, colour);
}

void ChartPainter::EntireDisplay(QPainter &p, QSize size, ChartInputs &in) {
  using namespace ChartColor;
  const SampleStore &st = in.store;
  fm.emplace(p.font());
  const ChartScale s = chartScale(in.selectors.ave, in.selectors.amp);
  const bool sensorShown = !st.CheckMode && in.selectors.sensor != 0;
  const ChartLayout l = chartLayout(size.width(), size.height(), fm->height(), sensorShown, s);

  drawFrame(p, l, true);
  const Titles titles = drawTitles(p, l, s, in);
  if (sensorShown) drawSensorFrame(p, l, in);

  if (in.panels) in.panels->UpdateDataPanel();
  if (st.DataLength == 0) return;

  const int rate = clampedRateIndex(in.acq.RateIndex);
  const OverviewScale os = overviewScale(in.view.OverviewLength, RateInterval[rate], l.L, l.W);
  const int sel = st.SelectedCh & 1;
  if (l.W > 0) {
    const unsigned D = CalcTimeGrid(os.tmax, in.view.ChartPoints);
    for (unsigned t = D; t < os.tmax; t += D) {
      const int x = os.timeX(t);
      if (x >= l.R) break;
      drawGridLine(p, l, x);
      drawGridLabels(p, l, titles, x, t, st.StartTime[sel]);
    }
  }

  const int channels = std::clamp(st.ChannelCount, 0, 2);
  const int longest = std::min(std::max(st.DataCount[0], st.DataCount[channels > 1 ? 1 : 0]),
                               std::max(in.view.OverviewLength, 0));
  if (overviewTraces == OverviewTraces::Columns) overviewColumns(os, longest);
  for (int ch = 0; ch < channels; ++ch) {
    const SAMPLE_DATA_TYPE *samples = st.Samples[ch].get();
    const int count = std::min(st.DataCount[ch], longest);
    const bool bright = ch == sel;
    if (st.CheckMode) {
      overviewTrace(p, channelColour(Red, bright), os, count,
                    [&](int i) { return checkY(samples[i].chk1, l); });
      overviewTrace(p, channelColour(Blue, bright), os, count,
                    [&](int i) { return checkY(samples[i].chk2, l); });
      continue;
    }
    overviewTrace(p, channelColour(Fuchsia, bright), os, count,
                  [&](int i) { return sto2Y(samples[i].sto2, l); });
    const int data = in.selectors.data;
    overviewTrace(p, channelColour(hbBrightColour(data), bright), os, count,
                  [&](int i) { return hbY(hbValue(samples[i], data), s, l); });
  }

  if (sensorShown && sel < channels) {
    const SAMPLE_DATA_TYPE *samples = st.Samples[sel].get();
    const int count = std::min(st.DataCount[sel], longest);
    const bool acc = in.selectors.sensor == 1;
    const double G = sensorFullScale(in.acq, acc);
    const QRgb colours[3] = {Red, Blue, Green};
    for (int axis = 0; axis < 3; ++axis)
      overviewTrace(p, colours[axis], os, count,
                    [&](int i) { return sensorY(acc ? samples[i].acc[axis] : samples[i].gyr[axis], G, l); });
  }

  if (!st.CheckMode) {
    for (const int list : {0, 1 + sel}) {
      for (int k = 0; k < EventListUsed; ++k) {
        const int g = st.EventList[list][k];
        if (g < 0) break;
        drawEventMark(p, l, os.sampleX(g));
      }
    }
  }

  if (in.panels) {
    in.panels->UpdateMessagePanel();
    in.panels->UpdateBattPanel();
  }
}
