/*
 * Checks that the overview drawn by pixel columns looks like the one drawn sample by sample. A
 * noisy record is painted off screen in both ways, and once without channels to get the bare
 * background. The background tells which pixels belong to traces, and those must agree between the
 * two pictures.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>
#include <random>

#include "support/recording_access.h"
#include "view/chart_painter.h"
#include "view/window_style.h"

namespace {

// A noisy two-channel record, so that pixel columns hold samples far apart.
void fillNoisy(Recording &store, int count) {
  // The fixed seed gives the same record in each run, so the agreement does not vary.
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0, 0.03);
  store.channelCount = 2;
  for (int ch = 0; ch < 2; ++ch) {
    for (int i = 0; i < count; ++i) {
      Sample &s = RecordingAccess::record(store, ch, i);
      s = Sample{};
      // The second channel runs one radian ahead, which keeps the two channels' traces apart.
      const double t = i / 150.0 + ch;
      s.sto2 = static_cast<float>(0.6 + 0.15 * std::sin(t) + noise(random));
      s.oxhb = static_cast<float>(0.1 + 0.08 * std::sin(2.1 * t) + noise(random));
      s.acc[0] = static_cast<float>(std::sin(3 * t) + 10 * noise(random));
      s.acc[1] = static_cast<float>(0.5 * std::cos(t) + noise(random));
      s.acc[2] = static_cast<float>(-0.5 + noise(random));
    }
    RecordingAccess::setCount(store, ch, count);
  }
  RecordingAccess::setLength(store, count);
}

// Sets the channel count of the store it is given, and 0 leaves only the background. The traces
// setting is the other thing that differs between the pictures.
QImage overview(Recording &store, ChartPainter::OverviewTraces traces, int channels) {
  AcquisitionSettings acq;
  ViewState view;
  view.overviewMode = true;
  view.overviewLength = store.length();
  view.chartPoints = 398;
  store.channelCount = channels;
  ChartSelectors selectors;
  selectors.sensor = 1;
  QImage image(836, 500, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(programFont());
  ChartPainter chart;
  chart.setOverviewTraces(traces);
  const ChartInputs in{store, acq, view, selectors, {}};
  chart.paint(painter, image.size(), in);
  return image;
}

// Share of the pixels that traces changed in `a` which hold the same colour in `b`.
double agreement(const QImage &a, const QImage &b, const QImage &blank) {
  // Counts in one direction only: a pixel traced in b alone is not seen, so the test calls this
  // both ways round.
  qint64 traced = 0, same = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) == blank.pixel(x, y)) continue;
      ++traced;
      same += a.pixel(x, y) == b.pixel(x, y);
    }
  // A picture without traces scores 0 and fails, instead of passing for lack of differences.
  return traced == 0 ? 0 : static_cast<double>(same) / traced;
}

}  // namespace

TEST(OverviewColumns, LookLikeEverySampleDrawnInTurn) {
  auto store = std::make_unique<Recording>();
  // 300 samples are fewer than the picture's pixel columns; 4000 put several into one column.
  for (const int count : {300, 4000}) {
    fillNoisy(*store, count);
    const QImage blank = overview(*store, ChartPainter::OverviewTraces::Columns, 0);
    const QImage columns = overview(*store, ChartPainter::OverviewTraces::Columns, 2);
    const QImage everySample = overview(*store, ChartPainter::OverviewTraces::EverySample, 2);
    EXPECT_GE(agreement(columns, everySample, blank), 0.99) << count << " samples";
    EXPECT_GE(agreement(everySample, columns, blank), 0.99) << count << " samples";
  }
}
