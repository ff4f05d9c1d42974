/*
 * Checks the arithmetic that places a chart on its area, without drawing anything. chartScale
 * turns the selector positions into an averaging length and a value range, chartLayout turns the
 * area's size and font height into plot edges, and the mapping functions use both to turn values
 * into pixel rows. Rows grow downwards, so a larger value has a smaller y. The expected numbers
 * mostly assume a 20 pixel margin and two pixels per sample.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "view/chart_colors.h"
#include "view/chart_layout.h"

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
}

TEST(ChartScale, SelectorsGiveAverageLengthScaleAndLabelDigits) {
  struct Case {
    int ave, amp, N;
    double k, lo, hi;
    int d;
  };
  // The averaging length is 2 × ave + 1, so it is odd: 5 gives 11. The range is -0.1 to 0.3 times
  // the factor, so factor 4 gives -0.4 to 1.2.
  for (const Case c :
       {Case{0, 0, 1, 4, -0.4, 1.2, 1}, Case{1, 1, 3, 2, -0.2, 0.6, 1}, Case{5, 2, 11, 1, -0.1, 0.3, 1},
        Case{2, 3, 5, 0.5, -0.05, 0.15, 3}, Case{3, 4, 7, 0.25, -0.025, 0.075, 3}}) {
    const ChartScale s = chartScale(c.ave, c.amp);
    EXPECT_EQ(s.averageLength, c.N);
    EXPECT_DOUBLE_EQ(s.hbFactor, c.k);
    EXPECT_DOUBLE_EQ(s.lo, c.lo);
    EXPECT_DOUBLE_EQ(s.hi, c.hi);
    EXPECT_EQ(s.tickDecimals, c.d) << "amp " << c.amp;
  }
}

TEST(ChartLayout, WithoutSensorPlotTheMainPlotFillsTheHeight) {
  // 840 - 2 × 20 = 800 pixels hold 400 samples. The height of 400 - 40 = 360 covers 0.4 mM, from
  // -0.1 to 0.3, which makes 900 pixels per mM.
  const ChartLayout l = chartLayout(840, 400, 13, false, chartScale(0, 2));
  EXPECT_EQ(l.margin, 20);
  EXPECT_EQ(l.left, 20);
  EXPECT_EQ(l.plotWidth, 800);
  EXPECT_EQ(l.right, 820);
  EXPECT_EQ(l.samplesAcross, 400);
  EXPECT_EQ(l.top, 20);
  EXPECT_EQ(l.bottom, 380);
  EXPECT_EQ(l.plotHeight, 360);
  EXPECT_DOUBLE_EQ(l.pixelsPerMm, 900);
  EXPECT_FALSE(l.sensorShown);
}

TEST(ChartLayout, SensorPlotTakesAThirdBelowTheMainPlot) {
  // The 60 taken off the height are three margins: above, between and below the plots. That is why
  // the sensor plot starts at 646 + 20 = 666.
  const ChartLayout l = chartLayout(1920, 1000, 13, true, chartScale(0, 2));
  // A = 1000 - 60 = 940, P = floor(1880 / 3) = 626, SH = 314.
  EXPECT_EQ(l.plotHeight, 626);
  EXPECT_EQ(l.sensorHeight, 314);
  EXPECT_EQ(l.top, 20);
  EXPECT_EQ(l.bottom, 646);
  EXPECT_EQ(l.sensorTop, 666);
  EXPECT_EQ(l.sensorBottom, 980);
  EXPECT_EQ(l.samplesAcross, 940);
}

TEST(ChartLayout, TallFontWidensTheMarginAndOddWidthRoundsPointsDown) {
  // The taller font widens the margin above and below but not at the sides: (841 - 40) / 2 =
  // 400.5, cut to 400, while the bottom is 300 - 27 = 273.
  const ChartLayout l = chartLayout(841, 300, 25, false, chartScale(0, 2));
  EXPECT_EQ(l.margin, 27);
  EXPECT_EQ(l.samplesAcross, 400);
  EXPECT_EQ(l.bottom, 273);
}

TEST(ChartLayout, AreaTooSmallForAChartHasNoPoints) {
  // 30 - 40 leaves a width of -10. The width stays negative, but the sample count stops at 0, so
  // it can serve as a loop bound or size.
  const ChartLayout l = chartLayout(30, 10, 13, true, chartScale(0, 2));
  EXPECT_EQ(l.samplesAcross, 0);
  EXPECT_LT(l.plotWidth, 0);
}

// Only the upper side is clamped. 0.5 lies at 380 - 0.5 × 360 = 200, whereas a negative value gets
// a row below the plot's bottom.
TEST(ValueMapping, StO2AboveOneOrNotANumberIsOnTopAndBelowZeroFallsUnderTheBottom) {
  const ChartLayout l = chartLayout(840, 400, 13, false, chartScale(0, 2));
  EXPECT_EQ(sto2Y(1.2, l), l.top);
  EXPECT_EQ(sto2Y(NaN, l), l.top);
  EXPECT_EQ(sto2Y(1.0, l), l.top);
  EXPECT_EQ(sto2Y(0.0, l), l.bottom);
  EXPECT_EQ(sto2Y(0.5, l), 200);
  EXPECT_GT(sto2Y(-0.1, l), l.bottom);
  EXPECT_GT(sto2Y(-std::numeric_limits<double>::infinity(), l), l.bottom);
}

TEST(ValueMapping, HaemoglobinIsClampedToThePlotAtEachScale) {
  const ChartLayout l = chartLayout(840, 400, 13, false, chartScale(0, 2));
  const ChartScale x1 = chartScale(0, 2);
  EXPECT_EQ(hbY(0.5, x1, l), l.top);
  EXPECT_EQ(hbY(-0.2, x1, l), l.bottom);
  EXPECT_EQ(hbY(NaN, x1, l), l.top);
  EXPECT_EQ(hbY(0.3, x1, l), l.top);
  // Zero is 0.1 above the lower end of a range 0.4 high, so a quarter of the plot lies beneath it:
  // 380 - 90 = 290.
  EXPECT_EQ(hbY(0.0, x1, l), l.bottom - l.plotHeight / 4);  // the 0.0 line
  EXPECT_EQ(hbY(-0.1, x1, l), l.bottom);
  const ChartScale x025 = chartScale(0, 0);
  const ChartLayout l025 = chartLayout(840, 400, 13, false, x025);
  // At factor 4 the range is 1.6 high and 0.8 is 0.4 below its top, again a quarter: 20 + 90 =
  // 110.
  EXPECT_EQ(hbY(0.8, x025, l025), l025.top + l025.plotHeight / 4);
  EXPECT_EQ(hbY(1.3, x025, l025), l025.top);
}

TEST(ValueMapping, CheckLevelsAboveSixtyThousandSitOnTop) {
  const ChartLayout l = chartLayout(840, 400, 13, false, chartScale(0, 2));
  EXPECT_EQ(checkY(65000, l), l.top);
  EXPECT_EQ(checkY(60000, l), l.top);
  // 60000 is full scale, so 30000 falls half-way.
  EXPECT_EQ(checkY(30000, l), l.top + l.plotHeight / 2);
  EXPECT_EQ(checkY(0, l), l.bottom);
}

TEST(ValueMapping, SensorValuesStayInsideTheSensorPlot) {
  const ChartLayout l = chartLayout(1920, 1000, 13, true, chartScale(0, 2));
  const int C = (l.sensorTop + l.sensorBottom) / 2;
  EXPECT_EQ(sensorY(0, 2, l), C);
  // The range of 2 reaches from the centre to either edge, so 1 is a quarter of the height: 823 -
  // 78.5 = 744.5, rounded down to 744.
  EXPECT_EQ(sensorY(1, 2, l), static_cast<int>(std::floor(C - l.sensorHeight / 4.0)));
  EXPECT_EQ(sensorY(5, 2, l), l.sensorTop);
  EXPECT_EQ(sensorY(-5, 2, l), l.sensorBottom);
  EXPECT_EQ(sensorY(NaN, 2, l), l.sensorTop);
}

TEST(TickText, HaemoglobinLabelsFollowTheScale) {
  struct Case {
    int amp;
    const char *r1, *r2;
  };
  // The labels stand at 0.2 and 0.1 times the factor. At factor 0.25 these are 0.05 and 0.025,
  // which one decimal could not tell apart, hence three digits.
  for (const Case c :
       {Case{2, "0.2", "0.1"}, Case{0, "0.8", "0.4"}, Case{3, "0.100", "0.050"}, Case{4, "0.050", "0.025"}}) {
    const ChartScale s = chartScale(0, c.amp);
    EXPECT_EQ(hbTickText(0.2 * s.hbFactor, s.tickDecimals), c.r1);
    EXPECT_EQ(hbTickText(0.1 * s.hbFactor, s.tickDecimals), c.r2);
  }
}

TEST(TickText, SensorLabelsShowHalfTheRange) {
  // The sign is written out on both sides, and a decimal appears only when the half is not whole:
  // 125 gives 62.5, 8 gives 4.
  EXPECT_EQ(sensorTickText(125, true), "+62.5");
  EXPECT_EQ(sensorTickText(125, false), "-62.5");
  EXPECT_EQ(sensorTickText(8, true), "+4");
  EXPECT_EQ(sensorTickText(8, false), "-4");
  EXPECT_EQ(sensorTickText(2000, true), "+1000");
  EXPECT_EQ(hbTitle(1), "DXHb[mM]");
}

TEST(Palette, BrightDownDimsTraceColoursOnly) {
  using namespace ChartColor;
  EXPECT_EQ(BrightDown(Red), Maroon);
  EXPECT_EQ(BrightDown(Lime), Green);
  EXPECT_EQ(BrightDown(Blue), Navy);
  EXPECT_EQ(BrightDown(Fuchsia), Purple);
  // Teal is not one of the four colours above that have a darker partner, and it comes out Black.
  EXPECT_EQ(BrightDown(Teal), Black);
  EXPECT_EQ(channelColour(Blue, true), Blue);
  EXPECT_EQ(channelColour(Blue, false), Navy);
}
