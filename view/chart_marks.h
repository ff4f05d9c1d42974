#pragma once

#include <QSize>
#include <QString>
#include <vector>

#include "data/mark.h"
#include "data/recording.h"
#include "view/time_grid.h"

struct ChartInputs;

// Where the chart puts rows along x: the detail chart by its zoomed scale from its first visible row,
// the overview by its time scale. The paint and the mouse on the marks share it.
struct RowAxis {
  bool overview = false;
  DetailScale detail;
  OverviewScale scale;

  int x(int row) const { return overview ? scale.sampleX(row) : detail.sampleX(row); }
  // Whether the detail chart shows the row; the overview shows every row.
  bool shows(int row) const { return overview || (row >= detail.first && !past(row)); }
  // Whether the row lies right of the detail chart's plot.
  bool past(int row) const { return !overview && row - detail.first > detail.span - 1; }
  // The row drawn at x, or the first right of it.
  int rowAt(int x) const;
};

// The axis of a chart area of `size` as it is drawn with `in`.
RowAxis rowAxis(QSize size, const ChartInputs &in);

namespace chart_marks {

// The largest width a mark's label takes on the chart before it is elided.
inline constexpr int LabelWidthMax = 160;

// The marks the chart shows: the operator's and those of the highlighted channel's sensor, by row.
std::vector<Mark> shownMarks(const Recording &store, int selectedChannel);

// The last row a mark of `duration` seconds covers, on a record of `rowSeconds` per row.
int spanEnd(int row, double duration, double rowSeconds);

// The room for the label of the mark drawn at `x` whose label starts at `labelX`: up to the line of
// the next mark right of it (`nextX`, or none when it is the last) and the plot's right edge, at most
// LabelWidthMax; 0 when not even an ellipsis fits.
int labelRoom(int labelX, int nextX, int right, int ellipsisWidth);

// The index in `marks` of the mark whose line is within `tolerance` pixels of x on `axis` (the
// nearest), or -1.
int markAt(const std::vector<Mark> &marks, const RowAxis &axis, int x, int tolerance);

}  // namespace chart_marks
