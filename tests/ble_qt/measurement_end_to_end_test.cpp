// The program's measurement control and device protocol on the real back end: what Qt Bluetooth
// delivers from the stand-in's sensor is decoded and accepted into the store exactly as in the
// program, and the commands the program writes reach the sensor.

#include <gtest/gtest.h>

#include <QTest>

#include "data/acquisition.h"
#include "end_to_end_fixture.h"
#include "support/session_rig.h"

using namespace end_to_end;

namespace {

// The main window's part in the wiring: link-up and notifications go to the session.
class SessionEvents final : public BleEvents {
 public:
  explicit SessionEvents(MeasurementSession &session) : session(session) {}
  void deviceDiscovered(BleDevice &, const ScanResponse &) override {}
  void discoveryFinished(const QList<BleDevice *> &) override {}
  void connected(BleDevice &device) override { session.control.onConnected(device); }
  void notified(const BleNotification &notification) override {
    session.receiver.onNotification(notification);
  }

 private:
  MeasurementSession &session;
};

class MeasurementEndToEnd : public QtBlePlatformEndToEnd, public SessionRig<SystemClock> {
 protected:
  MeasurementEndToEnd() {
    saveResult.fileName = QStringLiteral("Data/e2e.csv");
    autoOff = [this](const QString &id) { return events.table.supportsAutoOff(id); };
  }
  SessionEvents sessionEvents{session};
};

TEST_F(MeasurementEndToEnd, MeasurementThenUploadThroughTheProgramsProtocol) {
  ASSERT_NE(scanForSensor(), nullptr);
  events.forward = &sessionEvents;
  session.control.foundDevices = events.lastScanDevices;
  choices.count = 1;
  choices.serials[0] = QStringLiteral("123456-789");
  choices.thickness[0] = 30;
  choices.rateItem = 0;
  choices.accItem = 0;
  choices.gyroItem = 4;

  // Start: services found over the link, the start command behind the clock frame on link-up.
  int mark = standIn().lines().size();
  ASSERT_TRUE(session.control.start(StartMode::Measurement, choices));
  EXPECT_EQ(choices.status, 16 + 3);
  ASSERT_TRUE(QTest::qWaitFor([&] { return store.count(0) >= 20; }, WaitMs));
  EXPECT_TRUE(standInSays(QStringLiteral("command ") + PairedAddress + " RS,", mark));
  // The sensor broadcasts a status block, so it takes the power-off field.
  EXPECT_TRUE(standInSays(QStringLiteral("command ") + PairedAddress + " ST0,030,04,000,00", mark));
  EXPECT_FALSE(window.screen.messagePanel.has_value()) << "recording started";

  // End: "ED", the link closed, the record saved.
  mark = standIn().lines().size();
  EXPECT_FALSE(session.control.toggleMeasurement());
  EXPECT_TRUE(standInSays(QStringLiteral("command ") + PairedAddress + " ED", mark));
  EXPECT_TRUE(standInSays(QStringLiteral("disconnect ") + PairedAddress, mark));
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(activity.measuring());

  // The samples went through reassembly across 20-byte notifications, unstuffing and decoding.
  const int count = store.count(0);
  ASSERT_GE(count, 20);
  EXPECT_FALSE(store.packetLost[0]);
  for (int i = 0; i < count; ++i) {
    const Sample &sample = store.samples(0)[i];
    ASSERT_EQ(sample.seq, static_cast<uint8_t>(i));
    EXPECT_FLOAT_EQ(sample.vbat, static_cast<float>(0x037D * 0.00352));
    EXPECT_FLOAT_EQ(sample.dxhb, 0.03125f);
    EXPECT_FLOAT_EQ(sample.sto2, 0.6875f);
    EXPECT_FLOAT_EQ(sample.acc[0], 1.0f);
    EXPECT_FLOAT_EQ(sample.gyr[2], -2000.0f);
  }

  // Upload: a new link, "GS4", the header and 50 records, progress to the end, save, "@CLR".
  mark = standIn().lines().size();
  ASSERT_TRUE(session.control.start(StartMode::Upload, choices));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !activity.uploading(); }, WaitMs));
  EXPECT_TRUE(standInSays(QStringLiteral("command ") + PairedAddress + " GS4", mark));
  EXPECT_EQ(session.upload.panel().stateText, "Storage data upload completed.");
  EXPECT_EQ(session.upload.panel().progressText, "50/50  100% Received.");
  EXPECT_EQ(store.length(), 50);
  EXPECT_EQ(settings.rateIndex, 1);
  EXPECT_EQ(settings.gyroRange, 4);
  EXPECT_EQ(saves, 2);
  EXPECT_TRUE(standInSays(QStringLiteral("command ") + PairedAddress + " @CLR", mark));
  session.upload.acknowledgeUpload();
  EXPECT_TRUE(standInSays(QStringLiteral("disconnect ") + PairedAddress, mark));
}

}  // namespace
