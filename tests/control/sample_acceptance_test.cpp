/*
 * Feeds framed packets into the protocol rig and checks what they leave behind: stored records,
 * flags, event lists, labels and repaints. Each test first starts a real-time or an upload
 * session, then passes bytes through the rig's feed, which may carry several packets at once.
 * Real-time samples are timed by the rig's clock, uploaded ones from the header. RecordingAccess
 * changes stored records or the count directly, so that a nearly full memory needs no long run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/info_label.h"
#include "protocol/packet_bytes.h"
#include "protocol/protocol_rig.h"
#include "support/recording_access.h"

namespace {

using packet_bytes::framed;
using packet_bytes::sampleBody;

struct Acceptance : ::testing::Test {
  ProtocolRig rig;
  Recording &store = rig.store;

  void SetUp() override { rig.settings.rateIndex = 1; }  // 100 ms
  // Moves the clock 100 ms before each packet, so sample n of an unbroken run lies n * 100 ms
  // after the first. A number left out does not move the clock; a test that needs the lost time
  // sets it itself.
  void send(int ch, std::initializer_list<int> seqs) {
    for (int seq : seqs) {
      rig.clock.set(addMilliseconds(rig.clock.now(), 100));
      rig.feed(ch, framed(sampleBody(static_cast<uint8_t>(seq))));
    }
  }
  std::vector<int> seqs(int ch) const {
    std::vector<int> out;
    for (int i = 0; i < store.count(ch); ++i) out.push_back(store.samples(ch)[i].seq);
    return out;
  }
};

TEST_F(Acceptance, SequenceWrapsWithoutLoss) {
  rig.startRealTime(1);
  send(0, {254, 255, 0, 1});
  EXPECT_EQ(seqs(0), (std::vector<int>{254, 255, 0, 1}));
  EXPECT_FALSE(store.packetLost[0]);
}

TEST_F(Acceptance, SingleLossRepeatsThePreviousRecord) {
  rig.startRealTime(1);
  send(0, {10});
  // The status set by hand on the stored record shows that the row standing in for 11 is a copy of
  // the record before it, with an index of its own.
  RecordingAccess::record(store, 0, 0).status = 0x0041;
  send(0, {12});
  ASSERT_EQ(seqs(0), (std::vector<int>{10, 10, 12}));
  EXPECT_EQ(store.samples(0)[1].index, 1);
  EXPECT_EQ(store.samples(0)[1].status, 0x0041);
  EXPECT_EQ(store.samples(0)[1].time, store.samples(0)[0].time);
  EXPECT_EQ(store.samples(0)[2].index, 2);
  EXPECT_FALSE(store.packetLost[0]);
}

TEST_F(Acceptance, SeveralLossesAreFilledWithBlanks) {
  rig.startRealTime(1);
  send(0, {10});
  packet_bytes::Sample s;
  // From 10 to 14 three packets are missing. Unlike a single loss, this gives blank rows, which
  // keep sequence 10 but take their time and battery voltage from the packet that ends the gap,
  // and it sets the loss flag.
  s.seq = 14;
  s.battery = 900;
  rig.clock.set(addMilliseconds(rig.clock.now(), 400));
  rig.feed(0, framed(packet_bytes::sampleBody(s)));
  ASSERT_EQ(seqs(0), (std::vector<int>{10, 10, 10, 10, 14}));
  for (int i = 1; i <= 3; ++i) {
    const Sample &filler = store.samples(0)[i];
    EXPECT_EQ(filler.status, 0x00C0);
    EXPECT_EQ(filler.index, i);
    EXPECT_EQ(filler.time, rig.clock.now());
    EXPECT_EQ(filler.vbat, store.samples(0)[4].vbat);
    EXPECT_EQ(filler.oxhb, 0.0f);
    EXPECT_EQ(filler.acc[2], 0.0f);
  }
  EXPECT_TRUE(store.packetLost[0]);
}

TEST_F(Acceptance, RepeatIsDiscarded) {
  rig.startRealTime(1);
  send(0, {10, 10});
  EXPECT_EQ(seqs(0), (std::vector<int>{10}));
  EXPECT_EQ(store.current[0].seq, 10);
}

TEST_F(Acceptance, RestartAtZeroLandsWhereTheTimeSaysIt) {
  rig.startRealTime(1);
  for (int i = 0; i < 60; ++i) send(0, {i});
  ASSERT_EQ(store.count(0), 60);
  // The previous sequence is read from the last stored record, so the fillers carry 37. Going by
  // sequence, 37 to 0 would mean 218 missing packets; the time decides instead. 10000 ms / 100 ms
  // = 100 rows, so 60 to 98 are fillers and the real sample takes row 99.
  RecordingAccess::record(store, 0, 59).seq = 37;
  rig.clock.set(addMilliseconds(store.startTime[0], 10000));
  rig.feed(0, framed(sampleBody(0)));
  ASSERT_EQ(store.count(0), 100);
  for (int i = 60; i <= 98; ++i) {
    EXPECT_EQ(store.samples(0)[i].status, 0x00C0) << i;
    EXPECT_EQ(store.samples(0)[i].seq, 37) << i;
  }
  EXPECT_EQ(store.samples(0)[99].seq, 0);
  EXPECT_EQ(store.samples(0)[99].status, 0);
  EXPECT_TRUE(store.packetLost[0]);
}

// Rows 0 to 7 are taken and the time also gives 8, so there is no gap to place the restarted
// sequence after. The packet is dropped, but the loss flag is still set.
TEST_F(Acceptance, RestartAtZeroWithoutRoomIsDiscarded) {
  rig.startRealTime(1);
  send(0, {30, 31, 32, 33, 34, 35, 36, 37});
  rig.clock.set(addMilliseconds(store.startTime[0], 800));  // expected index 8: not beyond the count
  rig.feed(0, framed(sampleBody(0)));
  EXPECT_EQ(store.count(0), 8);
  EXPECT_TRUE(store.packetLost[0]);
}

TEST_F(Acceptance, TwoChannelStartWaitsForBothAndBeginsWithChannel0) {
  rig.startRealTime(2);
  // Packets 5, 6 and 7 of channel 1 are dropped while channel 0 is silent. The first packet of
  // channel 0 clears the message and is stored at once; channel 1 then begins with its next one,
  // 8, so both start at index 0.
  send(1, {5, 6});
  EXPECT_EQ(store.length(), 0);
  EXPECT_EQ(rig.window.screen.messagePanel, QString("Connecting..."));
  send(1, {7});
  EXPECT_EQ(store.length(), 0);
  send(0, {40});
  EXPECT_FALSE(rig.window.screen.messagePanel.has_value());
  send(1, {8});
  send(0, {41});
  ASSERT_EQ(seqs(0), (std::vector<int>{40, 41}));
  ASSERT_EQ(seqs(1), (std::vector<int>{8}));
  EXPECT_EQ(store.samples(0)[0].index, 0);
  EXPECT_EQ(store.samples(1)[0].index, 0);
  EXPECT_TRUE(store.firstPacket[0] && store.firstPacket[1]);
}

TEST_F(Acceptance, ChannelStopsStoringAtCapacityButKeepsItsReadout) {
  rig.startRealTime(1);
  send(0, {1});
  RecordingAccess::setCount(store, 0, MaxSamples - 1);
  // Raising the count brings no real packets with it, so the last row is given sequence 1 by hand.
  // Without that, 2 would be compared with whatever the row holds.
  RecordingAccess::record(store, 0, MaxSamples - 2).seq = 1;
  send(0, {2});
  EXPECT_EQ(store.count(0), MaxSamples);
  EXPECT_TRUE(store.memoryFull(0));
  EXPECT_EQ(store.samples(0)[MaxSamples - 1].seq, 2);
  send(0, {3});
  EXPECT_EQ(store.count(0), MaxSamples);
  EXPECT_EQ(store.current[0].seq, 3);
}

TEST_F(Acceptance, FillersLeaveTheLastSlotForTheRealSample) {
  rig.startRealTime(1);
  send(0, {1});
  // Five slots are free and 19 packets, 2 to 20, are missing. Four fillers go in, and the fifth
  // slot is kept for 21.
  RecordingAccess::setCount(store, 0, MaxSamples - 5);
  RecordingAccess::record(store, 0, MaxSamples - 6).seq = 1;
  send(0, {21});
  EXPECT_EQ(store.count(0), MaxSamples);
  EXPECT_EQ(store.samples(0)[MaxSamples - 2].status, 0x00C0);
  EXPECT_EQ(store.samples(0)[MaxSamples - 1].seq, 21);
}

TEST_F(Acceptance, DeviceEventIsListedEvenOnADiscardedRepeat) {
  rig.startRealTime(1);
  send(0, {10});
  // Sequence 10 again adds no row, yet its event goes into list 1, the one of channel 0. The value
  // listed is the count at that moment, 1, and a value already in the list is not added twice.
  rig.feed(0, framed(sampleBody(10, 0x8000)));
  rig.feed(0, framed(sampleBody(10, 0x8000)));
  EXPECT_EQ(store.count(0), 1);
  EXPECT_EQ(store.eventList(1)[0], 1);
  EXPECT_EQ(store.eventList(1)[1], -1);
  rig.feed(0, framed(sampleBody(11, 0x8040)));
  EXPECT_EQ(store.eventList(1)[0], 1);
  EXPECT_EQ(store.samples(0)[1].status, 0x0040) << "the event bit is not stored";
  EXPECT_EQ(store.eventList(2)[0], -1);
}

TEST_F(Acceptance, FirstSampleWritesTheInfoLabel) {
  rig.startRealTime(2);
  rig.settings.fatThick[1] = 11.0;
  rig.clock.set(encodeDateTime(2022, 10, 12, 9, 30, 5));
  // This packet is spent on the wait for channel 0, so channel 1 gets its first stored sample from
  // the third feed.
  rig.feed(1, framed(sampleBody(1)));
  rig.feed(0, framed(sampleBody(1)));
  rig.feed(1, framed(sampleBody(2)));
  EXPECT_EQ(rig.window.screen.infoLabels[0], "(1)S/N:000001-001 @2022/10/12 09:30:05 · 100 ms · 0.0 mm");
  EXPECT_EQ(rig.window.screen.infoLabels[1], "(2)S/N:000002-002 @2022/10/12 09:30:05 · 100 ms · 11.0 mm");
}

// The live line once showed Eastern Arabic digits where the line of an opened file shows Latin ones.
TEST_F(Acceptance, InfoLabelOfTheFirstSampleIsTheOpenedFilesLineInAnArabicLocale) {
  // The default locale belongs to the whole process. It is put back before the checks, so that
  // later tests do not inherit Arabic.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
  rig.startRealTime(1);
  rig.settings.fatThick[0] = 2.5;
  rig.clock.set(encodeDateTime(2022, 10, 12, 9, 30, 5));
  rig.feed(0, framed(sampleBody(1)));
  const QString live = rig.window.screen.infoLabels[0];
  const QString opened = infoLabelText(0, store, rig.settings);
  QLocale::setDefault(before);
  EXPECT_EQ(live, opened);
  // The digits are Latin but the decimal separator is the locale's, so it is asked of QLocale
  // here.
  EXPECT_TRUE(live.endsWith(QStringLiteral(" · 100 ms · 2") +
                            QLocale(QLocale::Arabic, QLocale::Egypt).decimalPoint() + QStringLiteral("5 mm")))
      << qPrintable(live);
}

TEST_F(Acceptance, UploadedRecordsAreTimedFromTheHeader) {
  rig.startUpload();
  packet_bytes::Header h;
  h.rate = 4;  // 1000 ms
  h.count = 1000;
  QByteArray all = framed(packet_bytes::headerBody(h));
  // The cast wraps the sequence every 256 records. Record 999 lies 999 s, or 16 min 39 s, after
  // 09:30:05.
  for (int i = 0; i < 1000; ++i) all += framed(sampleBody(static_cast<uint8_t>(i)));
  rig.feed(0, all);
  ASSERT_EQ(store.count(0), 1000);
  EXPECT_EQ(store.samples(0)[0].time, encodeDateTime(2022, 10, 12, 9, 30, 5));
  EXPECT_EQ(formatDateTime("yyyy/mm/dd hh:nn:ss", store.samples(0)[999].time), "2022/10/12 09:46:44");
}

TEST_F(Acceptance, UploadTimesRunIntoTheNextDays) {
  rig.startUpload();
  packet_bytes::Header h;
  h.rate = 5;  // 5000 ms
  h.count = 40000;
  // Record 1, 5 s after the start, falls on midnight, so the start is 23:59:55. Record 19999 comes
  // 99995 s after it, which is one day and 3:46:35, hence 03:46:30 on the 14th.
  h.time = 0x00235955;
  rig.feed(0, framed(packet_bytes::headerBody(h)));
  for (int i = 0; i < 20000; ++i) rig.feed(0, framed(sampleBody(static_cast<uint8_t>(i))));
  EXPECT_EQ(formatDateTime("yyyy/mm/dd hh:nn:ss", store.samples(0)[1].time), "2022/10/13 00:00:00");
  EXPECT_EQ(formatDateTime("yyyy/mm/dd hh:nn:ss", store.samples(0)[19999].time), "2022/10/14 03:46:30");
}

TEST_F(Acceptance, UploadGapIsStoredWithoutFillersAndRepeatIsDropped) {
  rig.startUpload();
  packet_bytes::Header h;
  h.count = 10;
  rig.feed(0, framed(packet_bytes::headerBody(h)));
  QByteArray bytes;
  // The second 1 is a repeat and 2 is missing. Unlike real time, an upload adds no row for the gap
  // and just sets the loss flag.
  for (int seq : {0, 1, 1, 3}) bytes += framed(sampleBody(static_cast<uint8_t>(seq)));
  bytes += QByteArray(12, 'x');
  rig.feed(0, bytes);
  EXPECT_EQ(seqs(0), (std::vector<int>{0, 1, 3}));
  EXPECT_TRUE(store.packetLost[0]);
}

TEST_F(Acceptance, LiveRepaintOncePerNotification) {
  rig.startRealTime(1);
  QByteArray three;
  for (int seq : {1, 2, 3}) three += framed(sampleBody(static_cast<uint8_t>(seq)));
  rig.feed(0, three);
  EXPECT_EQ(rig.window.repaints, 1);
  rig.feed(0, framed(sampleBody(4)) + "123456789");
  EXPECT_EQ(rig.window.repaints, 2) << "nine stray bytes still count as the end";
}

TEST_F(Acceptance, ScrolledBackRepaintsEveryRedrawStep) {
  rig.startRealTime(1);
  rig.view.scrolledBack = true;
  std::vector<int> all;
  for (int i = 1; i <= 25; ++i) all.push_back(i);
  for (int seq : all) rig.feed(0, framed(sampleBody(static_cast<uint8_t>(seq))));
  EXPECT_EQ(rig.window.repaints, 2) << "at counts 10 and 20 (RedrawStep 10)";
}

TEST_F(Acceptance, OtherChannelRepaintsWhenTheHighlightedOneFallsBehind) {
  rig.startRealTime(2);
  send(1, {1});
  send(0, {1});
  const int before = rig.window.repaints;
  // One packet of channel 1 alone only raises the counter; a second with none from channel 0 in
  // between repaints and sets it back to 0.
  send(1, {2});
  EXPECT_EQ(rig.window.repaints, before);
  EXPECT_EQ(rig.acceptance.repaintCount, 1);
  send(1, {3});
  EXPECT_EQ(rig.window.repaints, before + 1);
  EXPECT_EQ(rig.acceptance.repaintCount, 0);
  send(1, {4});
  send(0, {2});
  EXPECT_EQ(rig.acceptance.repaintCount, 0);
}

TEST_F(Acceptance, OverviewRepaintsOtherChannelAfterRedrawStepPackets) {
  rig.startRealTime(2);
  rig.settings.rateIndex = 3;  // RedrawStep 2
  send(1, {1});
  send(0, {1});
  rig.view.overviewMode = true;
  const int before = rig.window.repaints;
  send(1, {2});
  EXPECT_EQ(rig.window.repaints, before);
  send(1, {3});
  EXPECT_EQ(rig.window.repaints, before + 1);
}

}  // namespace
