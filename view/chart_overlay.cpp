#include <QPainter>
#include <algorithm>

#include "view/chart_colors.h"
#include "view/chart_painter.h"
#include "view/time_grid.h"

void ChartPainter::drawSecondCursor(QPainter &p, const ChartLayout &l, int cursor, int first) {
  if (cursor == -1) return;
  const int j = cursor - first;
  if (j <= 0 || j >= l.samplesAcross) return;
  p.setPen(QPen(QColor(ChartColor::Orange), 1, Qt::DashLine));
  p.drawLine(l.left + 2 * j, l.top, l.left + 2 * j, l.bottom);
}

void ChartPainter::drawFittedCurve(QPainter &p, const ChartLayout &l, int first) {
  if (!fitted) return;
  points.clear();
  const int end = std::min(fitted->to, first + l.samplesAcross);
  for (int row = std::max(fitted->from, first); row < end; ++row)
    points.append(QPoint(l.left + 2 * (row - first), sto2Y(fitted->percentAt(row) / 100.0, l)));
  drawPolyline(p, ChartColor::Black, true);
}

void ChartPainter::drawFittedCurve(QPainter &p, const ChartLayout &l, const OverviewScale &os) {
  if (!fitted || os.width <= 0) return;
  points.clear();
  // About one point per pixel column is all the overview can show.
  const int step =
      std::max(1, static_cast<int>((fitted->to - fitted->from) /
                                   std::max(1.0, os.sampleX(fitted->to) - os.sampleX(fitted->from) + 1.0)));
  for (int row = fitted->from; row < fitted->to; row += step)
    points.append(QPoint(os.sampleX(row), sto2Y(fitted->percentAt(row) / 100.0, l)));
  drawPolyline(p, ChartColor::Black, true);
}
