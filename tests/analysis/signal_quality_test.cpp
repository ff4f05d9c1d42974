#include <gtest/gtest.h>

#include "analysis/signal_quality.h"
#include "tests/support/recording_access.h"
#include "tests/support/synthetic_record.h"

namespace {

struct Flagged {
  int from, to;
  QualityFlag flag;
  bool operator==(const FlaggedInterval &i) const { return from == i.from && to == i.to && flag == i.flag; }
};

}  // namespace

// 60 s at 10 rows per second on a slow ramp, each fault placed by hand, with the intervals it
// must give.
TEST(SignalQuality, FlagsEachFaultAndMergesWhatTouches) {
  Recording store;
  AcquisitionSettings settings;
  settings.rateIndex = 1;
  synthetic::fillChannel(store, settings, 0, 600, [](double t) { return 60 + 0.1 * t; });
  const auto sample = [&](int row) -> Sample & { return RecordingAccess::record(store, 0, row); };
  for (int row = 100; row < 110; ++row) sample(row).acc[0] = 1.2f;      // |a| = 1.56 G: motion
  for (int row = 150; row < 160; ++row) sample(row).acc[2] = 1.45f;     // 0.45 G off: not motion
  for (int row = 200; row < 203; ++row) sample(row) = store.BlankData;  // lost: no data, never motion
  for (int row = 203; row < 206; ++row) sample(row).acc[2] = 2.0f;      // motion about them
  for (int row = 300; row < 305; ++row) sample(row).sto2 = 1.05f;       // out of range
  sample(306).sto2 = -0.01f;
  for (int row = 400; row < 460; ++row) sample(row).sto2 = sample(400).sto2;  // 6 s flat
  for (int row = 500; row < 549; ++row) sample(row).sto2 = sample(500).sto2;  // 4.9 s: not flat

  const ChannelQuality quality = signalQuality(channelRows(store, settings, 0));
  const Flagged expected[] = {
      {95, 115, QualityFlag::Motion},      {198, 200, QualityFlag::Motion},
      {200, 203, QualityFlag::NoData},     {203, 211, QualityFlag::Motion},
      {300, 305, QualityFlag::OutOfRange}, {306, 307, QualityFlag::OutOfRange},
      {400, 460, QualityFlag::Flat},
  };
  ASSERT_EQ(quality.flagged.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_TRUE(expected[i] == quality.flagged[i]) << i;
  EXPECT_DOUBLE_EQ(quality.usable(), 1 - (20 + 2 + 3 + 8 + 5 + 1 + 60) / 600.0);
  EXPECT_STREQ(qualityFlagName(quality.flagged[4].flag), "out of range");

  // Left out of the computations: motion and out of range; flat rows and lost ones keep their say.
  const ChannelRows rows = quality.leavingOut(channelRows(store, settings, 0));
  EXPECT_FALSE(rows.usable(100));
  EXPECT_FALSE(rows.usable(302));
  EXPECT_TRUE(rows.usable(420));
  EXPECT_TRUE(rows.usable(150));
}

TEST(SignalQuality, AChannelWithoutRowsIsNotUsable) {
  const ChannelQuality quality = signalQuality(ChannelRows{});
  EXPECT_TRUE(quality.flagged.empty());
  EXPECT_EQ(quality.usable(), 0);
}
