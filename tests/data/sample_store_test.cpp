/*
 * Exercises how a sample store fills, marks events and is emptied, each test on its own fresh
 * store. Values are written into CurData[ch] first, and append(ch) then copies them into the next
 * slot of Samples[ch] and moves DataCount[ch] on. Two tests set DataCount by hand to reach the end
 * of the buffer without filling it. In EventList, -1 marks an unused entry.
 */
#include <gtest/gtest.h>

#include "data/sample_store.h"

namespace {

// CurData keeps its values between calls, so time runs on by 1/86400 each call, which is one
// second when time counts days.
void appendSample(SampleStore &store, int ch, float oxhb = 0.1f, float dxhb = 0.05f) {
  SAMPLE_DATA_TYPE &s = store.CurData[ch];
  s.oxhb = oxhb;
  s.dxhb = dxhb;
  s.tohb = oxhb + dxhb;
  s.time += 1.0 / 86400.0;
  store.append(ch);
}

}  // namespace

TEST(SampleStore, AppendUpToCapacitySetsMemoryFullAndKeepsCurData) {
  SampleStore store;
  store.DataCount[0] = MaxSamples - 1;
  store.CurData[0].oxhb = 0.25f;
  store.append(0);
  EXPECT_EQ(store.DataCount[0], MaxSamples);
  EXPECT_TRUE(store.MemoryFull[0]);
  EXPECT_EQ(store.Samples[0][MaxSamples - 1].index, MaxSamples - 1);
  EXPECT_EQ(store.DataLength, MaxSamples);

  // The channel is full, so this append must change nothing stored: the last slot keeps 0.25 while
  // CurData still holds the new 0.5.
  store.CurData[0].oxhb = 0.5f;
  store.append(0);
  EXPECT_EQ(store.DataCount[0], MaxSamples);
  EXPECT_FLOAT_EQ(store.CurData[0].oxhb, 0.5f);
  EXPECT_FLOAT_EQ(store.Samples[0][MaxSamples - 1].oxhb, 0.25f);
}

TEST(SampleStore, FirstAppendSetsStartTimeAndEveryAppendSetsLastTime) {
  SampleStore store;
  store.CurData[1].time = 44000.5;
  store.append(1);
  store.CurData[1].time = 44000.75;
  store.append(1);
  EXPECT_DOUBLE_EQ(store.StartTime[1], 44000.5);
  EXPECT_DOUBLE_EQ(store.LastTime[1], 44000.75);
  EXPECT_EQ(store.Samples[1][1].index, 1);
}

TEST(SampleStore, DataLengthIsTheLongestChannel) {
  SampleStore store;
  for (int i = 0; i < 100; ++i) appendSample(store, 0);
  for (int i = 0; i < 98; ++i) appendSample(store, 1);
  EXPECT_EQ(store.DataLength, 100);
}

TEST(SampleStore, TohbIsTheSingleFloatSum) {
  SampleStore store;
  const float ox = 0.1234567f, dx = 0.0765433f;
  appendSample(store, 0, ox, dx);
  // Compared exactly, not with a tolerance: summing in another precision or rounding before
  // storing would fail here.
  EXPECT_EQ(store.Samples[0][0].tohb, ox + dx);
}

TEST(SampleStore, OperatorEventIsRecordedOncePerSampleIndex) {
  SampleStore store;
  store.addOperatorEvent();  // nothing recorded yet: ignored
  EXPECT_EQ(store.EventList[0][0], -1);
  appendSample(store, 0);
  store.addOperatorEvent();
  store.addOperatorEvent();
  // The entry is the sample count at the time of the call, 1 after one sample. The second call
  // finds the same count and adds nothing.
  EXPECT_EQ(store.EventList[0][0], 1);
  EXPECT_EQ(store.EventList[0][1], -1);
  appendSample(store, 0);
  store.addOperatorEvent();
  EXPECT_EQ(store.EventList[0][1], 2);
}

TEST(SampleStore, FullEventListDropsFurtherEventsAndKeepsTheSpareEntry) {
  SampleStore store;
  for (int i = 0; i < EventListUsed + 5; ++i) store.addDeviceEvent(1, i);
  // Entry i holds value i, so the last usable entry shows that the five extra events were dropped
  // rather than written over older ones.
  EXPECT_EQ(store.EventList[2][EventListUsed - 1], EventListUsed - 1);
  EXPECT_EQ(store.EventList[2][EventListUsed], -1);
}

TEST(SampleStore, ResetsClearCountsEventsAndFlags) {
  SampleStore store;
  for (int i = 0; i < 10; ++i) appendSample(store, 0);
  store.addOperatorEvent();
  store.FirstPacket[0] = true;
  store.Saved = false;
  store.StorageCount = 7;

  // Both resets run on the same store, so FirstPacket has to be checked between them: the second
  // one clears it.
  store.resetForUpload();
  EXPECT_TRUE(store.FirstPacket[0]);  // the upload reset leaves it
  EXPECT_EQ(store.StorageCount, 0);

  store.resetForRealTime();
  EXPECT_EQ(store.DataLength, 0);
  EXPECT_EQ(store.DataCount[0], 0);
  EXPECT_FALSE(store.FirstPacket[0]);
  EXPECT_TRUE(store.Saved);
  EXPECT_EQ(store.CursorIndex, -1);
  for (const auto &list : store.EventList)
    for (int i = 0; i < EventListUsed; ++i) ASSERT_EQ(list[i], -1);
}

TEST(SampleStore, FillersKeepTheSlotForTheRealSample) {
  SampleStore store;
  appendSample(store, 0);
  store.Samples[0][0].seq = 10;
  store.CurData[0].vbat = 3.1f;
  ASSERT_TRUE(store.fillBlank(0));
  const SAMPLE_DATA_TYPE &filler = store.Samples[0][1];
  EXPECT_EQ(filler.status, 0x00C0);
  EXPECT_EQ(filler.seq, 10);
  EXPECT_EQ(filler.index, 1);
  EXPECT_FLOAT_EQ(filler.vbat, 3.1f);
  EXPECT_EQ(filler.oxhb, 0.0f);
  EXPECT_EQ(filler.acc[2], 0.0f);
  EXPECT_EQ(filler.gyr[0], 0.0f);

  // With one slot left a filler is refused, although append would still take a real sample there.
  store.DataCount[0] = MaxSamples - 1;
  EXPECT_FALSE(store.fillBlank(0));
  EXPECT_EQ(store.DataCount[0], MaxSamples - 1);
}
