/*
 * Feeds hand-built packets to the receiver of a ProtocolRig and reads the effect from the rig's
 * store, settings, links, activity and window. A body is built by packet_bytes, wrapped by
 * framed() and delivered for a channel's sensor. An activity has to be started first, real time
 * for samples and checks or an upload for headers, because the receiver drops packets while none
 * is running.
 */
#include <gtest/gtest.h>

#include "protocol/packet_bytes.h"
#include "protocol/protocol_rig.h"

namespace {

using packet_bytes::framed;
using packet_bytes::sampleBody;

struct Receiver : ::testing::Test {
  ProtocolRig rig;
  // Unlike rig.feed, this lets a test name the characteristic, so that a packet can arrive on the
  // wrong one.
  void notify(int ch, const QByteArray &bytes, QUuid characteristic = NotifyUUID) {
    rig.receiver.onNotification({rig.devices[ch], characteristic, bytes});
  }
};

// The sending sensor picks the channel. Channel 1's packet 1 comes before channel 0 has any sample
// and is not stored; its packet 2 comes after and becomes its first sample, hence seq 2 at index
// 0.
TEST_F(Receiver, NotificationGoesToTheChannelOfItsCharacteristic) {
  rig.startRealTime(2);
  notify(1, framed(sampleBody(1)));
  notify(0, framed(sampleBody(1)));
  notify(1, framed(sampleBody(2)));
  EXPECT_EQ(rig.store.count(0), 1);
  EXPECT_EQ(rig.store.count(1), 1);
  EXPECT_EQ(rig.store.samples(1)[0].seq, 2);
}

// Each block breaks one condition while the others hold. The same packet is accepted at the end,
// which shows that the ignored ones left no trace in the sequence check.
TEST_F(Receiver, NotificationsThatAreIgnored) {
  rig.startRealTime(1);
  rig.links.connected[0] = false;
  notify(0, framed(sampleBody(1)));
  EXPECT_EQ(rig.store.count(0), 0) << "channel not connected";
  rig.links.connected[0] = true;

  FakeSensor stranger(QStringLiteral("Rk730-000009-009"));
  rig.receiver.onNotification({stranger, NotifyUUID, framed(sampleBody(1))});
  EXPECT_EQ(rig.store.count(0), 0) << "sensor of no channel";

  notify(0, framed(sampleBody(1)), WriteUUID);
  EXPECT_EQ(rig.store.count(0), 0) << "not the notify UUID";

  rig.activity.end();
  notify(0, framed(sampleBody(1)));
  EXPECT_EQ(rig.store.count(0), 0) << "no measurement running";

  rig.activity.start(Activity::RealTime);
  notify(0, framed(sampleBody(1)));
  EXPECT_EQ(rig.store.count(0), 1);
}

// In real time a check body, a sample body cut to 28 bytes and one a byte too long are all
// dropped. In check mode the two kinds swap: the full sample body is dropped and the check body
// stored.
TEST_F(Receiver, BodyLengthDecidesTheKind) {
  rig.startRealTime(1);
  rig.feed(0, framed(packet_bytes::checkBody(1, 800, 5, 6)));
  rig.feed(0, framed(sampleBody(1).left(28)));
  rig.feed(0, framed(sampleBody(1) + "x"));
  EXPECT_EQ(rig.store.count(0), 0);

  rig.store.checkMode = true;
  rig.feed(0, framed(sampleBody(1)));
  EXPECT_EQ(rig.store.count(0), 0);
  rig.feed(0, framed(packet_bytes::checkBody(1, 800, 5, 6)));
  EXPECT_EQ(rig.store.count(0), 1);
}

TEST_F(Receiver, TakenPacketRefreshesTheLinkAndTheSensorIdentity) {
  rig.startRealTime(1);
  rig.links.noDataTicks[0] = 9;
  // Moved on before the packet arrives, so the sample's time and the start time can only match if
  // they are taken from the clock on arrival.
  rig.clock.set(encodeDateTime(2022, 10, 12, 9, 31, 0, 250));
  rig.feed(0, framed(sampleBody(1)));
  EXPECT_EQ(rig.links.noDataTicks[0], 0);
  EXPECT_EQ(rig.store.dataId[0], "000001-001");
  EXPECT_EQ(rig.store.samples(0)[0].time, rig.clock.now());
  EXPECT_EQ(rig.store.startTime[0], rig.clock.now());
}

TEST_F(Receiver, CheckSampleKeepsTheOtherFieldsAndIsNotSequenceChecked) {
  rig.startRealTime(1);
  rig.store.checkMode = true;
  rig.store.current[0].oxhb = 0.5f;
  // Both packets carry number 9 and arrive in one piece of data. Each is still stored, so the
  // framing separates them and the repeated number is no reason to drop one.
  rig.feed(0, framed(packet_bytes::checkBody(9, 800, 100, 200)) +
                  framed(packet_bytes::checkBody(9, 800, 101, 201)));
  ASSERT_EQ(rig.store.count(0), 2);
  EXPECT_EQ(rig.store.samples(0)[1].chk1, 101);
  EXPECT_EQ(rig.store.samples(0)[1].index, 1);
  EXPECT_EQ(rig.store.samples(0)[1].oxhb, 0.5f);
  EXPECT_TRUE(rig.window.screen.messagePanel.has_value()) << "a check does not hide \"Connecting...\"";
  EXPECT_EQ(rig.window.repaints, 2) << "a framed check packet is shorter than 10 bytes";
}

TEST_F(Receiver, HeaderSetsTheUploadsSettings) {
  rig.startUpload();
  packet_bytes::Header h;
  h.rate = 3;
  h.thick = 2.5f;
  h.count = 100;
  h.acc = 2;
  h.gyro = 1;
  rig.feed(0, framed(packet_bytes::headerBody(h)));
  EXPECT_EQ(rig.settings.rateIndex, 3);
  EXPECT_DOUBLE_EQ(rig.settings.fatThick[0], 2.5);
  EXPECT_EQ(rig.settings.accRange, 2);
  EXPECT_EQ(rig.settings.gyroRange, 1);
  EXPECT_EQ(rig.store.storageCount, 100);
  EXPECT_EQ(rig.store.current[0].time, encodeDateTime(2022, 10, 12, 9, 30, 5));
  EXPECT_EQ(rig.window.screen.upload.progressText, "0/100  0% Received.");
  EXPECT_EQ(rig.store.count(0), 0);
}

TEST_F(Receiver, HeaderWithNoRecordsEndsTheUpload) {
  rig.startUpload();
  rig.store.current[0].time = 5;
  rig.feed(0, framed(packet_bytes::headerBody({})));
  EXPECT_EQ(rig.store.current[0].time, 5) << "no start time set";
  EXPECT_FALSE(rig.activity.uploading());
  EXPECT_EQ(rig.window.screen.upload.stateText, "Storage data upload completed.");
  EXPECT_EQ(rig.window.screen.upload.progressText, "No data recorded.");
}

// One bad field rejects the whole header: with rate index 9 even the usable count of 10 is not
// taken over, and the upload goes on waiting.
TEST_F(Receiver, BadHeaderIsIgnored) {
  rig.startUpload();
  packet_bytes::Header h;
  h.count = 10;
  h.rate = 9;
  rig.feed(0, framed(packet_bytes::headerBody(h)));
  EXPECT_EQ(rig.store.storageCount, 0);
  EXPECT_TRUE(rig.activity.uploading());
  EXPECT_EQ(rig.settings.rateIndex, 0);
  EXPECT_EQ(rig.window.screen.upload.stateText, "Uploading storage data...");
}

TEST_F(Receiver, RecordCountAbove2To31StaysPositive) {
  rig.startUpload();
  packet_bytes::Header h;
  // This is 2147483648, one more than a signed 32-bit integer holds; kept in one it would turn
  // into -2147483648. The count therefore needs a wider type all the way to the progress text.
  h.count = 0x80000000u;
  rig.feed(0, framed(packet_bytes::headerBody(h)));
  EXPECT_EQ(rig.store.storageCount, 2147483648);
  EXPECT_TRUE(rig.activity.uploading());
  EXPECT_EQ(rig.window.screen.upload.progressText, "0/2147483648  0% Received.");
}

}  // namespace
