/*
 * Checks the texts and colours of the panels beside the charts: the StO2, haemoglobin and battery
 * readouts, the warning messages, and the sample a readout takes its values from. The formatting
 * tests call plain functions with edge values. The message tests share a small two-channel
 * recording, switch conditions on and off in it and read back which message wins and which bar it
 * takes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "support/recording_access.h"
#include "view/chart_colors.h"
#include "view/panel_texts.h"

// One digit is padded with a space and anything above 100 percent is capped, even 1e30, which no
// integer could hold. NaN gives dashes.
TEST(ReadoutText, StO2IsARoundedPercentOfAtMostThreeCharacters) {
  EXPECT_EQ(sto2Text(0.734f), "73");
  EXPECT_EQ(sto2Text(0.05f), " 5");
  EXPECT_EQ(sto2Text(0.995f), "100");
  EXPECT_EQ(sto2Text(1.0f), "100");
  EXPECT_EQ(sto2Text(12.5f), "100");
  EXPECT_EQ(sto2Text(0.0f), " 0");
  EXPECT_EQ(sto2Text(NAN), "--");
  EXPECT_EQ(sto2Text(1e30f), "100");
}

// Hundredths are rounded down, not to the nearest: 0.29f is stored slightly below 0.29 and gives
// 28, and -6.25 gives -7. The point is put in front of whatever results, so 1.23 reads ".123".
TEST(ReadoutText, HaemoglobinShowsHundredthsAfterAPoint) {
  EXPECT_EQ(hbText(0.0512f), ".05");
  EXPECT_EQ(hbText(0.1f), ".10");
  EXPECT_EQ(hbText(0.29f), ".28");
  EXPECT_EQ(hbText(1.23f), ".123");
  EXPECT_EQ(hbText(-0.0625f), ".-07");
  EXPECT_EQ(hbText(NAN), ".--");
  // The text for such a value is left open; it must merely not be empty.
  EXPECT_FALSE(hbText(-1e30f).isEmpty());
}

TEST(BatteryPanel, ColourChangesAtTwoPointFiveAndTwoPointSixVolts) {
  using namespace ChartColor;
  EXPECT_EQ(battText(3.0f), "3.0[V]");
  EXPECT_EQ(battColour(2.49f), Red);
  EXPECT_EQ(battColour(2.5f), Yellow);
  EXPECT_EQ(battColour(2.59f), Yellow);
  EXPECT_EQ(battColour(2.6f), Yellow);  // stored as slightly less than 2.6
  EXPECT_EQ(battColour(2.61f), Lime);
  // NaN is treated like an empty battery.
  EXPECT_EQ(battColour(NAN), Red);
}

namespace {

// Both channels start with ten samples and a good battery, so a message can come only from what a
// test sets.
class Messages : public ::testing::Test {
 protected:
  void SetUp() override {
    s.channelCount = 2;
    for (int ch = 0; ch < 2; ++ch) {
      RecordingAccess::setCount(s, ch, 10);
      s.current[ch].vbat = 3.0f;
    }
  }
  std::unique_ptr<Recording> store = std::make_unique<Recording>();
  // Must stay below store: members are initialised in the order they are declared, and this one
  // refers to what store holds.
  Recording &s = *store;
};

}  // namespace

TEST_F(Messages, FirstHoldingTestOfAChannelWins) {
  using namespace ChartColor;
  // Several conditions hold at once and are cleared from the top, so each step uncovers the next:
  // communication, packets, battery, full memory, measurement error.
  s.commLost[0] = true;
  s.packetLost[0] = true;
  s.current[0].vbat = 2.0f;
  EXPECT_EQ(channelMessage(s, 0).text, "Lost communication with device.");
  s.commLost[0] = false;
  EXPECT_EQ(channelMessage(s, 0).text, "Lost receive packet.");
  s.packetLost[0] = false;
  EXPECT_EQ(channelMessage(s, 0).text, "Battery needs to be replaced.");
  EXPECT_EQ(channelMessage(s, 0).colour, Red);
  s.current[0].vbat = NAN;
  EXPECT_EQ(channelMessage(s, 0).text, "Battery needs to be replaced.");
  // Exactly 2.5 V no longer counts as low, which lets the full memory come through.
  s.current[0].vbat = 2.5f;
  RecordingAccess::setMemoryFull(s, 0, true);
  s.current[0].status = StatusError | StatusNG1;
  EXPECT_EQ(channelMessage(s, 0).text, "Unable to record anymore.");
  RecordingAccess::setMemoryFull(s, 0, false);
  EXPECT_EQ(channelMessage(s, 0).text, "Measurement error NG1.");
  EXPECT_EQ(channelMessage(s, 0).colour, Yellow);
}

TEST_F(Messages, MeasurementErrorNamesTheHighestErrorBit) {
  struct Case {
    uint16_t status;
    const char *text;
  };
  // With StatusError alone the text is general, and an NG bit without StatusError gives no
  // message.
  for (const Case c : {Case{StatusError | StatusNG4 | StatusNG1, "Measurement error NG4."},
                       Case{StatusError | StatusNG3, "Measurement error NG3."},
                       Case{StatusError | StatusNG2 | StatusNG1, "Measurement error NG2."},
                       Case{StatusError, "Sensor error."}, Case{StatusNG1, ""}}) {
    s.current[1].status = c.status;
    EXPECT_EQ(channelMessage(s, 1).text, c.text);
  }
  // Check mode silences an error that was reported as "Sensor error." just above.
  s.checkMode = true;
  s.current[1].status = StatusError;
  EXPECT_TRUE(channelMessage(s, 1).text.isEmpty());
}

TEST_F(Messages, ChannelWithoutSamplesHasNoMessage) {
  // Without samples even lost communication goes unreported.
  RecordingAccess::setCount(s, 1, 0);
  s.commLost[1] = true;
  EXPECT_TRUE(channelMessage(s, 1).text.isEmpty());
}

TEST_F(Messages, HighlightedChannelTakesTheUpperBarWithItsPrefix) {
  s.packetLost[1] = true;
  s.current[0].vbat = 2.0f;
  // The second argument is the highlighted channel, counted from 0, while the prefix counts from
  // 1.
  MessageSlots m = messageSlots(s, 0, true);
  EXPECT_EQ(m.filled(), 2);
  EXPECT_EQ(m.slot[0].text, "(1)Battery needs to be replaced.");
  EXPECT_EQ(m.slot[1].text, "(2)Lost receive packet.");
  m = messageSlots(s, 1, true);
  EXPECT_EQ(m.slot[0].text, "(2)Lost receive packet.");
  EXPECT_EQ(m.slot[1].text, "(1)Battery needs to be replaced.");
}

TEST_F(Messages, NothingWhileNoMeasurementRuns) {
  s.commLost[0] = true;
  EXPECT_EQ(messageSlots(s, 0, false).filled(), 0);
}

TEST_F(Messages, ReadoutIsLiveDataCursorSampleOrDashes) {
  s.current[0].sto2 = 0.7f;
  RecordingAccess::record(s, 0, 3).sto2 = 0.4f;
  // Compares addresses: the readout points into the recording, so the recording must outlive it.
  EXPECT_EQ(readoutFor(s, Activity::RealTime, 0, -1).sample, &s.current[0]);
  s.current[0].status = StatusError | StatusNG1;
  EXPECT_EQ(readoutFor(s, Activity::RealTime, 0, -1).sample, nullptr);
  // With one channel, the second readout is not to be updated at all, unlike a null sample, which
  // still asks for an update.
  s.channelCount = 1;
  EXPECT_FALSE(readoutFor(s, Activity::RealTime, 1, -1).update);

  EXPECT_EQ(readoutFor(s, Activity::Idle, 0, -1).sample, nullptr);  // review without a cursor
  EXPECT_EQ(readoutFor(s, Activity::Idle, 0, 3).sample, &s.samples(0)[3]);
  // Three samples have indexes 0 to 2, so a cursor at 3 finds none in this channel while channel 1
  // still has one.
  RecordingAccess::setCount(s, 1, 3);
  EXPECT_TRUE(readoutFor(s, Activity::Idle, 1, 3).update);
  EXPECT_EQ(readoutFor(s, Activity::Idle, 1, 3).sample, nullptr);  // cursor beyond the end of channel 2
}
