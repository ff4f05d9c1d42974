#include <QPainter>
#include <algorithm>
#include <limits>

#include "view/chart_colors.h"
#include "view/chart_painter.h"
#include "view/time_grid.h"

void ChartPainter::drawCursor(QPainter &p, const ChartLayout &l, const DetailScale &sc, int cursor,
                              const QPen &pen) {
  if (cursor == -1) return;
  const int j = cursor - sc.first;
  if (j <= 0 || j >= sc.span) return;
  const int x = sc.sampleX(cursor);
  p.setPen(pen);
  p.drawLine(x, l.top, x, l.bottom);
}

// The shaded intervals under the lines, then the fitted recovery (one point every `step` rows) and
// the ramp's two lines, over the rows [first, end) that the chart shows at x(row).
template <class RowX>
void ChartPainter::drawAnalysisOverlay(QPainter &p, const ChartLayout &l, int first, int end, int step,
                                       RowX x) {
  for (const ShadedRows &shade : analysis.shaded) {
    const int from = std::max(shade.from, first), to = std::min(shade.to, end);
    if (from >= to) continue;
    QColor colour(shade.colour);
    colour.setAlpha(70);
    const int left = x(from);
    p.fillRect(QRect(left, l.top, std::max(x(to) - left, 1), l.bottom - l.top), colour);
  }
  if (const auto &curve = analysis.curve) {
    points.clear();
    for (int row = std::max(curve->from, first); row < std::min(curve->to, end); row += step)
      points.append(QPoint(x(row), sto2Y(curve->percentAt(row) / 100.0, l)));
    drawPolyline(p, ChartColor::Black, true);
  }
  if (const auto &ramp = analysis.ramp) {
    const auto line = [&](int from, int to, auto percentAt) {
      from = std::max(from, first), to = std::min(to, end);
      if (from >= to) return;
      points = {QPoint(x(from), sto2Y(percentAt(from) / 100.0, l)),
                QPoint(x(to), sto2Y(percentAt(to) / 100.0, l))};
      drawPolyline(p, ChartColor::Black, true);
    };
    line(ramp->from, ramp->split, [&](int row) { return ramp->beforeAt(row); });
    line(ramp->split, ramp->to, [&](int row) { return ramp->afterAt(row); });
  }
}

void ChartPainter::drawAnalysisOverlay(QPainter &p, const ChartLayout &l, const DetailScale &sc) {
  // Zoomed out, about one point per pixel column is all the chart can show.
  const int step = sc.pixels > 0 ? std::max(1, sc.span / sc.pixels) : 1;
  drawAnalysisOverlay(p, l, sc.first, sc.first + sc.span, step, [&](int row) { return sc.sampleX(row); });
}

void ChartPainter::drawAnalysisOverlay(QPainter &p, const ChartLayout &l, const OverviewScale &os) {
  if (os.width <= 0) return;
  // About one point per pixel column is all the overview can show.
  const int step = os.sps > 0 ? std::max(1, static_cast<int>(os.tmax / (os.sps * os.width))) : 1;
  drawAnalysisOverlay(p, l, 0, std::numeric_limits<int>::max(), step,
                      [&](int row) { return os.sampleX(row); });
}
