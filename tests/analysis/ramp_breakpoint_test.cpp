/*
 * Checks that a ramp is split into two straight lines at the right row, with slopes, levels at the
 * split and r² known beforehand. Each test fills channel 0 with a function of time and passes
 * rampBreakpoint() a half-open row range. A range with too few samples comes back as NaN with a
 * reason.
 */
#include <gtest/gtest.h>

#include "analysis/ramp_breakpoint.h"
#include "tests/support/recording_access.h"
#include "tests/support/synthetic_record.h"

// Two lines with a step of 1 % between them at a known time (so that no row lies on both): the split
// is found at that row with both slopes exact.
TEST(RampBreakpoint, TwoLinesAreSplitWhereTheyMeet) {
  struct Case {
    int rateIndex;
    double breakAt, before, after;
  };
  const Case cases[] = {{4, 100, -0.05, -0.3}, {1, 37.3, 0.1, -0.2}, {0, 90, 0, 0.5}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.breakAt);
    Recording store;
    AcquisitionSettings settings;
    settings.rateIndex = c.rateIndex;
    const double rowSeconds = settings.interval() / 1000.0;
    synthetic::fillChannel(
        store, settings, 0, static_cast<int>(std::lround(200 / rowSeconds)), [&](double t) {
          return t < c.breakAt ? 70 + c.before * t : 69 + c.before * c.breakAt + c.after * (t - c.breakAt);
        });
    const ChannelRows rows = channelRows(store, settings, 0);
    // Leaves out 10 s at either end; the time found is still on the record's clock.
    const RampBreakpoint b = rampBreakpoint(rows, {rows.rowAt(10), rows.rowAt(190)});
    EXPECT_TRUE(b.reason.isEmpty());
    EXPECT_NEAR(b.time, c.breakAt, 1e-9);
    EXPECT_NEAR(b.slopeBefore, c.before, 1e-4);
    EXPECT_NEAR(b.slopeAfter, c.after, 1e-4);
    // The intercepts are the lines' values at the split, not at time 0: 65 and 64 in the first
    // case.
    EXPECT_NEAR(b.interceptBefore, 70 + c.before * c.breakAt, 1e-3);
    EXPECT_NEAR(b.interceptAfter, 69 + c.before * c.breakAt, 1e-3);
    EXPECT_NEAR(b.r2, 1, 1e-6);
  }
}

TEST(RampBreakpoint, FewerThanSixSamplesGiveNoSplit) {
  Recording store;
  AcquisitionSettings settings;
  settings.rateIndex = 4;
  synthetic::fillChannel(store, settings, 0, 100, [](double t) { return 50 + t; });
  RecordingAccess::record(store, 0, 12) = store.BlankData;
  const ChannelRows rows = channelRows(store, settings, 0);
  const RampBreakpoint none = rampBreakpoint(rows, {10, 16});  // five rows with data
  EXPECT_TRUE(std::isnan(none.time) && std::isnan(none.slopeBefore) && std::isnan(none.r2));
  EXPECT_EQ(none.reason, QStringLiteral("fewer than 6 samples between the times given"));
  // One row more makes six samples, which is enough.
  EXPECT_FALSE(std::isnan(rampBreakpoint(rows, {10, 17}).time));
}
