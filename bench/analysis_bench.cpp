// Times the statistics of every event interval of a full two-channel record (576000 rows per
// channel: eight hours at 20 samples per second, 3000 events) against the 100 ms target, the
// kinetics of one occlusion, and every measure of the record read from its file (the signal
// quality and, with the flagged rows left out, the interval statistics, the kinetics of an
// occlusion and the breakpoint across the whole record, on both channels) against 0.3 s over the
// plain read of the file. Run from a Release or RelWithDebInfo build: build/bench/analysis_bench

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>

#include "analysis/interval_stats.h"
#include "analysis/occlusion_kinetics.h"
#include "analysis/ramp_breakpoint.h"
#include "analysis/signal_quality.h"
#include "data/view_state.h"
#include "files/csv/csv_reader.h"
#include "files/csv/csv_writer.h"
#include "tests/support/recording_access.h"
#include "tests/support/synthetic_record.h"

namespace {

constexpr double TargetMs = 100;
constexpr double MeasuresTargetMs = 300;
constexpr int Runs = 7;

// Work and rest: StO2 swings with a period of two minutes, with noise, measurement errors and
// lost samples scattered through the record.
void fillRecord(Recording &store, AcquisitionSettings &settings) {
  settings.rateIndex = 0;
  std::mt19937 random(2026);
  std::normal_distribution<double> noise(0, 0.8);
  std::normal_distribution<float> sway(0, 0.02f);
  for (int ch = 0; ch < 2; ++ch) {
    synthetic::fillChannel(store, settings, ch, MaxSamples,
                           [&](double t) { return 65 + 10 * std::sin(t * 2 * M_PI / 120) + noise(random); });
    // The arm sways, and is knocked for a second every ten minutes.
    for (int row = 0; row < MaxSamples; ++row)
      RecordingAccess::record(store, ch, row).acc[2] += sway(random) + (row % 12000 < 20 ? 1.5f : 0.0f);
  }
  for (int ch = 0; ch < 2; ++ch)
    for (int row = 0; row < MaxSamples; row += 997)
      RecordingAccess::record(store, ch, row).status = StatusError;
  for (int ch = 0; ch < 2; ++ch)
    for (int row = 13; row < MaxSamples; row += 5003)
      RecordingAccess::record(store, ch, row) = store.BlankData;
  for (int e = 0; e < EventListReserved; ++e) {
    RecordingAccess::eventList(store, 0)[e] = e * 576;
    RecordingAccess::eventList(store, 1)[e] = e * 576 + 192;
    RecordingAccess::eventList(store, 2)[e] = e * 576 + 384;
  }
}

}  // namespace

// The thread's processor time in ms: on a machine busy with other work the wall clock would count
// their share too; on an idle one the two agree.
double cpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Milliseconds spent on each kind of measure, over all runs.
struct MeasureTimes {
  double quality = 0, stats = 0, kinetics = 0, breakpoint = 0;
};

// Every measure of both channels, as the Analysis tab and the report compute them; returns a
// checksum of finite results so that nothing is optimised away.
double allMeasures(const Recording &store, const AcquisitionSettings &settings, MeasureTimes &spent) {
  double checksum = 0;
  const auto add = [&checksum](double v) {
    if (std::isfinite(v)) checksum += v;
  };
  double last = cpuMs();
  const auto lap = [&last](double &into) {
    const double now = cpuMs();
    into += now - last;
    last = now;
  };
  const std::vector<int> marks = eventRows(store);
  const std::vector<RowInterval> intervals = eventIntervals(marks, store.length());
  for (int ch = 0; ch < 2; ++ch) {
    const ChannelRows plain = channelRows(store, settings, ch);
    const ChannelQuality quality = signalQuality(plain);
    const ChannelRows rows = quality.leavingOut(plain);
    add(quality.usable());
    lap(spent.quality);
    for (const RowInterval &interval : intervals) add(intervalStats(plain, interval).signal[0].mean);
    lap(spent.stats);
    const int released = 200000 + 20 * 300;
    const OcclusionKinetics k =
        occlusionKinetics(rows, {200000, released, recoveryEndRow(marks, released, store.length())});
    add(k.baseline + k.endOcclusion + k.peak);
    lap(spent.kinetics);
    add(rampBreakpoint(rows, {0, store.length()}).time);
    lap(spent.breakpoint);
  }
  return checksum;
}

// The record written to a file, read back plainly, then read back and measured.
int timeFileAndMeasures(const Recording &store, const AcquisitionSettings &settings) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("eight-hours.csv"));
  if (!csv::writeMeasurementCsvFile(path, store, settings).ok()) {
    std::puts("cannot write the record's file");
    return 1;
  }
  double readMs[Runs], measuresMs[Runs];
  double checksum = 0;
  MeasureTimes spent;
  auto read = std::make_unique<Recording>();
  for (int run = 0; run < Runs; ++run) {
    AcquisitionSettings readSettings;
    ViewState view;
    const double start = cpuMs();
    if (!csv::readMeasurementCsvFile(path, *read, readSettings, view).ok()) return 1;
    const double readEnd = cpuMs();
    readMs[run] = readEnd - start;
    checksum += allMeasures(*read, readSettings, spent);
    measuresMs[run] = cpuMs() - readEnd;
  }
  std::sort(readMs, readMs + Runs);
  std::sort(measuresMs, measuresMs + Runs);
  std::printf("all measures of the 8-hour two-channel record read from its file (processor time):\n");
  std::printf("  plain read: best %.0f ms, median %.0f ms\n", readMs[0], readMs[Runs / 2]);
  std::printf(
      "  measures after the read: best %.0f ms, median %.0f ms, worst %.0f ms (target %.0f ms; checksum "
      "%.3f)\n",
      measuresMs[0], measuresMs[Runs / 2], measuresMs[Runs - 1], MeasuresTargetMs, checksum);
  std::printf(
      "  per run: signal quality %.0f ms, interval statistics %.0f ms, kinetics %.0f ms, breakpoint %.0f "
      "ms\n",
      spent.quality / Runs, spent.stats / Runs, spent.kinetics / Runs, spent.breakpoint / Runs);
  return measuresMs[Runs / 2] <= MeasuresTargetMs ? 0 : 1;
}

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
  const OcclusionKinetics k =
      occlusionKinetics(channelRows(*store, settings, 0), {200000, 200000 + 20 * 300, MaxSamples});
  std::printf("occlusion kinetics (5 min occlusion, 120 s recovery at 20 Hz): %.1f ms (tau %.2f s)\n",
              static_cast<double>(timer.nsecsElapsed()) / 1e6, k.tau);
  const int measures = timeFileAndMeasures(*store, settings);
  return times[Runs / 2] <= TargetMs && measures == 0 ? 0 : 1;
}
