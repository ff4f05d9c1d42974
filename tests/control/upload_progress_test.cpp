/*
 * Follows an upload from the opening of its panel to the closing of the link. The fixture starts
 * the session, then a test feeds a header with the announced number of records and the records
 * themselves, and looks at the panel, the number of saves and the commands sent to the sensor. The
 * rule behind most checks is that the sensor's log may be cleared only after a complete transfer
 * was saved: @CLR appears in that case alone.
 */
#include <gtest/gtest.h>

#include "protocol/packet_bytes.h"
#include "protocol/protocol_rig.h"

namespace {

using packet_bytes::framed;
using packet_bytes::sampleBody;

struct Upload : ::testing::Test {
  // The references below point into rig, so it must stay the first member: members are initialised
  // in the order of their declaration.
  ProtocolRig rig;
  Recording &store = rig.store;
  const UploadPanelState &panel = rig.window.screen.upload;
  FakeSensor &sensor = rig.devices[0];

  void SetUp() override {
    rig.startUpload();
    rig.store.dataId[0] = rig.store.targetId[0];
  }
  void header(uint32_t count) {
    packet_bytes::Header h;
    h.count = count;
    rig.feed(0, framed(packet_bytes::headerBody(h)));
  }
  // Records first..last-1 in one notification, followed by `stray` bytes outside any packet.
  void records(int first, int last, int stray = 0) {
    QByteArray bytes;
    for (int i = first; i < last; ++i) bytes += framed(sampleBody(static_cast<uint8_t>(i)));
    rig.feed(0, bytes + QByteArray(stray, 'x'));
  }
  QStringList commands() const { return sensor.commandTexts(); }
};

TEST_F(Upload, OpensWaitingForTheHeader) {
  EXPECT_TRUE(panel.visible);
  EXPECT_EQ(panel.button, UploadButton::Cancel);
  EXPECT_EQ(panel.buttonCaption, "Cancel");
  EXPECT_EQ(panel.stateText, "Uploading storage data...");
  EXPECT_TRUE(panel.progressText.isEmpty());
  EXPECT_FALSE(panel.barVisible);
}

TEST_F(Upload, HeaderWithoutRecords) {
  // With nothing announced the header alone completes the upload. There is nothing to save, and
  // the sensor gets no clear command either.
  header(0);
  EXPECT_EQ(panel.stateText, "Storage data upload completed.");
  EXPECT_EQ(panel.progressText, "No data recorded.");
  EXPECT_EQ(panel.button, UploadButton::Ok);
  EXPECT_EQ(panel.buttonCaption, "OK");
  EXPECT_EQ(rig.saves, 0);
  EXPECT_TRUE(commands().isEmpty());
}

TEST_F(Upload, ProgressWhileReceiving) {
  header(2500);
  records(0, 1000);
  EXPECT_EQ(panel.progressText, "1000/2500  40% Received.");
  EXPECT_EQ(panel.barValue, 40);
  EXPECT_TRUE(panel.barVisible);
  EXPECT_TRUE(rig.activity.uploading());
  EXPECT_EQ(panel.button, UploadButton::Cancel);
}

TEST_F(Upload, CancelSavesWhatArrivedAndKeepsTheLog) {
  header(2500);
  records(0, 1000);
  // The panel has one button, and this call answers it in both roles. While records are arriving
  // it means Cancel: the 1000 records are saved and GC is sent, but no @CLR, since the other 1500
  // exist only in the sensor.
  rig.upload.acknowledgeUpload();
  EXPECT_FALSE(rig.activity.uploading());
  EXPECT_EQ(panel.stateText, "Storage data upload aborted.");
  EXPECT_EQ(panel.progressText, "1000/2500  40% Aborted.");
  EXPECT_EQ(panel.createdText, "Data/upload.csv Created.");
  EXPECT_EQ(panel.button, UploadButton::Ok);
  EXPECT_TRUE(panel.buttonEnabled);
  EXPECT_EQ(rig.saves, 1);
  EXPECT_EQ(store.dataSerial[0], "Rk730-000001-001");
  EXPECT_EQ(commands(), QStringList({"GC"}));
  EXPECT_FALSE(rig.window.screen.fileSaveEnabled);
}

TEST_F(Upload, CancelBeforeTheHeader) {
  // Without a header no record can have arrived, so the cancel ends like an empty upload, as
  // completed and not as aborted.
  rig.upload.acknowledgeUpload();
  EXPECT_EQ(panel.stateText, "Storage data upload completed.");
  EXPECT_EQ(panel.progressText, "No data recorded.");
  EXPECT_EQ(rig.saves, 0);
}

TEST_F(Upload, CompletedUploadIsSavedThenClearedInTheSensor) {
  header(2500);
  records(0, 1000);
  // The last 1500 records bring the count to the announced 2500. That leads to the save and, once
  // it has succeeded, to @CLR; the 20 stray bytes behind them do no harm.
  records(1000, 2500, 20);
  EXPECT_FALSE(rig.activity.uploading());
  EXPECT_EQ(panel.stateText, "Storage data upload completed.");
  EXPECT_EQ(panel.progressText, "2500/2500  100% Received.");
  EXPECT_EQ(panel.barValue, 100);
  EXPECT_EQ(panel.createdText, "Data/upload.csv Created.");
  EXPECT_EQ(panel.button, UploadButton::Ok);
  EXPECT_EQ(panel.buttonCaption, "OK");
  EXPECT_TRUE(panel.buttonEnabled);
  EXPECT_EQ(rig.saves, 1);
  EXPECT_EQ(commands(), QStringList({"@CLR"}));
  EXPECT_FALSE(rig.op.busy);

  rig.upload.checkProgress();
  EXPECT_EQ(rig.saves, 1) << "a second evaluation does not save again";
}

TEST_F(Upload, CancelledSaveKeepsTheLogAndOffersFileSave) {
  // An empty outcome stands for a save the operator cancelled. The data stays marked as unsaved,
  // so File Save is enabled as a second chance to keep it.
  rig.saveResult = {};
  header(3);
  records(0, 3);
  EXPECT_EQ(rig.saves, 1);
  EXPECT_TRUE(panel.createdText.isEmpty());
  EXPECT_FALSE(store.saved);
  EXPECT_TRUE(rig.window.screen.fileSaveEnabled);
  EXPECT_TRUE(commands().isEmpty());
}

// The save only returns its failure; the upload tells it and keeps the sensor's log.
TEST_F(Upload, FailedSaveIsToldAndKeepsTheLog) {
  rig.saveResult = SaveOutcome::failure("Unable to create file.");
  header(3);
  records(0, 3);
  EXPECT_EQ(rig.op.errors, QStringList{"Unable to create file."});
  EXPECT_TRUE(panel.createdText.isEmpty());
  EXPECT_TRUE(commands().isEmpty());
}

// A gap and the last records in one notification used to count as a complete transfer, which was
// then saved and erased from the sensor.
TEST_F(Upload, GapWithTheLastRecordsInOneNotificationIsNeverSavedOrCleared) {
  header(10);
  QByteArray bytes;
  // Sequence 4 is missing, but 0 to 3 and 5 to 10 are ten records, as many as announced. The count
  // alone therefore looks complete, and the loss flag has to be judged before it.
  for (int seq : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11}) bytes += framed(sampleBody(static_cast<uint8_t>(seq)));
  rig.feed(0, bytes);
  EXPECT_EQ(panel.stateText, "Canceled due to communication error.");
  EXPECT_EQ(panel.progressText, "10/10  100% Aborted.");
  EXPECT_EQ(rig.saves, 0);
  EXPECT_EQ(commands(), QStringList({"GC"}));
  EXPECT_FALSE(rig.activity.uploading());
  EXPECT_TRUE(store.saved);
}

TEST_F(Upload, GapFollowedByStrayBytesIsNeverSavedOrCleared) {
  header(10);
  // Here the gap lies between two notifications, each with stray bytes at its end. Four and six
  // records again make up the announced ten, and the upload must still be cancelled.
  records(0, 4, 12);
  QByteArray bytes;
  for (int seq : {5, 6, 7, 8, 9, 10}) bytes += framed(sampleBody(static_cast<uint8_t>(seq)));
  rig.feed(0, bytes + QByteArray(10, 'x'));
  EXPECT_TRUE(store.packetLost[0]);
  EXPECT_EQ(panel.stateText, "Canceled due to communication error.");
  EXPECT_EQ(rig.saves, 0);
  EXPECT_EQ(commands(), QStringList({"GC"}));
}

TEST_F(Upload, GapCancelsMidway) {
  header(100);
  records(0, 10);
  // Sequence 10 is missing. The notification is still stored to its end, giving 10 + 9 = 19
  // records, before the upload is cancelled.
  records(11, 20);
  EXPECT_EQ(panel.stateText, "Canceled due to communication error.");
  EXPECT_EQ(panel.progressText, "19/100  19% Aborted.");
  EXPECT_EQ(panel.button, UploadButton::Ok);
  EXPECT_EQ(panel.buttonCaption, "OK");
  EXPECT_EQ(store.count(0), 19);
  records(20, 30);
  EXPECT_EQ(store.count(0), 19) << "nothing decoded after the upload ended";
}

TEST_F(Upload, OkClosesThePanelAndTheLink) {
  rig.view.chartPoints = 800;
  header(1000);
  records(0, 1000);
  // Set by hand, so that the check for false below proves that OK switches the notifications off.
  sensor.notifying = true;
  // The whole screen is copied before OK and only the expected changes are made to the copy, so
  // any other change fails the comparison. The 200 in the scroll bar is the 1000 records less the
  // 800 chart points.
  MeasurementScreen expected = rig.window.screen;
  ASSERT_FALSE(expected.startEnabled || expected.fileOpenEnabled || expected.monitoringTabVisible);
  const int repaints = rig.window.repaints;
  rig.upload.acknowledgeUpload();
  EXPECT_FALSE(rig.links.connected[0]);
  EXPECT_FALSE(sensor.notifying);
  EXPECT_EQ(sensor.disconnects, 1);
  expected.upload.visible = false;
  expected.scrollBar = ScrollBarSetup{200, 200, 50, 800};
  expected.startEnabled = true;
  expected.fileOpenEnabled = true;
  expected.monitoringTabVisible = true;
  EXPECT_EQ(rig.window.screen, expected);
  EXPECT_EQ(rig.window.repaints, repaints + 1);
}

}  // namespace
