/*
 * Checks the statistics of row intervals against numbers worked out by hand, and the cutting of a
 * record into intervals at its events. Each test fills channel 0 from a function of time, spoils
 * single rows through RecordingAccess where needed, and reads the result through channelRows().
 * Intervals are half-open row ranges, and StO2 is stored as a fraction but reported in per cent,
 * so a curve value of 50 is a stored 0.5.
 */
#include <gtest/gtest.h>

#include "analysis/interval_stats.h"
#include "support/recording_access.h"
#include "tests/support/synthetic_record.h"

namespace {

// Index 4 gives one row a second and index 1 one every 100 ms; the other settings stay at their
// defaults.
AcquisitionSettings atRate(int rateIndex) {
  AcquisitionSettings settings;
  settings.rateIndex = rateIndex;
  return settings;
}

}  // namespace

TEST(IntervalStats, LinearRampMatchesClosedForm) {
  // StO2 = t % at 1 s per row over rows [10, 110): values 10 … 109.
  Recording store;
  const AcquisitionSettings settings = atRate(4);
  synthetic::fillChannel(store, settings, 0, 200, [](double t) { return t; });
  const IntervalStats stats = intervalStats(channelRows(store, settings, 0), {10, 110});
  const SignalStats &s = stats.signal[static_cast<int>(Signal::StO2)];
  EXPECT_EQ(s.n, 100);
  EXPECT_NEAR(s.mean, 59.5, 1e-5);
  // Sample deviation of 100 consecutive integers: the variance with divisor n − 1 is n(n + 1)/12 =
  // 841.67, so about 29.01; divisor n would give 28.87.
  EXPECT_NEAR(s.sd, std::sqrt(100.0 * 101.0 / 12.0), 1e-5);
  EXPECT_NEAR(s.min, 10, 1e-5);
  EXPECT_DOUBLE_EQ(s.minTime, 10);
  EXPECT_NEAR(s.max, 109, 1e-4);
  EXPECT_DOUBLE_EQ(s.maxTime, 109);
  EXPECT_NEAR(s.first, 10, 1e-5);
  EXPECT_NEAR(s.last, 109, 1e-4);
  EXPECT_NEAR(s.change, 107 - 12, 1e-4);  // mean of 105…109 minus mean of 10…14

  // The haemoglobin signals follow StO2: OXHb = StO2 / 100, DXHb = 1 − OXHb, TOHb = 1.
  EXPECT_NEAR(stats.signal[static_cast<int>(Signal::OXHb)].mean, 0.595, 1e-6);
  EXPECT_NEAR(stats.signal[static_cast<int>(Signal::DXHb)].mean, 0.405, 1e-6);
  EXPECT_NEAR(stats.signal[static_cast<int>(Signal::TOHb)].sd, 0, 1e-9);
}

TEST(IntervalStats, SkipsRowsWithoutAMeasuredValue) {
  Recording store;
  const AcquisitionSettings settings = atRate(1);  // 100 ms
  synthetic::fillChannel(store, settings, 0, 30, [](double) { return 50.0; });
  RecordingAccess::record(store, 0, 3).sto2 = 0.99f;
  RecordingAccess::record(store, 0, 3).status = StatusError;  // a measurement error
  RecordingAccess::record(store, 0, 4) = store.BlankData;     // a lost sample's filler
  RecordingAccess::record(store, 0, 25).sto2 = 0.01f;
  RecordingAccess::setCount(store, 0, 25);  // rows past the count hold no sample
  RecordingAccess::setLength(store, 30);
  const SignalStats s = intervalStats(channelRows(store, settings, 0), {0, 30}).signal[0];
  // Of rows 0 to 24, rows 3 and 4 drop out: 25 − 2 = 23. The planted 99 % and 1 % would show up in
  // max and min if their rows were counted.
  EXPECT_EQ(s.n, 23);
  EXPECT_NEAR(s.min, 50, 1e-5);
  EXPECT_NEAR(s.max, 50, 1e-5);
  EXPECT_NEAR(s.change, 0, 1e-9);  // 3 s: shorter than 10 s, so last minus first
}

TEST(IntervalStats, EmptyAndSingleRowIntervalsHaveNoMadeUpNumbers) {
  Recording store;
  const AcquisitionSettings settings = atRate(4);
  synthetic::fillChannel(store, settings, 0, 10, [](double t) { return 60 + t; });
  // Makes {5, 6} an interval with a row but no sample.
  RecordingAccess::record(store, 0, 5).status = StatusError;
  const ChannelRows rows = channelRows(store, settings, 0);
  const SignalStats none = intervalStats(rows, {5, 6}).signal[0];
  EXPECT_EQ(none.n, 0);
  EXPECT_TRUE(std::isnan(none.mean) && std::isnan(none.min) && std::isnan(none.change));
  const SignalStats one = intervalStats(rows, {6, 7}).signal[0];
  EXPECT_EQ(one.n, 1);
  EXPECT_NEAR(one.mean, 66, 1e-5);
  // One sample has no spread with divisor n − 1, so NaN and not 0.
  EXPECT_TRUE(std::isnan(one.sd));
  EXPECT_NEAR(one.change, 0, 1e-9);
}

TEST(IntervalStats, EventsCutTheRecordIntoSteps) {
  // StO2 steps 60 → 45 → 75 at rows 100 and 250 (operator list) with duplicates in the sensor
  // lists, an event on row 0 and one past the record.
  Recording store;
  const AcquisitionSettings settings = atRate(1);
  synthetic::fillChannel(store, settings, 0, 400, [](double t) { return t < 10 ? 60 : t < 25 ? 45 : 75; });
  store.addEvent(OperatorEvents, 250);
  store.addEvent(OperatorEvents, 100);
  store.addEvent(1, 100);
  store.addEvent(1, 0);
  store.addEvent(2, 250);
  store.addEvent(2, 900);

  // Sorted and without duplicates; row 0 is dropped, as it would open with an empty interval, and
  // so is 900, past the 400 rows.
  EXPECT_EQ(eventRows(store), (std::vector<int>{100, 250}));
  const std::vector<RowInterval> intervals = eventIntervals(eventRows(store), store.length());
  ASSERT_EQ(intervals.size(), 3u);
  const RowInterval expected[] = {{0, 100}, {100, 250}, {250, 400}};
  const double means[] = {60, 45, 75};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(intervals[i].from, expected[i].from);
    EXPECT_EQ(intervals[i].to, expected[i].to);
    const SignalStats s = intervalStats(channelRows(store, settings, 0), intervals[i]).signal[0];
    EXPECT_EQ(s.n, expected[i].to - expected[i].from);
    EXPECT_NEAR(s.mean, means[i], 1e-5);
    EXPECT_NEAR(s.sd, 0, 1e-5);
    EXPECT_NEAR(s.change, 0, 1e-5);
  }
  // Without events the whole record is one interval, and an empty record has none.
  EXPECT_EQ(eventIntervals({}, 400).size(), 1u);
  EXPECT_TRUE(eventIntervals({}, 0).empty());
}
