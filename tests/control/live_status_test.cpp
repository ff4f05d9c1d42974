/*
 * Checks the figures behind the live status line: samples lost and expected, elapsed time, the
 * text made from them, and whether a record still needs saving. Samples are appended to a
 * Recording, a LossTally is updated from it, liveFigures combines the two with the sample
 * interval, and liveStatusText formats the result. The tally carries its counts from one update to
 * the next, so it has to stay with the same record.
 */
#include "control/live_status.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Appends samples with these sequence numbers to a channel; a filler repeats the one before it.
void appendSequence(Recording &store, int ch, std::initializer_list<int> seqs) {
  // The time follows from the samples already stored, 50 ms each, so repeated calls continue one
  // series.
  for (const int seq : seqs) {
    store.current[ch] = Sample{};
    store.current[ch].seq = static_cast<uint8_t>(seq);
    store.current[ch].time = addMilliseconds(encodeDateTime(2026, 12, 15, 9, 0, 0), 50LL * store.count(ch));
    store.append(ch);
  }
}

}  // namespace

TEST(LossTally, CountsFillersOfAMeasurementAndGapsOfAnUploadOrCheck) {
  struct Case {
    const char *what;
    Activity activity;
    std::initializer_list<int> seqs;
    qint64 lost, expected;
  };
  // In a measurement a filler already takes the place of a lost sample: 7, 8, 8, 8, 11 has two
  // repeats, so 2 lost of 5 rows. An upload or check stores no fillers, so the gap is added: 1 to
  // 4 skips two numbers, giving 4 + 2 = 6 expected. From 254 to 1 the skipped numbers are 255 and
  // 0.
  const Case cases[] = {
      {"measurement without loss", Activity::RealTime, {254, 255, 0, 1}, 0, 4},
      {"measurement with two fillers", Activity::RealTime, {7, 8, 8, 8, 11}, 2, 5},
      {"upload with a gap", Activity::Upload, {0, 1, 4, 5}, 2, 6},
      {"check with a gap over the wrap", Activity::Check, {254, 1}, 2, 4},
  };
  for (const Case &c : cases) {
    auto store = std::make_unique<Recording>();
    store->channelCount = 1;
    store->checkMode = c.activity == Activity::Check;
    LossTally tally;
    // Counted in two goes, as the status line does while samples arrive.
    const std::vector<int> all(c.seqs);
    // The split falls right before the first filler or gap of the cases with loss, so the second
    // update must still know the last sample of the first.
    appendSequence(*store, 0, {all[0], all[1]});
    tally.update(*store, c.activity);
    for (size_t i = 2; i < all.size(); ++i) appendSequence(*store, 0, {all[i]});
    tally.update(*store, c.activity);
    const LiveFigures f = liveFigures(*store, 50, tally);
    EXPECT_EQ(f.ch[0].lost, c.lost) << c.what;
    EXPECT_EQ(f.ch[0].expected, c.expected) << c.what;
    EXPECT_EQ(f.ch[0].stored, static_cast<int>(all.size())) << c.what;
    EXPECT_EQ(f.ch[0].elapsedMs, 50LL * static_cast<int>(all.size())) << c.what;
  }
}

// The elapsed time is the record's, samples × interval as on the chart's axis, whatever the clock
// said when they arrived: late, in bursts, or before the clock was set back.
TEST(LiveStatus, ElapsedIsTheRecordsTime) {
  // 122 × 50 ms is 6.1 s, shown as 0:00:06, though the arrivals span only 121 × 41 ms, about 5 s.
  // In the burst every sample carries the same time, yet 12 s are shown.
  const struct {
    const char *what;
    int samples;
    int intervalMs;
    qint64 clockStepMs;  // between the times the samples arrived
    const char *shown;
  } cases[] = {
      {"122 samples at 20/s arriving late", 122, 50, 41, "CH1 0:00:06  122 samples"},
      {"12 samples at 1/s in one burst", 12, 1000, 0, "CH1 0:00:12  12 samples"},
      {"720 samples at 0.2/s", 720, 5000, 5000, "CH1 1:00:00  720 samples"},
  };
  for (const auto &c : cases) {
    auto store = std::make_unique<Recording>();
    store->channelCount = 1;
    const DateTime start = encodeDateTime(2026, 12, 15, 9, 0, 0);
    for (int i = 0; i < c.samples; ++i) {
      store->current[0] = Sample{};
      store->current[0].seq = static_cast<uint8_t>(i);
      store->current[0].time = addMilliseconds(start, c.clockStepMs * i);
      store->append(0);
    }
    LossTally tally;
    tally.update(*store, Activity::RealTime);
    EXPECT_TRUE(liveStatusText(liveFigures(*store, c.intervalMs, tally)).startsWith(c.shown))
        << c.what << ": " << liveStatusText(liveFigures(*store, c.intervalMs, tally)).toStdString();
  }
}

TEST(LiveStatus, OneLineForBothChannels) {
  LiveFigures f;
  f.channels = 2;
  // 83000 ms is 0:01:23, and 3 of 1660 is 0.18 %, shown as 0.2%. The other channel has no signal
  // strength, so its dBm part is left out.
  f.ch[0] = {83000, 1660, 3, 1660, -67};
  f.ch[1] = {3723000, 74460, 0, 74460, std::nullopt};
  EXPECT_EQ(liveStatusText(f),
            "CH1 0:01:23  1660 samples  lost 3 (0.2%)  -67 dBm     "
            "CH2 1:02:03  74460 samples  lost 0 (0.0%)");
  f.channels = 0;
  EXPECT_EQ(liveStatusText(f), "");
}

TEST(LiveStatus, UnsavedWhileRecordingAndUntilSaved) {
  auto store = std::make_unique<Recording>();
  EXPECT_FALSE(holdsUnsavedRecord(*store, Activity::Idle));
  store->channelCount = 1;
  appendSequence(*store, 0, {1});
  // The saved flag is still true here: while a measurement or upload runs, the activity makes the
  // record count as unsaved. Once idle, the flag decides.
  EXPECT_TRUE(holdsUnsavedRecord(*store, Activity::RealTime));
  EXPECT_TRUE(holdsUnsavedRecord(*store, Activity::Upload));
  EXPECT_FALSE(holdsUnsavedRecord(*store, Activity::Check)) << "a sensor check is never saved";
  EXPECT_FALSE(holdsUnsavedRecord(*store, Activity::Idle));
  store->saved = false;
  EXPECT_TRUE(holdsUnsavedRecord(*store, Activity::Idle));
}
