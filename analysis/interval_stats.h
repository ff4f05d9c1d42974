#pragma once

#include <vector>

#include "analysis/channel_rows.h"

// Rows [from, to) of a record.
struct RowInterval {
  int from = 0;
  int to = 0;
};

// Statistics of one signal over an interval; NoValue where there is nothing to compute from
// (no usable row; the standard deviation of a single row).
struct SignalStats {
  int n = 0;
  double mean = NoValue;
  double sd = NoValue;  // sample standard deviation (n − 1)
  double min = NoValue;
  double minTime = NoValue;  // s from the record's first row; the first row holding the minimum
  double max = NoValue;
  double maxTime = NoValue;
  double first = NoValue;
  double last = NoValue;
  // Mean of the last 5 s minus mean of the first 5 s; over an interval shorter than 10 s the
  // change across the whole interval, last minus first.
  double change = NoValue;
};

struct IntervalStats {
  RowInterval rows;
  SignalStats signal[SignalCount];
};

// All four signals of the channel over `rows`, in one pass over the rows.
IntervalStats intervalStats(const ChannelRows &channel, RowInterval rows);

// The rows marked in the three event lists, merged, sorted, without duplicates, inside (0, length).
std::vector<int> eventRows(const Recording &store);

// The record cut at every event row: [0, e1), [e1, e2), …, [ek, length).
std::vector<RowInterval> eventIntervals(const std::vector<int> &events, int length);
