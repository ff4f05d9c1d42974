/*
 * Marks each row of a channel with the most important reason to distrust it, then gathers equal
 * neighbours into intervals. signalQuality first judges rows one by one, then lets flagMotion and
 * flagFlat raise flags in the same vector, and builds the intervals only when every flag is final.
 * Since flags are only ever raised, the later passes cannot hide a stronger reason.
 */
#include "analysis/signal_quality.h"

#include <algorithm>
#include <cmath>

namespace {

bool hasData(const ChannelRows &channel, int row) {
  return (channel.samples[row].status & StatusNoData) == 0;
}

float accMagnitude(const Sample &s) {
  return std::sqrt(s.acc[0] * s.acc[0] + s.acc[1] * s.acc[1] + s.acc[2] * s.acc[2]);
}

// Relies on QualityFlag's enumerators being declared in ascending precedence. A motion margin that
// reaches over a lost sample therefore leaves it NoData.
void raise(QualityFlag &flag, QualityFlag to) {
  flag = std::max(flag, to);
}

// The accelerometer's magnitude against its running median: a window of rows kept sorted, one row
// coming in and one going out per step, so the buffer is allocated once per channel.
void flagMotion(const ChannelRows &channel, std::vector<QualityFlag> &flags) {
  const int half = channel.rowsIn(MotionMedianSeconds / 2);
  const int margin = channel.rowsIn(MotionMarginSeconds);
  std::vector<float> window;
  window.reserve(static_cast<size_t>(2 * half + 1));
  int added = 0, removed = 0, markedTo = 0;
  for (int row = 0; row < channel.count; ++row) {
    // After both loops the window holds the rows with data from row - half to row + half, cut at
    // the channel's ends.
    for (; added < std::min(row + half + 1, channel.count); ++added) {
      if (!hasData(channel, added)) continue;
      const float m = accMagnitude(channel.samples[added]);
      window.insert(std::upper_bound(window.begin(), window.end(), m), m);
    }
    for (; removed < row - half; ++removed) {
      if (!hasData(channel, removed)) continue;
      // The magnitude is recomputed from the same sample, so the search finds an equal value;
      // which of several equals goes makes no difference.
      window.erase(std::lower_bound(window.begin(), window.end(), accMagnitude(channel.samples[removed])));
    }
    if (!hasData(channel, row)) continue;
    const size_t n = window.size();
    const double median = n % 2 == 1 ? window[n / 2] : 0.5 * (double{window[n / 2 - 1]} + window[n / 2]);
    if (std::abs(accMagnitude(channel.samples[row]) - median) <= MotionThresholdG) continue;
    const int to = std::min(row + margin + 1, channel.count);
    // Starting at markedTo avoids marking overlaps twice: with a margin of 5, departures at rows
    // 20 and 22 mark 15 to 25, then only 26 and 27.
    for (int r = std::max(row - margin, markedTo); r < to; ++r) raise(flags[r], QualityFlag::Motion);
    markedTo = to;
  }
}

void flagFlat(const ChannelRows &channel, std::vector<QualityFlag> &flags) {
  const int least = channel.rowsIn(FlatSeconds);
  const auto mark = [&](int from, int to) {
    if (to - from < least) return;
    for (int r = from; r < to; ++r) raise(flags[r], QualityFlag::Flat);
  };
  int runStart = 0;
  for (int row = 0; row < channel.count; ++row) {
    const Sample &s = channel.samples[row];
    if (!hasData(channel, row)) {
      mark(runStart, row);
      runStart = row + 1;
      continue;
    }
    // A run's first row has no predecessor to compare with: it is row 0 or follows a row without
    // data.
    if (row == runStart) continue;
    const Sample &before = channel.samples[row - 1];
    if (s.sto2 != before.sto2 || s.tohb != before.tohb) {
      mark(runStart, row);
      runStart = row;
    }
  }
  // Closes a run that lasts to the channel's end.
  mark(runStart, channel.count);
}

}  // namespace

double ChannelQuality::usable() const {
  return flags.empty() ? 0.0 : 1.0 - static_cast<double>(flaggedRows) / static_cast<double>(flags.size());
}

ChannelRows ChannelQuality::leavingOut(ChannelRows channel) const {
  channel.flags = flags.data();
  return channel;
}

ChannelQuality signalQuality(const ChannelRows &channel) {
  ChannelQuality quality;
  const int count = std::max(channel.count, 0);
  quality.flags.assign(static_cast<size_t>(count), QualityFlag::None);
  // The range test is negated so that a NaN, which fails both comparisons, counts as out of range.
  for (int row = 0; row < count; ++row) {
    if (!hasData(channel, row))
      quality.flags[row] = QualityFlag::NoData;
    else if (!(channel.samples[row].sto2 >= 0.0f && channel.samples[row].sto2 <= 1.0f))
      quality.flags[row] = QualityFlag::OutOfRange;
  }
  flagMotion(channel, quality.flags);
  flagFlat(channel, quality.flags);

  // Flags None, Motion, Motion, Flat give the intervals [1, 3) and [3, 4) and three flagged rows.
  for (int row = 0; row < count;) {
    const QualityFlag flag = quality.flags[row];
    int end = row + 1;
    while (end < count && quality.flags[end] == flag) ++end;
    if (flag != QualityFlag::None) {
      quality.flagged.push_back({row, end, flag});
      quality.flaggedRows += end - row;
    }
    row = end;
  }
  return quality;
}

const char *qualityFlagName(QualityFlag flag) {
  switch (flag) {
    case QualityFlag::Motion:
      return "motion";
    case QualityFlag::NoData:
      return "no data";
    case QualityFlag::Flat:
      return "flat";
    case QualityFlag::OutOfRange:
      return "out of range";
    case QualityFlag::None:
      break;
  }
  return "";
}
