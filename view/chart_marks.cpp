/*
 * Places marks on the chart and finds the one nearest to an x. rowAxis chooses between the
 * overview's time scale and the detail chart's zoomed one; drawMarks and markAt both turn rows
 * into x through such an axis, so with the same axis the drawn line and the hit agree. drawMarks
 * filters the record's marks with shownMarks, shades the spans, draws the lines and then fits the
 * labels between them, which relies on the marks being in row order.
 */
#include "view/chart_marks.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "view/chart_colors.h"
#include "view/chart_layout.h"
#include "view/chart_painter.h"

int RowAxis::rowAt(int at) const {
  if (overview) return static_cast<int>(scale.sampleAt(at));
  return detail.sampleAt(at);
}

RowAxis rowAxis(QSize size, const ChartInputs &in) {
  // Only left, plotWidth and samplesAcross are used from this layout, and they depend on the width
  // alone, so a zero text height and a default scale will do.
  const ChartLayout l = chartLayout(size.width(), size.height(), 0, false, ChartScale{});
  RowAxis axis;
  axis.overview = in.view.overviewMode;
  const int rate = clampedRateIndex(in.acq.rateIndex);
  if (axis.overview) {
    axis.scale = overviewScale(in.view.overviewLength, RateInterval[rate], l.left, l.plotWidth);
    return axis;
  }
  const bool following = isMeasuring(in.activity) && !in.view.scrolledBack;
  const int span = in.view.samplesAcross(l.samplesAcross);
  axis.detail =
      detailScale(firstVisible(following, in.store.length(), span, in.scroll), span, l.samplesAcross, l.left);
  return axis;
}

namespace chart_marks {

std::vector<Mark> shownMarks(const Recording &store, int selectedChannel) {
  std::vector<Mark> shown = store.marks();
  // Channel 0 goes with list 1 and channel 1 with list 2.
  const int sensorList = 1 + (selectedChannel & 1);
  std::erase_if(shown, [&](const Mark &m) { return m.list != OperatorEvents && m.list != sensorList; });
  return shown;
}

int spanEnd(int row, double duration, double rowSeconds) {
  // The negated comparisons also catch NaN, so such a mark covers just its own row. A duration of
  // 2.5 seconds at 0.1 seconds per row ends 25 rows later.
  if (!(duration > 0) || !(rowSeconds > 0)) return row;
  return row + static_cast<int>(std::min(std::lround(duration / rowSeconds), long{MaxSamples}));
}

int labelRoom(int labelX, int nextX, int right, int ellipsisWidth) {
  int room = std::min(LabelWidthMax, right - 1 - labelX);
  // A nextX of -1, or one at or before the label's start, sets no limit. With labelX 100, nextX
  // 150 and right 600 the room is 48.
  if (nextX > labelX) room = std::min(room, nextX - 2 - labelX);
  return room > ellipsisWidth ? room : 0;
}

int markAt(const std::vector<Mark> &marks, const RowAxis &axis, int x, int tolerance) {
  // Starting one above the tolerance accepts a distance equal to it; the strict comparison below
  // keeps the earlier mark on a tie.
  int found = -1, nearest = tolerance + 1;
  for (size_t i = 0; i < marks.size(); ++i) {
    if (!axis.shows(marks[i].row)) continue;
    const int distance = std::abs(axis.x(marks[i].row) - x);
    if (distance < nearest) {
      nearest = distance;
      found = static_cast<int>(i);
    }
  }
  return found;
}

}  // namespace chart_marks

// Spans first, under the lines; then each list's marks as the chart always drew them, its rows in
// order up to the first past the plot (a record without durations and labels looks as it did); then
// the labels, over the traces on a pale ground so that they stay readable.
void ChartPainter::drawMarks(QPainter &p, const ChartLayout &l, const RowAxis &axis, const ChartInputs &in) {
  const Recording &st = in.store;
  const int sel = in.view.selectedChannel & 1;
  const std::vector<Mark> shown = chart_marks::shownMarks(st, sel);
  const double rowSeconds = RateInterval[clampedRateIndex(in.acq.rateIndex)] / 1000.0;
  QColor span(ChartColor::Teal);
  span.setAlpha(40);
  for (const Mark &m : shown) {
    const int end = chart_marks::spanEnd(m.row, m.details.duration, rowSeconds);
    if (end == m.row) continue;
    // Clipped to the plot, so a span whose mark lies left of the view still shades its visible
    // part.
    const int from = std::max(axis.x(m.row), l.left);
    const int to = std::min(axis.x(end), l.right);
    if (to <= from) continue;
    p.fillRect(QRect(from, l.top, to - from, l.bottom - l.top), span);
    if (l.sensorShown) p.fillRect(QRect(from, l.sensorTop, to - from, l.sensorBottom - l.sensorTop), span);
  }

  for (const int list : {0, 1 + sel}) {
    // The list ends with -1, and stopping at the first row past the plot needs its rows in
    // ascending order.
    for (const int *entry = st.eventList(list); *entry != -1 && !axis.past(*entry); ++entry)
      if (axis.shows(*entry)) drawEventMark(p, l, axis.x(*entry));
  }

  const int e = fm->horizontalAdvance(eventText.text());
  const int ellipsis = fm->horizontalAdvance(QStringLiteral("…"));
  const int h = fm->height();
  // One pixel left of the plot is an x no label can have, so the first one is not taken for a
  // repeat.
  int labelledX = l.left - 1;
  for (size_t i = 0; i < shown.size(); ++i) {
    const Mark &m = shown[i];
    if (!axis.shows(m.row) || marks::isDefaultLabel(m.details.label)) continue;
    const int x = axis.x(m.row);
    // Beside the "E", which sits right of its line unless the plot's edge is too near; of named
    // marks drawn at one x the first (the operator's) is spelled out.
    if (x < l.left || x + 2 + e >= l.right || x == labelledX) continue;
    labelledX = x;
    const int labelX = x + 2 + e + 2;
    // Later marks drawn at this same x are passed over; the room ends at the first line further
    // right.
    int nextX = -1;
    for (size_t j = i + 1; j < shown.size() && nextX < 0; ++j)
      if (axis.shows(shown[j].row) && axis.x(shown[j].row) > x) nextX = axis.x(shown[j].row);
    const int room = chart_marks::labelRoom(labelX, nextX, l.right, ellipsis);
    if (room == 0) continue;
    const QString label = fm->elidedText(m.details.label, Qt::ElideRight, room);
    const QRect ground(labelX - 1, l.bottom - h, fm->horizontalAdvance(label) + 2, h);
    p.fillRect(ground, QColor(255, 255, 255, 200));
    text(p, labelX, l.bottom - h, label, ChartColor::Teal);
  }
}
