#pragma once

#include <QString>

#include "analysis/channel_rows.h"
#include "analysis/interval_stats.h"

// Two straight lines fitted by least squares to a signal over an interval, split at the row that
// minimises the sum of both fits' squared errors; each line takes at least three rows. Without six
// usable rows there is no split: every value stays NoValue and `reason` says why.
struct RampBreakpoint {
  int row = -1;                      // the first row of the second line
  double time = NoValue;             // s from the record's first row, of `row`
  double slopeBefore = NoValue;      // per s
  double interceptBefore = NoValue;  // the first line's value at `time`
  double slopeAfter = NoValue;
  double interceptAfter = NoValue;  // the second line's value at `time`
  double r2 = NoValue;              // 1 − (both fits' squared errors) / (squares about the mean)
  QString reason;
};

inline constexpr int BreakpointLeastRows = 3;

// One pass over the rows for the sums, one for the split.
RampBreakpoint rampBreakpoint(const ChannelRows &channel, RowInterval rows, Signal signal = Signal::StO2);
