#pragma once

#include <vector>

#include "analysis/channel_rows.h"

// Rows [from, to) of a channel flagged for one reason.
struct FlaggedInterval {
  int from = 0;
  int to = 0;
  QualityFlag flag = QualityFlag::None;
};

// The signal quality of one channel. Each row carries at most one flag, the highest in precedence
// that applies (no data, out of range, motion, flat):
// - no data: a filler for a lost sample;
// - out of range: StO2 below 0 % or above 100 %;
// - motion: the accelerometer's magnitude departs from its running median (over the 10 s centred
//   on the row, rows with data only) by more than 0.5 G; the row and 0.5 s either side are flagged.
//   A row without data is never motion;
// - flat: StO2 and TOHb exactly the same in consecutive rows with data for 5 s or more.
// `flagged` holds the runs of equally flagged rows, in order; runs of one flag never touch.
struct ChannelQuality {
  std::vector<QualityFlag> flags;  // one per row of the channel
  std::vector<FlaggedInterval> flagged;
  int flaggedRows = 0;

  // The fraction of the channel's rows that carry no flag; 0 for a channel without rows.
  double usable() const;
  // The channel's rows with the rows flagged for motion or out of range left out; `channel` must be
  // the one this quality was computed from, and this quality must outlive the rows returned.
  ChannelRows leavingOut(ChannelRows channel) const;
};

inline constexpr double MotionThresholdG = 0.5;
inline constexpr double MotionMedianSeconds = 10;
inline constexpr double MotionMarginSeconds = 0.5;
inline constexpr double FlatSeconds = 5;

ChannelQuality signalQuality(const ChannelRows &channel);

// "motion", "no data", "flat", "out of range": the flag as kelvra-cli names it.
const char *qualityFlagName(QualityFlag flag);
