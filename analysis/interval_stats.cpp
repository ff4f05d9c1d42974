/*
 * Reduces intervals of a recording to per-signal statistics, and cuts a record into such intervals
 * at its marked rows. intervalStats feeds each usable row to one accumulator per signal and turns
 * the running sums into results at the end, so no values are stored. eventRows takes its rows from
 * mark_picks::markRows, and eventIntervals cuts the record at the rows it is given.
 */
#include "analysis/interval_stats.h"

#include <algorithm>
#include <cmath>

#include "analysis/mark_picks.h"

namespace {

// Running sums of one signal, taken about the first value so that the variance keeps its
// precision on long records without a division per row.
struct Accumulator {
  int n = 0;
  double sum = 0;    // of v − first
  double sumSq = 0;  // of (v − first)²
  double min = 0, max = 0;
  int minRow = 0, maxRow = 0;
  double first = 0, last = 0;
  double headSum = 0, tailSum = 0;
  int headCount = 0, tailCount = 0;

  void add(double v, int row, bool inHead, bool inTail) {
    if (n == 0) {
      first = min = max = v;
      minRow = maxRow = row;
    }
    ++n;
    const double d = v - first;
    sum += d;
    sumSq += d * d;
    if (v < min) min = v, minRow = row;
    if (v > max) max = v, maxRow = row;
    last = v;
    if (inHead) headSum += v, ++headCount;
    if (inTail) tailSum += v, ++tailCount;
  }

  SignalStats result(const ChannelRows &channel, bool shortInterval) const {
    SignalStats s;
    s.n = n;
    if (n == 0) return s;
    s.mean = first + sum / n;
    // Shifting by the first value leaves the variance unchanged. Rounding can push the difference
    // slightly below zero, where the root would be NaN, hence the floor.
    if (n > 1) s.sd = std::sqrt(std::max(0.0, (sumSq - sum * sum / n) / (n - 1)));
    s.min = min;
    s.minTime = channel.time(minRow);
    s.max = max;
    s.maxTime = channel.time(maxRow);
    s.first = first;
    s.last = last;
    if (shortInterval)
      s.change = last - first;
    else if (headCount > 0 && tailCount > 0)
      s.change = tailSum / tailCount - headSum / headCount;
    return s;
  }
};

}  // namespace

IntervalStats intervalStats(const ChannelRows &channel, RowInterval rows) {
  IntervalStats stats;
  stats.rows = rows;
  const int window = channel.rowsIn(5.0);
  // With 0.1 s rows the window is 50 rows, so 99 rows are short and 100 are not; from 100 on, head
  // and tail share no row. The length is the one asked for, before clipping to the record.
  const bool shortInterval = rows.to - rows.from < 2 * window;
  const int headEnd = rows.from + window;
  const int tailStart = rows.to - window;
  Accumulator acc[SignalCount];
  const int end = std::min(rows.to, channel.count);
  for (int row = std::max(rows.from, 0); row < end; ++row) {
    if (!channel.usable(row)) continue;
    const bool inHead = row < headEnd;
    const bool inTail = row >= tailStart;
    for (int i = 0; i < SignalCount; ++i)
      acc[i].add(channel.value(row, static_cast<Signal>(i)), row, inHead, inTail);
  }
  for (int i = 0; i < SignalCount; ++i) stats.signal[i] = acc[i].result(channel, shortInterval);
  return stats;
}

std::vector<int> eventRows(const Recording &store) {
  std::vector<int> rows;
  for (const MarkRow &m : mark_picks::markRows(store)) rows.push_back(m.row);
  return rows;
}

std::vector<RowInterval> eventIntervals(const std::vector<int> &events, int length) {
  std::vector<RowInterval> intervals;
  if (length <= 0) return intervals;
  intervals.reserve(events.size() + 1);
  int from = 0;
  for (const int e : events) {
    // Skipping rows at or before the last cut keeps every interval non-empty: events 50, 50, 120
    // with length 100 give [0, 50) and [50, 100).
    if (e <= from || e >= length) continue;
    intervals.push_back({from, e});
    from = e;
  }
  intervals.push_back({from, length});
  return intervals;
}
