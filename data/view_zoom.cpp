/*
 * Stateless arithmetic for zooming the chart, counted in samples. One part chooses the next span,
 * the other places a span around an anchor.
 */
#include "data/view_zoom.h"

#include <algorithm>
#include <array>

namespace view_zoom {

namespace {
constexpr std::array<int, 15> StepSeconds = {5,    10,   30,   60,    120,   300,   600,  1200,
                                             1800, 3600, 7200, 14400, 28800, 43200, 86400};
}  // namespace

int fewestSamples(int intervalMs) {
  // 50 ms gives 100 samples; 1000 ms would give 5, so the floor of ten applies.
  return std::max(5000 / std::max(intervalMs, 1), 10);
}

int mostSamples(int length, int plotPoints) {
  return std::max({length, plotPoints, 1});
}

int steppedSpan(Step step, int span, int plotPoints, int intervalMs, int length) {
  const int fewest = fewestSamples(intervalMs), most = std::max(mostSamples(length, plotPoints), fewest);
  if (step == Step::WholeRecord) return most;
  std::array<qint64, StepSeconds.size() + 3> candidates{};
  size_t n = 0;
  for (const int seconds : StepSeconds) candidates[n++] = seconds * 1000LL / std::max(intervalMs, 1);
  candidates[n++] = plotPoints;
  candidates[n++] = fewest;
  candidates[n++] = most;
  // The candidates are unsorted, so the scan keeps the nearest one on the wanted side; next ==
  // span means none was found yet.
  qint64 next = span;
  for (const qint64 c : candidates) {
    if (c < fewest || c > most) continue;
    if (step == Step::In && c < span && (next == span || c > next)) next = c;
    if (step == Step::Out && c > span && (next == span || c < next)) next = c;
  }
  return static_cast<int>(next);
}

// With anchor 150, first 100 and a span going from 100 to 50, the offset 50 becomes 25 and the
// view starts at 125.
int firstAfterZoom(int anchor, int first, int oldSpan, int newSpan, int length) {
  qint64 start;
  if (anchor < first || anchor >= first + oldSpan || oldSpan <= 0)
    start = anchor - newSpan / 2;
  else
    start = anchor - (static_cast<qint64>(anchor - first) * newSpan + oldSpan / 2) / oldSpan;
  return static_cast<int>(std::clamp<qint64>(start, 0, std::max(length - newSpan, 0)));
}

}  // namespace view_zoom
