/*
 * Pins down the arithmetic of zooming a chart and the state that remembers it. steppedSpan picks
 * the next number of samples across, firstAfterZoom then picks the first sample to show so that
 * the anchor stays put, and ViewState holds the chosen span. The first two work on plain numbers,
 * so their limits are checked from tables of cases.
 */
#include <gtest/gtest.h>

#include "data/view_state.h"
#include "data/view_zoom.h"

using view_zoom::Step;

namespace {
constexpr int Plot = 490;              // samples across a 1020-pixel chart at two pixels each
constexpr int EightHours = 8 * 72000;  // samples of 50 ms
}  // namespace

// The steps a record of eight hours at 50 ms goes through from the plot's own width.
TEST(ViewZoom, StepsRunFromFiveSecondsToTheWholeRecordThroughThePlotsOwnWidth) {
  std::vector<int> out{Plot};
  // A step that returns the span it was given means the end is reached, which is what stops this
  // loop. At 50 ms a sample, 600 is 30 seconds and 72000 is one hour.
  for (int span = Plot, next; (next = view_zoom::steppedSpan(Step::Out, span, Plot, 50, EightHours)) != span;
       span = next)
    out.push_back(next);
  EXPECT_EQ(out, (std::vector<int>{Plot, 600, 1200, 2400, 6000, 12000, 24000, 36000, 72000, 144000, 288000,
                                   EightHours}));
  std::vector<int> in{Plot};
  for (int span = Plot, next; (next = view_zoom::steppedSpan(Step::In, span, Plot, 50, EightHours)) != span;
       span = next)
    in.push_back(next);
  // 200 and 100 samples are ten and five seconds.
  EXPECT_EQ(in, (std::vector<int>{Plot, 200, 100}));
  EXPECT_EQ(view_zoom::steppedSpan(Step::WholeRecord, 100, Plot, 50, EightHours), EightHours);
}

TEST(ViewZoom, LimitsHoldForShortRecordsAndSlowRates) {
  struct Case {
    const char *what;
    Step step;
    int span, intervalMs, length, expected;
  };
  // In the third case 12 samples of 5 s span a minute; the next step, 30 s, would be only 6
  // samples, so the minimum of 10 applies.
  for (const Case c :
       {Case{"a record shorter than the plot zooms out no further", Step::Out, Plot, 50, 300, Plot},
        Case{"its whole record is the plot", Step::WholeRecord, 100, 50, 300, Plot},
        Case{"5 s samples: never fewer than ten across", Step::In, 12, 5000, 5000, 10},
        Case{"at the fewest, zooming in stays", Step::In, 10, 5000, 5000, 10},
        Case{"at the whole record, zooming out stays", Step::Out, EightHours, 50, EightHours, EightHours},
        Case{"a span between steps goes to the next one", Step::Out, 700, 50, EightHours, 1200}})
    EXPECT_EQ(view_zoom::steppedSpan(c.step, c.span, Plot, c.intervalMs, c.length), c.expected) << c.what;
}

TEST(ViewZoom, TheAnchorKeepsItsPlaceAndTheViewStaysInTheRecord) {
  struct Case {
    const char *what;
    int anchor, first, oldSpan, newSpan, length, expected;
  };
  // The anchor's share of the old span is kept: 750 lies a quarter into 500..1500, so with 2000
  // across the view starts at 750 - 500 = 250. The result is then held within the record: 9900 -
  // 3600 = 6300 becomes 10000 - 4000 = 6000. When the view is wider than the record, the limit of
  // 0 wins.
  for (const Case c : {Case{"the middle stays the middle", 1000, 500, 1000, 200, 10000, 900},
                       Case{"a quarter across stays a quarter across", 750, 500, 1000, 2000, 10000, 250},
                       Case{"zooming out at the start holds at sample 0", 100, 0, 1000, 4000, 10000, 0},
                       Case{"zooming out at the end holds at the end", 9900, 9000, 1000, 4000, 10000, 6000},
                       Case{"an anchor off screen comes to the middle", 5000, 0, 1000, 1000, 10000, 4500},
                       Case{"a view wider than the record starts at 0", 50, 0, 100, 400, 300, 0}})
    EXPECT_EQ(view_zoom::firstAfterZoom(c.anchor, c.first, c.oldSpan, c.newSpan, c.length), c.expected)
        << c.what;
}

TEST(ViewState, TheZoomOwnsTheSamplesAcrossUntilANewRecordAndFollowsThePlotWithout) {
  ViewState view;
  view.setPlotPoints(Plot);
  EXPECT_EQ(view.chartPoints, Plot);
  view.zoomTo(72000);
  EXPECT_EQ(view.chartPoints, 72000);
  EXPECT_EQ(view.twoPixelPoints(), Plot) << "the overview's grid still goes by the plot";
  view.setPlotPoints(300);  // the window narrowed: the zoom stays
  EXPECT_EQ(view.chartPoints, 72000);
  EXPECT_EQ(view.samplesAcross(123), 72000);
  view.zoomTo(300);  // back to the plot's own two pixels a sample, which follows the width again
  // Zero stands for no zoom, so chartPoints goes by the plot's width again.
  EXPECT_EQ(view.zoomPoints, 0);
  view.setPlotPoints(Plot);
  EXPECT_EQ(view.chartPoints, Plot);
  view.zoomTo(100);
  view.startRecord();
  EXPECT_EQ(view.zoomPoints, 0);
  EXPECT_EQ(view.chartPoints, Plot);
}
