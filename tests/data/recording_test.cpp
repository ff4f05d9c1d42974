/*
 * Checks the store that holds the samples of both channels: appending up to capacity, start and
 * last times, event lists, resets and blank fillers. A caller fills current for a channel and then
 * calls append, which copies it into the next row. Where a test needs a nearly full store, it
 * raises the count through RecordingAccess instead of appending.
 */
#include <gtest/gtest.h>

#include "data/recording.h"
#include "support/recording_access.h"

namespace {

void appendSample(Recording &store, int ch, float oxhb = 0.1f, float dxhb = 0.05f) {
  Sample &s = store.current[ch];
  s.oxhb = oxhb;
  s.dxhb = dxhb;
  s.tohb = oxhb + dxhb;
  // One second in days. current is kept between the calls, so the times grow by one second per
  // sample.
  s.time += 1.0 / 86400.0;
  store.append(ch);
}

}  // namespace

TEST(Recording, AppendUpToCapacitySetsMemoryFullAndKeepsTheCurrentSample) {
  Recording store;
  RecordingAccess::setCount(store, 0, MaxSamples - 1);
  store.current[0].oxhb = 0.25f;
  store.append(0);
  EXPECT_EQ(store.count(0), MaxSamples);
  EXPECT_TRUE(store.memoryFull(0));
  EXPECT_EQ(store.samples(0)[MaxSamples - 1].index, MaxSamples - 1);
  EXPECT_EQ(store.length(), MaxSamples);

  store.current[0].oxhb = 0.5f;
  // With the store full, append changes neither the count nor the last row, and current keeps the
  // new value for display.
  store.append(0);
  EXPECT_EQ(store.count(0), MaxSamples);
  EXPECT_FLOAT_EQ(store.current[0].oxhb, 0.5f);
  EXPECT_FLOAT_EQ(store.samples(0)[MaxSamples - 1].oxhb, 0.25f);
}

TEST(Recording, FirstAppendSetsStartTimeAndEveryAppendSetsLastTime) {
  Recording store;
  store.current[1].time = 44000.5;
  store.append(1);
  store.current[1].time = 44000.75;
  store.append(1);
  EXPECT_DOUBLE_EQ(store.startTime[1], 44000.5);
  EXPECT_DOUBLE_EQ(store.lastTime[1], 44000.75);
  EXPECT_EQ(store.samples(1)[1].index, 1);
}

TEST(Recording, LengthIsTheLongestChannel) {
  Recording store;
  for (int i = 0; i < 100; ++i) appendSample(store, 0);
  for (int i = 0; i < 98; ++i) appendSample(store, 1);
  EXPECT_EQ(store.length(), 100);
}

TEST(Recording, TohbIsTheSingleFloatSum) {
  Recording store;
  const float ox = 0.1234567f, dx = 0.0765433f;
  appendSample(store, 0, ox, dx);
  EXPECT_EQ(store.samples(0)[0].tohb, ox + dx);
}

TEST(Recording, OperatorEventIsRecordedOncePerSampleIndex) {
  Recording store;
  store.addOperatorEvent();  // nothing recorded yet: ignored
  EXPECT_EQ(store.eventList(0)[0], -1);
  appendSample(store, 0);
  store.addOperatorEvent();
  store.addOperatorEvent();
  // The event holds the count at that moment, so the first sample gives 1. A second press before
  // the next sample gives 1 again and is not listed.
  EXPECT_EQ(store.eventList(0)[0], 1);
  EXPECT_EQ(store.eventList(0)[1], -1);
  appendSample(store, 0);
  store.addOperatorEvent();
  EXPECT_EQ(store.eventList(0)[1], 2);
}

TEST(Recording, EventListKeepsEveryMarkBeyondItsReserve) {
  Recording store;
  // Far more marks than the reserve holds, so the list has to grow without losing any. Channel 1
  // writes to list 2, since list 0 is the operator's.
  const int many = 3 * EventListReserved + 5;
  for (int i = 0; i < many; ++i) store.addDeviceEvent(1, i);
  store.addDeviceEvent(1, 7);  // listed already
  EXPECT_EQ(store.eventList(2)[many - 1], many - 1);
  EXPECT_EQ(store.eventList(2)[many], -1);
  EXPECT_EQ(store.marks().size(), static_cast<size_t>(many));
  store.resetForRealTime();
  EXPECT_EQ(store.eventList(2)[0], -1);
}

TEST(Recording, ResetsClearCountsEventsAndFlags) {
  Recording store;
  for (int i = 0; i < 10; ++i) appendSample(store, 0);
  store.addOperatorEvent();
  store.firstPacket[0] = true;
  store.saved = false;
  store.storageCount = 7;

  // The two resets differ: this one leaves firstPacket as it is, while the real-time reset below
  // clears it too.
  store.resetForUpload();
  EXPECT_TRUE(store.firstPacket[0]);  // the upload reset leaves it
  EXPECT_EQ(store.storageCount, 0);

  store.resetForRealTime();
  EXPECT_EQ(store.length(), 0);
  EXPECT_EQ(store.count(0), 0);
  EXPECT_FALSE(store.firstPacket[0]);
  EXPECT_TRUE(store.saved);
  // The loop reads one entry past the reserve, so even an empty list must offer a -1 there.
  for (int list = 0; list < 3; ++list)
    for (int i = 0; i <= EventListReserved; ++i) ASSERT_EQ(store.eventList(list)[i], -1);
}

TEST(Recording, FillersKeepTheSlotForTheRealSample) {
  Recording store;
  appendSample(store, 0);
  RecordingAccess::record(store, 0, 0).seq = 10;
  store.current[0].vbat = 3.1f;
  // A filler takes its sequence from the row before it, 10, and its battery voltage from current;
  // the measured values are zero, so that no old reading passes for a new one.
  ASSERT_TRUE(store.fillBlank(0));
  const Sample &filler = store.samples(0)[1];
  EXPECT_EQ(filler.status, 0x00C0);
  EXPECT_EQ(filler.seq, 10);
  EXPECT_EQ(filler.index, 1);
  EXPECT_FLOAT_EQ(filler.vbat, 3.1f);
  EXPECT_EQ(filler.oxhb, 0.0f);
  EXPECT_EQ(filler.acc[2], 0.0f);
  EXPECT_EQ(filler.gyr[0], 0.0f);

  // One slot is left, and it belongs to the real sample that follows: fillBlank refuses and leaves
  // the count alone.
  RecordingAccess::setCount(store, 0, MaxSamples - 1);
  EXPECT_FALSE(store.fillBlank(0));
  EXPECT_EQ(store.count(0), MaxSamples - 1);
}
