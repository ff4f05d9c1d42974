// Times the statistics of every event interval of a full two-channel record (576000 rows per
// channel: eight hours at 20 samples per second, 3000 events) against the 100 ms target, and the
// kinetics of one occlusion. Run from a Release or RelWithDebInfo build: build/bench/analysis_bench

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "analysis/interval_stats.h"
#include "analysis/occlusion_kinetics.h"
#include "tests/support/recording_access.h"
#include "tests/support/synthetic_record.h"

namespace {

constexpr double TargetMs = 100;
constexpr int Runs = 7;

// Work and rest: StO2 swings with a period of two minutes, with noise, measurement errors and
// lost samples scattered through the record.
void fillRecord(Recording &store, AcquisitionSettings &settings) {
  settings.RateIndex = 0;
  std::mt19937 random(2026);
  std::normal_distribution<double> noise(0, 0.8);
  for (int ch = 0; ch < 2; ++ch)
    synthetic::fillChannel(store, settings, ch, MaxSamples,
                           [&](double t) { return 65 + 10 * std::sin(t * 2 * M_PI / 120) + noise(random); });
  for (int ch = 0; ch < 2; ++ch)
    for (int row = 0; row < MaxSamples; row += 997)
      RecordingAccess::record(store, ch, row).status = StatusError;
  for (int ch = 0; ch < 2; ++ch)
    for (int row = 13; row < MaxSamples; row += 5003)
      RecordingAccess::record(store, ch, row) = store.BlankData;
  for (int e = 0; e < EventListUsed; ++e) {
    RecordingAccess::eventList(store, 0)[e] = e * 576;
    RecordingAccess::eventList(store, 1)[e] = e * 576 + 192;
    RecordingAccess::eventList(store, 2)[e] = e * 576 + 384;
  }
}

}  // namespace

int main() {
  auto store = std::make_unique<Recording>();
  AcquisitionSettings settings;
  fillRecord(*store, settings);

  double times[Runs];
  double checksum = 0;
  size_t intervalCount = 0;
  for (double &ms : times) {
    QElapsedTimer timer;
    timer.start();
    const std::vector<RowInterval> intervals = eventIntervals(eventRows(*store), store->length());
    for (int ch = 0; ch < 2; ++ch) {
      const ChannelRows channel = channelRows(*store, settings, ch);
      for (const RowInterval &rows : intervals) checksum += intervalStats(channel, rows).signal[0].mean;
    }
    ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    intervalCount = intervals.size();
  }
  std::sort(times, times + Runs);
  std::printf("event interval statistics: %zu intervals x 2 channels x 4 signals over %d rows\n",
              intervalCount, MaxSamples);
  std::printf("  best %.1f ms, median %.1f ms, worst %.1f ms (target %.0f ms; checksum %.3f)\n", times[0],
              times[Runs / 2], times[Runs - 1], TargetMs, checksum);

  QElapsedTimer timer;
  timer.start();
  const OcclusionKinetics k = occlusionKinetics(channelRows(*store, settings, 0), 200000, 200000 + 20 * 300);
  std::printf("occlusion kinetics (5 min occlusion, 120 s recovery at 20 Hz): %.1f ms (tau %.2f s)\n",
              static_cast<double>(timer.nsecsElapsed()) / 1e6, k.tau);
  return times[Runs / 2] <= TargetMs ? 0 : 1;
}
