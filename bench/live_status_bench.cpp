// The cost of the live status line at 2 x 20 Hz: one refresh every 250 ms counts the ten new
// samples of each channel and formats one line. A simulated hour of refreshes is timed and given
// as CPU time per second of measurement.

#include <cstdio>
#include <ctime>
#include <memory>

#include "control/live_status.h"
#include "data/acquisition.h"

namespace {

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

}  // namespace

int main() {
  constexpr int RateHz = 20, RefreshesPerSecond = 4, Seconds = 3600;
  auto store = std::make_unique<Recording>();
  store->channelCount = 2;
  const DateTime start = encodeDateTime(2026, 12, 15, 9, 0, 0);
  LossTally tally;
  QString shown;
  long changes = 0;
  double cpu = 0;
  for (int refresh = 0; refresh < Seconds * RefreshesPerSecond; ++refresh) {
    for (int k = 0; k < RateHz / RefreshesPerSecond; ++k) {
      for (int ch = 0; ch < 2; ++ch) {
        Sample &s = store->current[ch];
        s.seq = static_cast<uint8_t>(store->count(ch));
        s.time = addMilliseconds(start, 50LL * store->count(ch));
        store->append(ch);
      }
    }
    const double before = cpuSeconds();
    tally.update(*store, Activity::RealTime);
    const QString line = liveStatusText(liveFigures(*store, RateInterval[0], tally));
    if (line != shown) {
      shown = line;
      ++changes;
    }
    cpu += cpuSeconds() - before;
  }
  std::printf("%d refreshes: %.1f us each, %.4f %% of one core at 2 x %d Hz (%ld line changes)\n",
              Seconds * RefreshesPerSecond, cpu * 1e6 / (Seconds * RefreshesPerSecond), cpu * 100.0 / Seconds,
              RateHz, changes);
  std::printf("last line: %s\n", qPrintable(shown));
  return 0;
}
