#pragma once

#include <QString>
#include <optional>

#include "data/activity.h"
#include "data/recording.h"

// The figures of the live status line for one channel.
struct ChannelFigures {
  qint64 elapsedMs = 0;  // the record's time: the samples stored × the sampling interval
  int stored = 0;        // samples in the record, fillers for lost ones included
  qint64 lost = 0;       // samples the sensor sent that never arrived
  qint64 expected = 0;   // samples the sensor sent: the stored ones and the lost ones not filled in
  std::optional<int> signalDbm;
  bool operator==(const ChannelFigures &) const = default;
};

struct LiveFigures {
  int channels = 0;
  ChannelFigures ch[2];
  bool operator==(const LiveFigures &) const = default;
};

// Counts the lost samples of a growing record, looking only at the samples stored since the last
// count. A real-time measurement fills a lost sample in with a record that keeps the sequence
// number before it; a sensor check and an upload store no fillers, so there the gaps in the
// sequence numbers count.
class LossTally {
 public:
  void reset();
  // Brings the counts up to the store's.
  void update(const Recording &store, Activity activity);
  qint64 filled(int ch) const { return fillers[ch]; }
  qint64 skipped(int ch) const { return gaps[ch]; }

 private:
  int counted[2] = {0, 0};
  qint64 fillers[2] = {0, 0};
  qint64 gaps[2] = {0, 0};
};

// The figures of the record as the tally has counted it, at `intervalMs` from one sample to the next;
// the signal strengths come from the links. The elapsed time is the record's, as the chart's axis
// counts it, not the clock's: samples that arrive late or in bursts do not make it run ahead or behind.
LiveFigures liveFigures(const Recording &store, int intervalMs, const LossTally &tally);

// One line: per channel the elapsed time, the samples stored, the samples lost with their share of
// those expected, and the signal strength when known, e.g.
// "CH1 0:01:23  1660 samples  lost 3 (0.2%)  -60 dBm".
QString liveStatusText(const LiveFigures &figures);

// The record holds data that no file holds: a measurement or upload under way, or one not saved.
bool holdsUnsavedRecord(const Recording &store, Activity activity);
