/*
 * Finds where a signal's trend changes by trying every allowed split of an interval into two
 * fitted lines. The first pass puts all usable rows into one set of sums; the second moves them
 * one by one into another set, so each split is scored from the sums alone. The sums of the best
 * split then give the slopes and the values at the breakpoint.
 */
#include "analysis/ramp_breakpoint.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct Breakpoint {
  Q_DECLARE_TR_FUNCTIONS(Breakpoint)
};

// Sums of a line fit, with t and y taken about the interval's first row and value so that the
// squares keep their precision over long intervals.
struct LineSums {
  double n = 0, t = 0, y = 0, tt = 0, ty = 0, yy = 0;

  // A sign of −1 takes a row out again; it must get the same t and y as when it was added.
  void add(double ti, double yi, double sign) {
    n += sign, t += sign * ti, y += sign * yi, tt += sign * ti * ti, ty += sign * ti * yi,
        yy += sign * yi * yi;
  }
  double stt() const { return tt - t * t / n; }
  double sty() const { return ty - t * y / n; }
  double syy() const { return yy - y * y / n; }
  double slope() const { return sty() / stt(); }
  double squaredError() const { return std::max(0.0, syy() - sty() * sty() / stt()); }
  // The fitted line's value at `at`.
  double at(double at) const { return y / n + slope() * (at - t / n); }
};

}  // namespace

RampBreakpoint rampBreakpoint(const ChannelRows &channel, RowInterval rows, Signal signal) {
  RampBreakpoint result;
  const int from = std::max(rows.from, 0), to = std::min(rows.to, channel.count);
  LineSums after;
  double y0 = NoValue;
  for (int row = from; row < to; ++row) {
    if (!channel.usable(row)) continue;
    const double y = channel.value(row, signal);
    if (std::isnan(y0)) y0 = y;
    after.add((row - from) * channel.rowSeconds, y - y0, 1);
  }
  if (after.n < 2 * BreakpointLeastRows) {
    result.reason =
        Breakpoint::tr("fewer than %1 samples between the times given").arg(2 * BreakpointLeastRows);
    return result;
  }
  // Taken now because the second pass empties these sums.
  const double total = after.syy();

  LineSums before, bestBefore, bestAfter;
  double best = std::numeric_limits<double>::infinity();
  for (int row = from; row < to && after.n >= BreakpointLeastRows; ++row) {
    if (!channel.usable(row)) continue;
    if (before.n >= BreakpointLeastRows) {
      // Scored before the row is moved, so it belongs to the second line. Six usable rows allow
      // just one split, at the fourth; on a tie the earliest split stays.
      const double error = before.squaredError() + after.squaredError();
      if (error < best) best = error, result.row = row, bestBefore = before, bestAfter = after;
    }
    const double t = (row - from) * channel.rowSeconds, y = channel.value(row, signal) - y0;
    before.add(t, y, 1);
    after.add(t, y, -1);
  }
  const double split = (result.row - from) * channel.rowSeconds;
  result.time = channel.time(result.row);
  result.slopeBefore = bestBefore.slope();
  result.interceptBefore = y0 + bestBefore.at(split);
  result.slopeAfter = bestAfter.slope();
  result.interceptAfter = y0 + bestAfter.at(split);
  // A constant signal has no spread to explain, so r² stays NoValue.
  result.r2 = total > 0 ? 1 - best / total : NoValue;
  return result;
}
