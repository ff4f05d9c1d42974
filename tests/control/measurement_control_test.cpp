#include <gtest/gtest.h>

#include "control/control_fixture.h"
#include "support/recording_access.h"

namespace {

using packet_bytes::framed;
using packet_bytes::sampleBody;

TEST_F(Control, SecondSensorMissingGivesStatus19) {
  choose({"000001-001", "000003-003"});
  EXPECT_FALSE(control.Start(0, choices));
  EXPECT_EQ(choices.Status, 19);
  EXPECT_EQ(choices.SelItemText[choices.Status / 16], "000003-003");
  EXPECT_FALSE(activity.measuring());
  EXPECT_FALSE(control.supervision().isActive());
  EXPECT_EQ(store.ChannelCount, 0);
}

TEST_F(Control, FailedServiceDiscoveryGivesStatus1) {
  sensorA.discoverOk = false;
  choose({"000001-001"});
  EXPECT_FALSE(control.Start(0, choices));
  EXPECT_EQ(choices.Status, 1);
}

TEST_F(Control, SensorWithoutTheServiceIsNotResolved) {
  sensorA.service.id = QUuid::createUuid();
  choose({"000001-001"});
  EXPECT_FALSE(control.Start(0, choices));
  EXPECT_EQ(choices.Status, 3);
  sensorA.service.id = ServiceUUID;
  sensorA.service.list = {&sensorA.notifyChar};
  choices.Status = 0;
  EXPECT_FALSE(control.Start(0, choices));
  EXPECT_EQ(choices.Status, 3);
}

TEST_F(Control, EmptyDeviceListFails) {
  control.DeviceList.clear();
  choose({"000001-001"});
  EXPECT_FALSE(control.Start(0, choices));
  EXPECT_EQ(choices.Status, 0);
}

TEST_F(Control, FirstDeviceWithTheNameIsTaken) {
  FakeSensor twin{QStringLiteral("Rk730-000001-001")};
  control.DeviceList = {&sensorA, &twin};
  choose({"000001-001"});
  ASSERT_TRUE(control.Start(2, choices));
  EXPECT_EQ(links.Device[0], &sensorA);
  EXPECT_EQ(twin.discoveries, 0);
}

TEST_F(Control, RealTimeStartSetsUpTheWindowAndRequestsTheLinks) {
  RecordingAccess::setLength(store, 5);
  RecordingAccess::setCount(store, 0, 5);
  store.FirstPacket[0] = true;
  view.SelectedCh = 1;
  view.CursorIndex = 3;
  view.SecondCursorIndex = 4;
  session.receiver.reassembly.RxLength[0] = 12;
  choose({"000001-001", "000002-002"});
  choices.RateItem = 2;
  choices.AccItem = 1;
  choices.GyroItem = 3;
  choices.Thick[0] = 45;
  choices.Thick[1] = 110;
  choices.AutoOffTime = 30;
  MeasurementScreen expected = window.screen;
  ASSERT_TRUE(control.Start(0, choices));
  EXPECT_EQ(choices.Status, 16 * 2 + 3);
  EXPECT_TRUE(activity.measuring());
  EXPECT_EQ(store.ChannelCount, 2);
  EXPECT_EQ(store.length(), 0);
  EXPECT_EQ(store.count(0), 0);
  EXPECT_FALSE(store.FirstPacket[0]);
  EXPECT_EQ(view.SelectedCh, 0);
  EXPECT_EQ(view.CursorIndex, -1) << "a cursor on the previous record means nothing in the new one";
  EXPECT_EQ(view.SecondCursorIndex, -1);
  EXPECT_EQ(session.receiver.reassembly.RxLength[0], 0);
  EXPECT_EQ(store.TargetId[1], "000002-002");
  EXPECT_EQ(settings.RateIndex, 2);
  EXPECT_EQ(settings.AccRange, 1);
  EXPECT_EQ(settings.GyroRange, 3);
  EXPECT_DOUBLE_EQ(settings.FatThick[0], 4.5);
  expected.Starts = 1;
  expected.ConnectTag = 1;
  expected.ConnectCaption = "End";
  expected.ConnectHint = "Disconnect from the device.";
  expected.EventEnabled = true;
  expected.MessagePanel = QString("Connecting...");
  expected.ChannelCaption = "CH1";
  expected.ChannelEnabled = true;
  expected.MonitoringTabVisible = false;
  expected.FileOpenEnabled = false;
  expected.BatteryPanelsVisible = false;
  EXPECT_EQ(window.screen, expected);
  EXPECT_TRUE(control.supervision().isActive());
  EXPECT_EQ(sensorA.connectRequests, 1);
  EXPECT_EQ(sensorB.connectRequests, 1);
  EXPECT_EQ(links.StartCommand[0], "ST2,045,13,000");
  EXPECT_EQ(links.StartCommand[1], "ST2,110,13,000,30");
  EXPECT_TRUE(sensorA.writes.empty());

  control.BluetoothLE1Connect(sensorB);
  EXPECT_TRUE(links.Connected[1]);
  EXPECT_TRUE(sensorB.notifying);
  EXPECT_EQ(sensorB.commandTexts(), QStringList({"RS,221012093005", "ST2,110,13,000,30"}));
  control.BluetoothLE1Connect(other);
  EXPECT_TRUE(other.writes.empty());
}

TEST_F(Control, SensorCheckHidesTheMeasurementControls) {
  choose({"000001-001"});
  choices.CheckSensors = true;
  ASSERT_TRUE(control.Start(0, choices));
  EXPECT_TRUE(store.CheckMode);
  EXPECT_EQ(activity.now(), Activity::Check);
  EXPECT_TRUE(window.screen.CheckModeLayout);
  EXPECT_TRUE(window.screen.DataPanelsCheckMode);
  EXPECT_FALSE(window.screen.ChannelEnabled);
  EXPECT_EQ(links.StartCommand[0], "CK0");
}

TEST_F(Control, SetOnlyResolves) {
  choose({"000001-001", "000002-002"});
  choices.RateItem = 4;
  choices.Thick[1] = 80;
  choices.AutoOffTime = 60;
  ASSERT_TRUE(control.Start(2, choices));
  EXPECT_EQ(store.ChannelCount, 0);
  EXPECT_FALSE(activity.measuring());
  EXPECT_EQ(sensorA.connectRequests, 0);
  control.SendSettings(0);
  control.SendSettings(1);
  EXPECT_EQ(sensorA.commandTexts(), QStringList({"RS,221012093005", "SS4,030,00,000"}));
  EXPECT_EQ(sensorB.commandTexts(), QStringList({"RS,221012093005", "SS4,080,00,000,60"}));
  control.BluetoothLE1Connect(sensorA);
  EXPECT_EQ(sensorA.writes.size(), 1u) << "no start command on the link-up of a Set";
  control.Disconnect(0);
  control.Disconnect(1);
  EXPECT_FALSE(links.Connected[0] || links.Connected[1]);
  EXPECT_EQ(sensorB.disconnects, 1);
}

TEST_F(Control, UploadStartOpensThePanelAndAsksForTheLog) {
  choose({"000002-002"});
  MeasurementScreen expected = window.screen;
  ASSERT_TRUE(control.Start(1, choices));
  EXPECT_TRUE(activity.uploading());
  EXPECT_FALSE(activity.measuring());
  EXPECT_EQ(store.ChannelCount, 1);
  EXPECT_FALSE(control.supervision().isActive());
  expected.Starts = 1;
  expected.ConnectEnabled = false;
  expected.ChannelCaption = "CH1";
  expected.MonitoringTabVisible = false;
  expected.FileOpenEnabled = false;
  expected.BatteryPanelsVisible = false;
  expected.Upload = session.upload.panel();
  EXPECT_EQ(window.screen, expected);
  EXPECT_TRUE(window.screen.Upload.Visible);
  EXPECT_EQ(window.screen.Upload.UploadLabel1, "Uploading storage data...");
  control.BluetoothLE1Connect(sensorB);
  EXPECT_EQ(sensorB.commandTexts(), QStringList({"RS,221012093005", "GS4"}));
}

TEST_F(Control, EndStopsSavesAndRestoresTheWindow) {
  view.ChartPoints = 800;
  measure(810);
  view.ScrollBack = true;
  MeasurementScreen expected = window.screen;
  EXPECT_FALSE(control.ConnectButtonClick());
  EXPECT_FALSE(activity.measuring());
  EXPECT_FALSE(view.ScrollBack);
  EXPECT_FALSE(control.supervision().isActive());
  EXPECT_EQ(sensorA.commandTexts().last(), "ED");
  EXPECT_FALSE(links.Connected[0]);
  EXPECT_EQ(store.DataSerial[0], "Rk730-000001-001");
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(op.notices, QStringList({"Data/rec.csv Created."}));
  expected.FileSaveEnabled = false;
  expected.ScrollBar = scrollBarAfterRecording(810, 800);
  ASSERT_TRUE(expected.ScrollBar.has_value());
  EXPECT_EQ(expected.ScrollBar->Max, 10);
  EXPECT_EQ(expected.ScrollBar->SmallChange, 1);
  expected.ConnectTag = 0;
  expected.ConnectCaption = "Start";
  expected.ConnectHint = "Connect to the device.";
  expected.ConnectEnabled = true;
  expected.EventEnabled = false;
  expected.MessagePanel.reset();
  expected.MonitoringTabVisible = true;
  expected.FileOpenEnabled = true;
  EXPECT_EQ(window.screen, expected);
  EXPECT_FALSE(op.busy);
}

TEST_F(Control, EndOfASensorCheckSavesNothing) {
  choose({"000001-001"});
  choices.CheckSensors = true;
  ASSERT_TRUE(control.Start(0, choices));
  control.BluetoothLE1Connect(sensorA);
  notify(sensorA, framed(packet_bytes::checkBody(1, 800, 1, 2)));
  ASSERT_EQ(store.length(), 1);
  control.ConnectButtonClick();
  EXPECT_EQ(activity.now(), Activity::Idle);
  EXPECT_TRUE(store.CheckMode) << "the record stays a check's for the chart";
  EXPECT_EQ(saves, 0);
  EXPECT_TRUE(store.Saved);
  EXPECT_FALSE(window.screen.FileSaveEnabled);
}

TEST_F(Control, CancelledSaveAtTheEndLeavesFileSaveAndTheCloseQuestion) {
  saveResult = {};
  measure(3);
  EXPECT_FALSE(control.FormCloseQuery()) << "closing during a measurement is refused";
  EXPECT_EQ(op.notices, QStringList({"Disconnect from the device to terminate the program."}));
  control.ConnectButtonClick();
  EXPECT_FALSE(store.Saved);
  EXPECT_TRUE(window.screen.FileSaveEnabled);
  EXPECT_TRUE(op.notices.size() == 1) << "no \" Created.\" after a cancelled save";

  op.yesNoAnswers = {false};
  EXPECT_FALSE(control.FormCloseQuery());
  EXPECT_EQ(op.questions.last(), "Do you want to exit without saving the data?");
  op.yesNoAnswers = {true};
  EXPECT_TRUE(control.FormCloseQuery());
  EXPECT_TRUE(store.Saved);
  EXPECT_EQ(op.notices.last(), "Please remember to turn off the device.");
}

// The save only returns its failure: measurement control tells it after the beep, says nothing
// was created and offers File > Save.
TEST_F(Control, FailedSaveAtTheEndIsToldAndOffersFileSave) {
  saveResult = SaveOutcome::failure("Unable to create file.");
  measure(3);
  const int beeps = op.beeps;
  control.ConnectButtonClick();
  EXPECT_EQ(op.errors, QStringList{"Unable to create file."});
  EXPECT_EQ(op.beeps, beeps + 1);
  EXPECT_TRUE(op.notices.filter(" Created.").isEmpty());
  EXPECT_FALSE(store.Saved);
  EXPECT_TRUE(window.screen.FileSaveEnabled);
}

TEST_F(Control, StartAsksBeforeDiscardingUnsavedData) {
  saveResult = {};
  measure(3);
  control.ConnectButtonClick();
  store.PacketLost[0] = store.CommLost[1] = true;
  op.yesNoAnswers = {false};
  EXPECT_FALSE(control.ConnectButtonClick());
  EXPECT_EQ(op.questions, QStringList({"Do you want to discard unsaved data?"}));
  EXPECT_TRUE(store.PacketLost[0]);
  op.yesNoAnswers = {true};
  EXPECT_TRUE(control.ConnectButtonClick());
  EXPECT_FALSE(store.PacketLost[0] || store.CommLost[1]);
  EXPECT_FALSE(window.screen.ConnectEnabled);
  EXPECT_TRUE(op.busy);
}

TEST_F(Control, EndDoesNotSendEdToALostChannel) {
  measure(2);
  store.CommLost[0] = true;
  const size_t writes = sensorA.writes.size();
  control.ConnectButtonClick();
  EXPECT_EQ(sensorA.writes.size(), writes);
  EXPECT_EQ(sensorA.disconnects, 1);
}

TEST_F(Control, SilenceIsReportedAtTheEleventhTick) {
  measure(1);
  const int repaints = window.repaints;
  for (int tick = 1; tick <= 10; ++tick) control.Timer1Timer();
  EXPECT_FALSE(store.CommLost[0]);
  control.Timer1Timer();
  EXPECT_TRUE(store.CommLost[0]);
  EXPECT_EQ(window.repaints, repaints + 1);
  for (int tick = 0; tick < 20; ++tick) control.Timer1Timer();
  EXPECT_EQ(links.NoDataTicks[0], NoDataTicksCap);
  EXPECT_EQ(window.repaints, repaints + 1);

  notify(sensorA, framed(sampleBody(1)));
  EXPECT_TRUE(store.CommLost[0]);
  control.Timer1Timer();
  EXPECT_FALSE(store.CommLost[0]);
}

TEST_F(Control, LostPacketReportLastsSixTicks) {
  measure(1);
  notify(sensorA, framed(sampleBody(5)));
  ASSERT_TRUE(store.PacketLost[0]);
  for (int tick = 1; tick <= 5; ++tick) {
    notify(sensorA, framed(sampleBody(static_cast<uint8_t>(5 + tick))));
    control.Timer1Timer();
    EXPECT_TRUE(store.PacketLost[0]) << tick;
  }
  control.Timer1Timer();
  EXPECT_FALSE(store.PacketLost[0]);
  EXPECT_EQ(links.LostPacketTicks[0], 6);
}

TEST_F(Control, LostCommunicationClearsTheLostPacketReport) {
  measure(1);
  store.PacketLost[0] = true;
  links.NoDataTicks[0] = 10;
  control.Timer1Timer();
  EXPECT_TRUE(store.CommLost[0]);
  EXPECT_FALSE(store.PacketLost[0]);
}

TEST_F(Control, UnconnectedChannelIsNotSupervised) {
  choose({"000001-001"});
  ASSERT_TRUE(control.Start(0, choices));
  for (int tick = 0; tick < 15; ++tick) control.Timer1Timer();
  EXPECT_FALSE(store.CommLost[0]);
  EXPECT_EQ(links.NoDataTicks[0], 0);
}

TEST_F(Control, EventMarksTheNextIndexOnce) {
  control.EventButtonClick();
  EXPECT_EQ(store.eventList(0)[0], -1);
  measure(4);
  control.EventButtonClick();
  control.EventButtonClick();
  EXPECT_EQ(store.eventList(0)[0], 4);
  EXPECT_EQ(store.eventList(0)[1], -1);
}

}  // namespace
