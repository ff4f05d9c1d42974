/*
 * Paints the detail chart of the visible window and holds the frame, title, grid, text and line
 * drawing that the overview uses too. Either paint function sets fm before anything else, because
 * the text and label helpers dereference it, and then computes the layout that all later drawing
 * is placed by. Layers go from back to front: frame, titles, grid, traces, marks, cursors,
 * analysis overlay. Traces share scratch lists: detailTrace fills them from the samples and the
 * draw helpers read them, so one trace must be fully drawn before the next begins.
 */
#include "view/chart_painter.h"

#include <QPainter>
#include <algorithm>

#include "view/chart_colors.h"
#include "view/chart_marks.h"
#include "view/panel_texts.h"
#include "view/running_mean.h"
#include "view/time_grid.h"

void ChartPainter::paint(QPainter &p, QSize size, const ChartInputs &in) {
  if (in.activity == Activity::Upload) return;
  if (in.view.overviewMode) {
    paintOverview(p, size, in);
    return;
  }
  paintDetail(p, size, in);
}

// Here y is the top of the text, while drawText wants the baseline, so the font's ascent is added.
// Callers can then put a row just above a line at y with y - height - 1.
void ChartPainter::text(QPainter &p, int x, int y, const QString &s, QRgb colour) {
  p.setPen(QColor(colour));
  p.drawText(x, y + fm->ascent(), s);
}

// Draws five horizontal lines, at the quarters of the plot. The overview asks for a dark middle
// line, the detail chart does not.
void ChartPainter::drawFrame(QPainter &p, const ChartLayout &l, bool darkMiddle) {
  for (int i = 0; i <= 4; ++i) {
    const bool dark = i == 0 || i == 4 || (darkMiddle && i == 2);
    p.setPen(QPen(QColor(dark ? ChartColor::DarkGrey : ChartColor::Silver), 1));
    // Multiplying before dividing keeps the rounding from adding up: a height of 203 gives offsets
    // 0, 50, 101, 152 and 203, so the last line lies at the full height.
    const int y = l.top + (l.plotHeight * i) / 4;
    p.drawLine(l.left, y, l.right, y);
  }
  p.setPen(QPen(QColor(ChartColor::DarkGrey), 1));
  p.drawLine(l.left, l.top, l.left, l.bottom);
  p.drawLine(l.right, l.top, l.right, l.bottom);
}

// Returns the widths of the titles above the plot. drawGridLabels hands them to labelFits so that
// clock labels in the same row keep clear of them. In check mode there is no right title and its
// width stays 0.
ChartPainter::Titles ChartPainter::drawTitles(QPainter &p, const ChartLayout &l, const ChartScale &s,
                                              const ChartInputs &in) {
  using namespace ChartColor;
  const int r1 = l.top + l.plotHeight / 4, r2 = l.top + l.plotHeight / 2, r3 = l.bottom - l.plotHeight / 4;
  const int h = fm->height();
  Titles titles;
  if (in.store.checkMode) {
    const QString t1 = QStringLiteral("20mm"), t2 = QStringLiteral("30mm");
    text(p, l.left, l.top - h - 1, t1, Red);
    text(p, l.left + fm->horizontalAdvance(t1) + 10, l.top - h - 1, t2, Blue);
    text(p, l.left + 5, r1 - h - 1, QStringLiteral("45000"), Silver);
    text(p, l.left + 5, r2 - h - 1, QStringLiteral("30000"), Silver);
    text(p, l.left + 5, r3 - h - 1, QStringLiteral("15000"), Silver);
    titles.left = fm->horizontalAdvance(t1) + 10 + fm->horizontalAdvance(t2);
    return titles;
  }
  const QString right = hbTitle(in.selectors.data);
  titles.right = fm->horizontalAdvance(right);
  text(p, l.right - titles.right, l.top - h - 1, right, hbBrightColour(in.selectors.data));
  // The ticks belong to the lines at one, two and three quarters from the top: with hbFactor 1
  // they read 0.2, 0.1 and 0.0.
  const QString ticks[3] = {hbTickText(0.2 * s.hbFactor, s.tickDecimals),
                            hbTickText(0.1 * s.hbFactor, s.tickDecimals), QStringLiteral("0.0")};
  const int rows[3] = {r1, r2, r3};
  for (int i = 0; i < 3; ++i)
    text(p, l.right - fm->horizontalAdvance(ticks[i]) - 5, rows[i] - h - 1, ticks[i], Silver);
  const QString left = QStringLiteral("StO2[%]");
  titles.left = fm->horizontalAdvance(left);
  text(p, l.left, l.top - h - 1, left, Fuchsia);
  text(p, l.left + 5, r1 - h - 1, QStringLiteral("75"), Silver);
  text(p, l.left + 5, r2 - h - 1, QStringLiteral("50"), Silver);
  text(p, l.left + 5, r3 - h - 1, QStringLiteral("25"), Silver);
  return titles;
}

void ChartPainter::drawSensorFrame(QPainter &p, const ChartLayout &l, const ChartInputs &in) {
  using namespace ChartColor;
  // The even lines, both edges and the middle, are dark, unlike in the main plot of the detail
  // chart, where the middle one is silver.
  for (int i = 0; i <= 4; ++i) {
    p.setPen(QPen(QColor(i % 2 == 0 ? DarkGrey : Silver), 1));
    const int y = static_cast<int>(std::floor(l.sensorTop + l.sensorHeight * i / 4.0));
    p.drawLine(l.left, y, l.right, y);
  }
  p.setPen(QPen(QColor(DarkGrey), 1));
  p.drawLine(l.left, l.sensorTop, l.left, l.sensorBottom);
  p.drawLine(l.right, l.sensorTop, l.right, l.sensorBottom);

  const bool acc = in.selectors.sensor == 1;
  const int G = sensorFullScale(in.acq, acc);
  const int h = fm->height();
  const QString plus = sensorTickText(G, true), minus = sensorTickText(G, false);
  text(p, l.right - fm->horizontalAdvance(plus) - 5, l.sensorTop + l.sensorHeight / 4 - h - 1, plus, Silver);
  text(p, l.right - fm->horizontalAdvance(minus) - 5, l.sensorBottom - l.sensorHeight / 4 - h - 1, minus,
       Silver);
  int x = l.left;
  const QString axes[3] = {QStringLiteral("[X]"), QStringLiteral("[Y]"), QStringLiteral("[Z]")};
  // The same order of colours as the axis traces in paintDetail and in the overview, so these
  // names serve as their legend.
  const QRgb colours[3] = {Red, Blue, Green};
  for (int i = 0; i < 3; ++i) {
    text(p, x, l.sensorBottom + 1, axes[i], colours[i]);
    x += fm->horizontalAdvance(axes[i]);
  }
  const QString unit = acc ? QStringLiteral("[G]") : QStringLiteral("[deg/s]");
  text(p, l.right - fm->horizontalAdvance(unit), l.sensorBottom + 1, unit, Silver);
}

// The line is drawn in two pieces at one x, which leaves the gap between the main plot and the
// sensor plot free for the elapsed-time labels.
void ChartPainter::drawGridLine(QPainter &p, const ChartLayout &l, int x) {
  p.setPen(QPen(QColor(ChartColor::Silver), 1));
  p.drawLine(x, l.top, x, l.bottom);
  if (l.sensorShown) p.drawLine(x, l.sensorTop, x, l.sensorBottom);
}

// Centres the elapsed time below the plot and the clock time above it on the grid line at x. If
// the elapsed time does not fit between the borders, the clock time is left out as well.
void ChartPainter::drawGridLabels(QPainter &p, const ChartLayout &l, const Titles &titles, int x,
                                  qint64 seconds, DateTime start) {
  const QString e = elapsedLabel(seconds);
  const int half = fm->horizontalAdvance(e) / 2;
  if (!labelFits(half, x, l.left, l.right)) return;
  text(p, x - half, l.bottom + 1, e, ChartColor::Silver);
  const QString c = clockLabel(start, seconds);
  const int half2 = fm->horizontalAdvance(c) / 2;
  if (labelFits(half2, x, l.left, l.right, titles.left, titles.right))
    text(p, x - half2, l.top - fm->height() - 1, c, ChartColor::Silver);
}

void ChartPainter::drawEventMark(QPainter &p, const ChartLayout &l, int x) {
  if (x < l.left || x > l.right) return;
  p.setPen(QPen(QColor(ChartColor::Teal), 1));
  p.drawLine(x, l.top, x, l.bottom);
  if (l.sensorShown) p.drawLine(x, l.sensorTop, x, l.sensorBottom);
  // The "E" sits inside the plot beside its line, so it never covers the time labels below the
  // plot; near the right border it goes left of the line. Static text: a long record can carry
  // hundreds of marks.
  const int w = fm->horizontalAdvance(eventText.text());
  // With the right border at 500 and a text 8 wide, a mark at 480 gets its text at 482; a mark at
  // 491 would reach 501, so its text starts at 482, left of the line.
  const int textX = x + 2 + w < l.right ? x + 2 : x - 1 - w;
  p.drawStaticText(textX, l.bottom - fm->height(), eventText);
}

// A wide pen on a polyline goes through the general path stroker, which slows down with the
// number of points; the raster engine draws separate segments directly. Square caps close the
// corners where two segments meet.
void ChartPainter::drawPolyline(QPainter &p, QRgb colour, bool asOnePath) {
  // A single point makes no segment, so a trace of one sample draws nothing here.
  if (points.size() < 2) return;
  if (asOnePath) {
    p.setPen(QPen(QColor(colour), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPolyline(points.constData(), static_cast<int>(points.size()));
    return;
  }
  // Points a, b, c become the pairs a b and b c: each inner point is stored twice, and n points
  // need 2 * (n - 1) entries.
  segments.resize(2 * (points.size() - 1));
  for (qsizetype i = 0; i + 1 < points.size(); ++i) {
    segments[2 * i] = points[i];
    segments[2 * i + 1] = points[i + 1];
  }
  drawSegments(p, colour);
}

// Reads segments as pairs of end points, filled by drawPolyline or by drawColumns; whatever the
// caller left there is drawn.
void ChartPainter::drawSegments(QPainter &p, QRgb colour) {
  if (segments.isEmpty()) return;
  p.setPen(QPen(QColor(colour), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawLines(segments.constData(), static_cast<int>(segments.size() / 2));
}

template <class Value, class Map>
void ChartPainter::detailTrace(QPainter &p, QRgb colour, const ChartLayout &l, const DetailScale &sc,
                               int count, int average, Value value, Map map, const PlotRange &range) {
  points.clear();
  offScale.clear();
  detailColumns.clear();
  // The count is negative when the channel ends before the window starts. The lists are already
  // cleared, so nothing of the previous trace remains in them.
  if (count <= 0) return;
  const int first = sc.first;
  const bool columns = sc.columns();
  int side = 0;  // of the previous point: 1 above the range, -1 below, 0 within (or not a number)
  const auto add = [&](int i, auto v) {
    const int x = sc.sampleX(first + i), y = map(v);
    if (!columns) {
      points.append(QPoint(x, y));
    } else if (!detailColumns.isEmpty() && detailColumns.last().x == x) {
      // Only the last column is compared, which relies on samples arriving in order of x. Values
      // at y 40, 25 and 60 in one column give first 40, low 25, high 60 and last 60; low is the
      // smaller y, the higher place on the screen.
      ColumnExtent &e = detailColumns.last();
      e.low = std::min(e.low, y);
      e.high = std::max(e.high, y);
      e.last = y;
    } else {
      detailColumns.append({x, y, y, y, y});
    }
    // Tests the value itself, not its pixel. Both comparisons are false for a value that is not a
    // number, so it counts as within the range.
    const int beyond = (v > range.hi) - (v < range.lo);
    // Marks only the start of each run beyond the range: for a range of 0 to 1, the values 0.9,
    // 1.2, 1.3, 0.8, 1.1 leave marks at 1.2 and 1.1. A jump from above straight to below gets a
    // mark too.
    if (beyond != 0 && beyond != side) offScale.append(QPoint(x, beyond));
    side = beyond;
  };
  // The running mean is started at the first visible row and then moved on one row at a time, so
  // no row may be skipped. The range test in add then sees the averaged value.
  if (average > 1) {
    RunningMean mean(average);
    add(0, mean.start(first, value));
    for (int i = 1; i < count; ++i) add(i, mean.next(first + i, value));
  } else {
    for (int i = 0; i < count; ++i) add(i, value(first + i));
  }
  // QRect takes a width and a height, so the added 1 keeps the pixels of the right and bottom
  // borders inside the clip.
  p.setClipRect(QRect(l.left, range.top, l.right - l.left + 1, range.bottom - range.top + 1));
  if (columns)
    drawColumns(p, colour, detailColumns);
  else
    drawPolyline(p, colour);
  drawOffScaleMarks(p, colour, range);
  // The clip must go before the next layer, since marks and labels are not bound to this plot.
  p.setClipping(false);
}

// A trace beyond its plot lies flat on the edge; a small triangle on the edge where it leaves the
// range points the way its values went.
void ChartPainter::drawOffScaleMarks(QPainter &p, QRgb colour, const PlotRange &range) {
  if (offScale.isEmpty()) return;
  constexpr int Half = 4, Height = 6;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(colour));
  for (const QPoint &mark : offScale) {
    // The y of a mark is a direction, not a pixel: 1 for above, -1 for below. The tip touches the
    // edge and the base lies 6 pixels inside the plot, so the clip of detailTrace does not cut the
    // triangle's height.
    const int edge = mark.y() > 0 ? range.top : range.bottom;
    const int base = mark.y() > 0 ? edge + Height : edge - Height;
    const QPoint triangle[3] = {{mark.x(), edge}, {mark.x() - Half, base}, {mark.x() + Half, base}};
    p.drawPolygon(triangle, 3);
  }
  // Resets the brush so that shapes drawn later with this painter are not filled with the trace's
  // colour.
  p.setBrush(Qt::NoBrush);
}

void ChartPainter::paintDetail(QPainter &p, QSize size, const ChartInputs &in) {
  using namespace ChartColor;
  const Recording &st = in.store;
  fm.emplace(p.font());
  const ChartScale s = chartScale(in.selectors.ave, in.selectors.amp);
  const bool sensorShown = !st.checkMode && in.selectors.sensor != 0;
  const ChartLayout l = chartLayout(size.width(), size.height(), fm->height(), sensorShown, s);

  const bool measuring = isMeasuring(in.activity);
  // The window follows the newest samples only during a measurement that the operator has not
  // scrolled back; firstVisible also gets the scroll bar's state for the other cases.
  const bool following = measuring && !in.view.scrolledBack;
  const int span = in.view.samplesAcross(l.samplesAcross);
  const int first = firstVisible(following, st.length(), span, in.scroll);
  const DetailScale sc = detailScale(first, span, l.samplesAcross, l.left);

  drawFrame(p, l, false);
  const Titles titles = drawTitles(p, l, s, in);
  if (sensorShown) drawSensorFrame(p, l, in);

  // An empty record still shows its frame and titles, but no grid.
  if (st.length() == 0) return;

  const int rate = clampedRateIndex(in.acq.rateIndex);
  const int S = detailGridStep(rate, span, l.samplesAcross);
  const int sel = in.view.selectedChannel & 1;
  // The step S must be above 0 or x would never advance to the border. The strict bound keeps grid
  // lines off the right border, which drawFrame has drawn.
  for (qint64 g = firstGridLine(first, S), x = sc.sampleX(g); x < l.right; g += S, x = sc.sampleX(g)) {
    drawGridLine(p, l, static_cast<int>(x));
    drawGridLabels(p, l, titles, static_cast<int>(x), elapsedSeconds(RateInterval[rate], g),
                   st.startTime[sel]);
  }

  const int channels = std::clamp(st.channelCount, 0, 2);
  for (int ch = 0; ch < channels; ++ch) {
    const Sample *samples = st.samples(ch);
    // The part of the window this channel can fill: with a span of 600 from sample 1000, a channel
    // of 1200 samples gives 200, and one of 900 gives -100, which detailTrace ignores.
    const int count = std::min(span, st.count(ch) - first);
    const bool bright = ch == sel;
    if (st.checkMode) {
      // Check mode plots raw levels without averaging; the range fits the 45000, 30000 and 15000
      // labels that drawTitles puts at the quarters.
      const PlotRange levels{0, 60000, l.top, l.bottom};
      detailTrace(
          p, channelColour(Red, bright), l, sc, count, 1, [&](int i) { return samples[i].chk1; },
          [&](int level) { return checkY(level, l); }, levels);
      detailTrace(
          p, channelColour(Blue, bright), l, sc, count, 1, [&](int i) { return samples[i].chk2; },
          [&](int level) { return checkY(level, l); }, levels);
      continue;
    }
    detailTrace(
        p, channelColour(Fuchsia, bright), l, sc, count, s.averageLength,
        [&](int i) { return static_cast<double>(samples[i].sto2); }, [&](double v) { return sto2Y(v, l); },
        PlotRange{0, 1, l.top, l.bottom});
    const int data = in.selectors.data;
    detailTrace(
        p, channelColour(hbBrightColour(data), bright), l, sc, count, s.averageLength,
        [&](int i) { return static_cast<double>(hbValue(samples[i], data)); },
        [&](double v) { return hbY(v, s, l); }, PlotRange{s.lo, s.hi, l.top, l.bottom});
  }

  // The selected channel can be 1 while the record holds only one; then the sensor plot keeps its
  // frame without traces. Sensor values are drawn unaveraged, whatever the averaging selector
  // says.
  if (sensorShown && sel < channels) {
    const Sample *samples = st.samples(sel);
    const int count = std::min(span, st.count(sel) - first);
    const bool acc = in.selectors.sensor == 1;
    const double G = sensorFullScale(in.acq, acc);
    const QRgb colours[3] = {Red, Blue, Green};
    for (int axis = 0; axis < 3; ++axis)
      detailTrace(
          p, colours[axis], l, sc, count, 1,
          [&](int i) { return static_cast<double>(acc ? samples[i].acc[axis] : samples[i].gyr[axis]); },
          [&](double v) { return sensorY(v, G, l); }, PlotRange{-G, G, l.sensorTop, l.sensorBottom});
  }

  if (!st.checkMode) {
    RowAxis axis;
    axis.detail = sc;
    drawMarks(p, l, axis, in);
    // Cursors appear only when no measurement runs; drawCursor skips an index of -1. The second is
    // dashed to tell the two apart.
    if (!measuring) {
      drawCursor(p, l, sc, in.view.cursorIndex, QPen(QColor(Lime), 1));
      drawCursor(p, l, sc, in.view.secondCursorIndex, QPen(QColor(Orange), 1, Qt::DashLine));
    }
    drawAnalysisOverlay(p, l, sc);
  }
}
