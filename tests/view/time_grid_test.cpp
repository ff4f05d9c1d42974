/*
 * Checks the arithmetic behind the charts' time axis: grid steps, line positions, labels, and the
 * scales that turn samples into pixels and back. The functions are called directly with small
 * numbers, without painting anything. In the scale tests the plot starts at pixel 20, so that
 * offset is part of each position.
 */
#include <gtest/gtest.h>

#include "view/time_grid.h"

TEST(DetailTimeGrid, StepIsOneHundredSamplesUpTo200MsElse120) {
  EXPECT_EQ(gridStepSamples(0), 100);
  EXPECT_EQ(gridStepSamples(2), 100);
  EXPECT_EQ(gridStepSamples(3), 120);
  EXPECT_EQ(gridStepSamples(5), 120);
}

TEST(DetailTimeGrid, FirstLineIsStrictlyRightOfTheFirstSample) {
  EXPECT_EQ(firstGridLine(0, 100), 100);
  // Sample 200 is itself a multiple of the step, yet the line there is skipped.
  EXPECT_EQ(firstGridLine(200, 100), 300);
  EXPECT_EQ(firstGridLine(250, 100), 300);
  EXPECT_EQ(firstGridLine(119, 120), 120);
}

TEST(DetailTimeGrid, ElapsedLabelsRunPast24HoursWithoutWrapping) {
  EXPECT_EQ(elapsedSeconds(50, 100), 5);
  EXPECT_EQ(elapsedSeconds(5000, 120), 600);
  // 576000 samples of 5 s are 800 hours. In milliseconds that is 2880000000, too much for a signed
  // 32-bit integer.
  EXPECT_EQ(elapsedSeconds(5000, 576000), 2880000);
  EXPECT_EQ(elapsedLabel(5), "0:00:05");
  EXPECT_EQ(elapsedLabel(3 * 3600 + 61), "3:01:01");
  EXPECT_EQ(elapsedLabel(25 * 3600), "25:00:00");
  EXPECT_EQ(elapsedLabel(2880000), "800:00:00");
}

TEST(DetailTimeGrid, ClockLabelIsTheTimeOfDayAndWrapsAtMidnight) {
  const DateTime start = encodeDateTime(2026, 12, 15, 23, 59, 50);
  EXPECT_EQ(clockLabel(start, 5), "23:59:55");
  // 15 s after 23:59:50 is past midnight. The hour has no leading zero.
  EXPECT_EQ(clockLabel(start, 15), "0:00:05");
}

TEST(DetailTimeGrid, LabelFitsOnlyWithRoomOnBothSidesAndBesideTheTitles) {
  EXPECT_TRUE(labelFits(20, 100, 20, 820));
  EXPECT_FALSE(labelFits(20, 40, 20, 820));  // 20 < 20 fails
  EXPECT_TRUE(labelFits(20, 41, 20, 820));
  // The right side is strict as well: 800 + 20 reaches 820 and fails, just as 760 + 20 + 40 does
  // in the last case.
  EXPECT_FALSE(labelFits(20, 800, 20, 820));
  EXPECT_FALSE(labelFits(20, 100, 20, 820, 60));  // 60 + 20 < 80 fails
  EXPECT_TRUE(labelFits(20, 101, 20, 820, 60));
  EXPECT_FALSE(labelFits(20, 760, 20, 820, 0, 40));
}

TEST(OverviewGridStep, PicksTheSmallestRoundStepAtLeast100PixelsApart) {
  struct Case {
    unsigned tmax;
    int chartPoints;
    unsigned step;
  };
  // The last case needs exactly 30 s for 100 pixels, and an equal step is accepted. For 2880000 s
  // the need would be 360000 s, but the steps end at one day.
  for (const Case c : {Case{3600, 398, 600},        // one hour at 50 ms in 796 pixels: a = 452
                       Case{39, 398, 5},            // 500 samples at 50 ms: a = 4
                       Case{12 * 3600, 400, 7200},  // twelve hours in 800 pixels: a = 5400
                       Case{0, 400, 1}, Case{60, 400, 10}, Case{4000, 400, 600}, Case{200000, 400, 43200},
                       Case{2880000, 400, 86400}, Case{30, 50, 30}}) {
    EXPECT_EQ(overviewGridStep(c.tmax, c.chartPoints), c.step) << c.tmax;
  }
}

TEST(OverviewGridStep, NoDetailPaintYetStillGivesAStep) {
  // With zero points there is no width to divide by, and the longest step is used.
  EXPECT_EQ(overviewGridStep(3600, 0), 86400u);
}

TEST(OverviewScale, OneHourRecordGetsFiveGridLines) {
  const OverviewScale os = overviewScale(72000, 50, 20, 796);
  EXPECT_EQ(os.tmax, 3600u);
  const unsigned D = overviewGridStep(os.tmax, 398);
  int lines = 0;
  // The lines stand at 600, 1200, 1800, 2400 and 3000 s; the end of the record at 3600 gets none.
  for (unsigned t = D; t < os.tmax && os.timeX(t) < 20 + 796; t += D) ++lines;
  EXPECT_EQ(lines, 5);
  EXPECT_EQ(os.sampleX(0), 20);
  EXPECT_EQ(os.sampleX(71999), 20 + 795);
}

TEST(OverviewScale, ShortRecordIsDrawnAtAboutOnePixelPerSample) {
  const OverviewScale os = overviewScale(500, 50, 20, 796);
  // The plot's width sets the time shown: 796 pixels of 50 ms are 39.8 s, cut to 39, though the
  // record lasts 25 s.
  EXPECT_EQ(os.tmax, 39u);
  EXPECT_NEAR(os.sampleX(499) - 20, 510, 2);
}

TEST(OverviewScale, TinyPlotStillSpansAtLeastOneSecond) {
  const OverviewScale os = overviewScale(10, 50, 20, 10);
  // Ten pixels of 50 ms are half a second, raised to 1 s. Sample 9 at 0.45 s then lies 4.5 pixels
  // in, cut to 4.
  EXPECT_EQ(os.tmax, 1u);
  EXPECT_EQ(os.sampleX(9), 24);
}

TEST(DetailScale, WithoutZoomTwoPixelsASampleAndZoomedTheSamePlotSpansTheZoomsSamples) {
  const DetailScale plain = detailScale(1000, 490, 490);
  EXPECT_EQ(plain.sampleX(1000), 20);
  EXPECT_EQ(plain.sampleX(1007), 34);
  EXPECT_EQ(plain.sampleAt(34), 1007);
  // Both pixels of a sample lead back to it.
  EXPECT_EQ(plain.sampleAt(35), 1007);
  // -3.5 samples are cut toward zero, so a short move counts the same in both directions.
  EXPECT_EQ(plain.samplesFor(-7), -3);
  EXPECT_FALSE(plain.columns());

  const DetailScale in = detailScale(1000, 98, 490);  // ten pixels a sample
  EXPECT_EQ(in.sampleX(1003), 50);
  EXPECT_EQ(in.sampleAt(59), 1003);
  EXPECT_EQ(in.samplesFor(25), 2);

  const DetailScale out = detailScale(0, 9800, 490);  // ten samples a pixel
  EXPECT_TRUE(out.columns());
  EXPECT_EQ(out.sampleX(9799), 20 + 979);
  EXPECT_EQ(out.sampleAt(21), 10);
  EXPECT_EQ(out.samplesFor(100), 1000);
  // One pixel left of the plot is ten samples before the first, so the result can be negative and
  // is not a valid index by itself.
  EXPECT_EQ(out.sampleAt(19), -10) << "left of the plot";
}

// For 72000 samples across 980 pixels, 100 pixels are about 7347 samples or 367 s; the next round
// time is 600 s, which is 12000 samples. A span of 490 keeps the unzoomed steps of 100 and 120.
TEST(DetailTimeGrid, ZoomedTheStepIsARoundTimeAtLeast100PixelsApart) {
  struct Case {
    int rateIndex, span, expected;
  };
  // 490 samples across 980 pixels; 50 ms (rate 0) and 5 s (rate 5) a sample.
  for (const Case c : {Case{0, 490, 100}, Case{3, 490, 120}, Case{0, 100, 20}, Case{0, 72000, 12000},
                       Case{0, 576000, 72000}, Case{5, 10, 1}, Case{5, 17280, 2160}})
    EXPECT_EQ(detailGridStep(c.rateIndex, c.span, 490), c.expected) << c.rateIndex << " " << c.span;
}
