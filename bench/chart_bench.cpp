// Paint times of the chart on a full store: two channels of 576000 samples, sensor plot on, a
// 1920 x 1080 chart area. The detail paint and the overview are timed; the overview drawn through
// every sample is the baseline. Times are the painting thread's CPU time, then the wall time.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "data/date_time.h"
#include "tests/support/recording_access.h"
#include "view/chart_painter.h"

namespace {

constexpr QSize Area(1920, 1080);

void fillFullStore(Recording &store) {
  store.channelCount = 2;
  for (int ch = 0; ch < 2; ++ch) {
    for (int i = 0; i < MaxSamples; ++i) {
      Sample &s = RecordingAccess::record(store, ch, i);
      const double t = i / 300.0 + ch;
      const double wobble = std::sin(i * 0.37) * 0.01;
      s.index = i;
      s.time = addMilliseconds(encodeDateTime(2026, 12, 15, 8, 0, 0), 50LL * i);
      s.vbat = 3.1f;
      s.sto2 = static_cast<float>(0.65 + 0.1 * std::sin(t) + wobble);
      s.oxhb = static_cast<float>(0.12 + 0.05 * std::sin(1.3 * t) + wobble);
      s.dxhb = static_cast<float>(0.04 + 0.02 * std::cos(0.7 * t));
      s.tohb = s.oxhb + s.dxhb;
      for (int a = 0; a < 3; ++a) s.acc[a] = static_cast<float>(0.6 * std::sin(t * (a + 1)) + 10 * wobble);
    }
    RecordingAccess::setCount(store, ch, MaxSamples);
    store.startTime[ch] = store.samples(ch)[0].time;
    store.current[ch] = store.samples(ch)[MaxSamples - 1];
  }
  RecordingAccess::setLength(store, MaxSamples);
  for (int k = 0; k < 200; ++k) RecordingAccess::eventList(store, 0)[k] = k * 2800;
}

// CPU time of this thread, so that other work on a shared machine does not count.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Timing {
  double median = 0, worst = 0, wallMedian = 0;
};

template <class Paint>
Timing timeRuns(int runs, Paint paint) {
  std::vector<double> cpu, wall;
  for (int r = 0; r < runs; ++r) {
    QElapsedTimer timer;
    timer.start();
    const double start = cpuMs();
    paint();
    cpu.push_back(cpuMs() - start);
    wall.push_back(timer.nsecsElapsed() / 1.0e6);
  }
  std::sort(cpu.begin(), cpu.end());
  std::sort(wall.begin(), wall.end());
  return {cpu[cpu.size() / 2], cpu.back(), wall[wall.size() / 2]};
}

void report(const char *what, const Timing &t, const char *target) {
  std::printf("%-24s cpu median %8.2f ms  worst %8.2f ms  wall median %8.2f ms  %s\n", what, t.median,
              t.worst, t.wallMedian, target);
}

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  auto store = std::make_unique<Recording>();
  fillFullStore(*store);
  AcquisitionSettings acq;
  ViewState view;
  ChartSelectors selectors;
  selectors.sensor = 1;
  selectors.ave = 2;
  ScrollBarModel bar;
  QImage image(Area, QImage::Format_ARGB32_Premultiplied);
  ChartPainter chart;

  Activity activity = Activity::Idle;
  const auto paint = [&] {
    image.fill(Qt::white);
    QPainter painter(&image);
    const ChartInputs in{*store, acq, view, selectors, bar, activity};
    chart.paint(painter, Area, in);
  };

  activity = Activity::RealTime;  // follow mode: the newest window
  const Timing detail = timeRuns(50, paint);
  activity = Activity::Idle;
  bar.visible = true;
  bar.position = 300000;
  const Timing review = timeRuns(50, paint);

  view.overviewMode = true;
  view.overviewLength = store->length();
  const Timing overview = timeRuns(10, paint);
  image.save(QStringLiteral("chart_bench_overview.png"));
  // Every sample drawn as line segments (left out with --no-baseline); with --polyline-path also as one
  // polyline path through the wide-pen stroker, which takes minutes.
  const bool withBaseline = !app.arguments().contains(QStringLiteral("--no-baseline"));
  Timing segments;
  if (withBaseline) {
    chart.setOverviewTraces(ChartPainter::OverviewTraces::EverySample);
    segments = timeRuns(3, paint);
    image.save(QStringLiteral("chart_bench_overview_every_sample.png"));
  }
  const bool withPath = app.arguments().contains(QStringLiteral("--polyline-path"));
  Timing path;
  if (withPath) {
    chart.setOverviewTraces(ChartPainter::OverviewTraces::EverySamplePath);
    path = timeRuns(1, paint);
  }

  std::printf("chart area %dx%d, 2 x %d samples, sensor plot on\n", Area.width(), Area.height(), MaxSamples);
  report("detail paint, follow", detail, "(target < 5 ms)");
  report("detail paint, review", review, "(target < 5 ms)");
  report("overview, columns", overview, "(target < 50 ms)");
  if (withBaseline) report("overview, every sample", segments, "(baseline)");
  if (withPath) report("overview, one polyline", path, "(baseline, one run)");
  return 0;
}
