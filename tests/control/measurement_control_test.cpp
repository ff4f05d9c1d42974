/*
 * Runs measurement control through its life cycle on fake sensors: start resolves the chosen
 * serials to found devices and asks for the links, onConnected sends the commands, superviseLinks
 * watches for silence, and toggleMeasurement ends and saves. Nothing runs on a real timer or
 * radio; the tests call the link-up, notification and tick steps themselves, in the order a
 * measurement would. The store, view, links, window and operator of the fixture are shared by
 * these steps, so a test can set leftovers in them and see what a step clears. The closing tests
 * then follow an unsaved record to the exit question.
 */
#include <gtest/gtest.h>

#include "control/control_fixture.h"
#include "support/recording_access.h"

namespace {

using packet_bytes::framed;
using packet_bytes::sampleBody;

TEST_F(Control, SecondSensorMissingGivesStatus19) {
  choose({"000001-001", "000003-003"});
  EXPECT_FALSE(control.start(StartMode::Measurement, choices));
  // The status is 16 × channel + step: 19 is channel 1 at step 3, and dividing by 16 gives the
  // index of the serial that was not found.
  EXPECT_EQ(choices.status, 19);
  EXPECT_EQ(choices.serials[choices.status / 16], "000003-003");
  EXPECT_FALSE(activity.measuring());
  EXPECT_FALSE(control.supervision().isActive());
  EXPECT_EQ(store.channelCount, 0);
}

TEST_F(Control, FailedServiceDiscoveryGivesStatus1) {
  // The device is found but its discovery fails, so channel 0 stops at step 1.
  sensorA.discoverOk = false;
  choose({"000001-001"});
  EXPECT_FALSE(control.start(StartMode::Measurement, choices));
  EXPECT_EQ(choices.status, 1);
}

TEST_F(Control, SensorWithoutTheServiceIsNotResolved) {
  sensorA.service.id = QUuid::createUuid();
  choose({"000001-001"});
  EXPECT_FALSE(control.start(StartMode::Measurement, choices));
  EXPECT_EQ(choices.status, 3);
  sensorA.service.id = ServiceUUID;
  // Now the service has the right id but lists just the notify characteristic, which is not enough
  // to resolve the sensor.
  sensorA.service.list = {&sensorA.notifyChar};
  // Cleared so that the 3 below can come only from the second start.
  choices.status = 0;
  EXPECT_FALSE(control.start(StartMode::Measurement, choices));
  EXPECT_EQ(choices.status, 3);
}

TEST_F(Control, EmptyDeviceListFails) {
  control.foundDevices.clear();
  choose({"000001-001"});
  EXPECT_FALSE(control.start(StartMode::Measurement, choices));
  // The status stays 0 although the start failed, so success has to be read from the return value.
  EXPECT_EQ(choices.status, 0);
}

TEST_F(Control, FirstDeviceWithTheNameIsTaken) {
  FakeSensor twin{QStringLiteral("Rk730-000001-001")};
  // Two devices share one name; the order of the list decides, and the second is not even asked
  // for its services.
  control.foundDevices = {&sensorA, &twin};
  choose({"000001-001"});
  ASSERT_TRUE(control.start(StartMode::ResolveOnly, choices));
  EXPECT_EQ(links.device[0], &sensorA);
  EXPECT_EQ(twin.discoveries, 0);
}

TEST_F(Control, RealTimeStartSetsUpTheWindowAndRequestsTheLinks) {
  // Leftovers of an earlier recording in the store, the view and the packet reassembly, each of
  // which the start has to clear.
  RecordingAccess::setLength(store, 5);
  RecordingAccess::setCount(store, 0, 5);
  store.firstPacket[0] = true;
  view.selectedChannel = 1;
  view.cursorIndex = 3;
  view.secondCursorIndex = 4;
  session.receiver.reassembly.bodyLengths[0] = 12;
  choose({"000001-001", "000002-002"});
  choices.rateItem = 2;
  choices.accItem = 1;
  choices.gyroItem = 3;
  choices.thickness[0] = 45;
  choices.thickness[1] = 110;
  choices.autoOffMinutes = 30;
  // A copy of the whole screen is changed field by field and compared at once, so a start that
  // touched some other field would fail too.
  MeasurementScreen expected = window.screen;
  ASSERT_TRUE(control.start(StartMode::Measurement, choices));
  // A successful start also leaves a status, 35 for two resolved channels, so a value other than 0
  // is no sign of failure.
  EXPECT_EQ(choices.status, 16 * 2 + 3);
  EXPECT_TRUE(activity.measuring());
  EXPECT_EQ(store.channelCount, 2);
  EXPECT_EQ(store.length(), 0);
  EXPECT_EQ(store.count(0), 0);
  EXPECT_FALSE(store.firstPacket[0]);
  EXPECT_EQ(view.selectedChannel, 0);
  EXPECT_EQ(view.cursorIndex, -1) << "a cursor on the previous record means nothing in the new one";
  EXPECT_EQ(view.secondCursorIndex, -1);
  EXPECT_EQ(session.receiver.reassembly.bodyLengths[0], 0);
  EXPECT_EQ(store.targetId[1], "000002-002");
  EXPECT_EQ(settings.rateIndex, 2);
  EXPECT_EQ(settings.accRange, 1);
  EXPECT_EQ(settings.gyroRange, 3);
  // Thickness is chosen in tenths: 45 becomes 4.5 here but goes into the command as 045.
  EXPECT_DOUBLE_EQ(settings.fatThick[0], 4.5);
  expected.starts = 1;
  expected.startButtonEnds = true;
  expected.startCaption = "End";
  expected.startHint = "Disconnect from the device.";
  expected.eventEnabled = true;
  expected.messagePanel = QString("Connecting...");
  expected.channelCaption = "CH1";
  expected.channelEnabled = true;
  expected.monitoringTabVisible = false;
  expected.fileOpenEnabled = false;
  expected.batteryPanelsVisible = false;
  EXPECT_EQ(window.screen, expected);
  EXPECT_TRUE(control.supervision().isActive());
  EXPECT_EQ(sensorA.connectRequests, 1);
  EXPECT_EQ(sensorB.connectRequests, 1);
  // Rate item 2, the thickness in three digits, then range items 1 and 3. The 30 auto-off minutes
  // are added for sensor B alone, whose serial is in autoOffSensors.
  EXPECT_EQ(links.startCommand[0], "ST2,045,13,000");
  EXPECT_EQ(links.startCommand[1], "ST2,110,13,000,30");
  // Start only asks for the link; the commands wait until the sensor is connected.
  EXPECT_TRUE(sensorA.writes.empty());

  control.onConnected(sensorB);
  EXPECT_TRUE(links.connected[1]);
  EXPECT_TRUE(sensorB.notifying);
  // The clock command goes first. The fixture's time of 9:30:04.600 is sent as 093005.
  EXPECT_EQ(sensorB.commandTexts(), QStringList({"RS,221012093005", "ST2,110,13,000,30"}));
  // This device belongs to no channel of the measurement, so its link-up sends nothing.
  control.onConnected(other);
  EXPECT_TRUE(other.writes.empty());
}

TEST_F(Control, SensorCheckHidesTheMeasurementControls) {
  choose({"000001-001"});
  choices.checkSensors = true;
  ASSERT_TRUE(control.start(StartMode::Measurement, choices));
  EXPECT_TRUE(store.checkMode);
  EXPECT_EQ(activity.now(), Activity::Check);
  EXPECT_TRUE(window.screen.checkModeLayout);
  EXPECT_TRUE(window.screen.dataPanelsCheckMode);
  EXPECT_FALSE(window.screen.channelEnabled);
  EXPECT_EQ(links.startCommand[0], "CK0");
}

TEST_F(Control, SetOnlyResolves) {
  choose({"000001-001", "000002-002"});
  choices.rateItem = 4;
  choices.thickness[1] = 80;
  choices.autoOffMinutes = 60;
  // Resolving fills the links and the commands but leaves the store, the activity and the
  // connections alone; sendSettings then does the sending.
  ASSERT_TRUE(control.start(StartMode::ResolveOnly, choices));
  EXPECT_EQ(store.channelCount, 0);
  EXPECT_FALSE(activity.measuring());
  EXPECT_EQ(sensorA.connectRequests, 0);
  control.sendSettings(0);
  control.sendSettings(1);
  EXPECT_EQ(sensorA.commandTexts(), QStringList({"RS,221012093005", "SS4,030,00,000"}));
  EXPECT_EQ(sensorB.commandTexts(), QStringList({"RS,221012093005", "SS4,080,00,000,60"}));
  control.onConnected(sensorA);
  // Clock and settings went out together in one write, so a count still at 1 shows that the
  // link-up added none.
  EXPECT_EQ(sensorA.writes.size(), 1u) << "no start command on the link-up of a Set";
  control.disconnectChannel(0);
  control.disconnectChannel(1);
  EXPECT_FALSE(links.connected[0] || links.connected[1]);
  EXPECT_EQ(sensorB.disconnects, 1);
}

TEST_F(Control, UploadStartOpensThePanelAndAsksForTheLog) {
  choose({"000002-002"});
  MeasurementScreen expected = window.screen;
  ASSERT_TRUE(control.start(StartMode::Upload, choices));
  EXPECT_TRUE(activity.uploading());
  EXPECT_FALSE(activity.measuring());
  EXPECT_EQ(store.channelCount, 1);
  // The supervision timer belongs to measurements; an upload runs without it.
  EXPECT_FALSE(control.supervision().isActive());
  expected.starts = 1;
  expected.startEnabled = false;
  expected.channelCaption = "CH1";
  expected.monitoringTabVisible = false;
  expected.fileOpenEnabled = false;
  expected.batteryPanelsVisible = false;
  // Taken from the upload itself, so the comparison shows that the window got the current panel;
  // its visibility and text are checked separately below.
  expected.upload = session.upload.panel();
  EXPECT_EQ(window.screen, expected);
  EXPECT_TRUE(window.screen.upload.visible);
  EXPECT_EQ(window.screen.upload.stateText, "Uploading storage data...");
  control.onConnected(sensorB);
  EXPECT_EQ(sensorB.commandTexts(), QStringList({"RS,221012093005", "GS4"}));
}

TEST_F(Control, EndStopsSavesAndRestoresTheWindow) {
  // Ten samples more than the chart holds, so the scroll bar appears with a maximum of 810 - 800 =
  // 10. The sequence number wraps at 256 on the way.
  view.chartPoints = 800;
  measure(810);
  // Set by hand to see that the end of the measurement takes the chart out of the scrolled-back
  // state.
  view.scrolledBack = true;
  MeasurementScreen expected = window.screen;
  EXPECT_FALSE(control.toggleMeasurement());
  EXPECT_FALSE(activity.measuring());
  EXPECT_FALSE(view.scrolledBack);
  EXPECT_FALSE(control.supervision().isActive());
  EXPECT_EQ(sensorA.commandTexts().last(), "ED");
  EXPECT_FALSE(links.connected[0]);
  EXPECT_EQ(store.dataSerial[0], "Rk730-000001-001");
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(op.notices, QStringList({"Data/rec.csv Created."}));
  expected.fileSaveEnabled = false;
  expected.scrollBar = scrollBarAfterRecording(810, 800);
  ASSERT_TRUE(expected.scrollBar.has_value());
  EXPECT_EQ(expected.scrollBar->maximum, 10);
  EXPECT_EQ(expected.scrollBar->singleStep, 1);
  expected.startButtonEnds = false;
  expected.startCaption = "Start";
  expected.startHint = "Connect to the device.";
  expected.startEnabled = true;
  expected.eventEnabled = false;
  expected.messagePanel.reset();
  expected.monitoringTabVisible = true;
  expected.fileOpenEnabled = true;
  EXPECT_EQ(window.screen, expected);
  EXPECT_FALSE(op.busy);
}

TEST_F(Control, EndOfASensorCheckSavesNothing) {
  choose({"000001-001"});
  choices.checkSensors = true;
  ASSERT_TRUE(control.start(StartMode::Measurement, choices));
  control.onConnected(sensorA);
  notify(sensorA, framed(packet_bytes::checkBody(1, 800, 1, 2)));
  ASSERT_EQ(store.length(), 1);
  control.toggleMeasurement();
  EXPECT_EQ(activity.now(), Activity::Idle);
  EXPECT_TRUE(store.checkMode) << "the record stays a check's for the chart";
  EXPECT_EQ(saves, 0);
  // The check's rows do not count as unsaved data, so neither File > Save nor a later question
  // follows from them.
  EXPECT_TRUE(store.saved);
  EXPECT_FALSE(window.screen.fileSaveEnabled);
}

TEST_F(Control, CancelledSaveAtTheEndLeavesFileSaveAndTheCloseQuestion) {
  // An empty outcome, neither saved nor with a message, stands for a save the operator cancelled.
  saveResult = {};
  measure(3);
  EXPECT_FALSE(control.mayClose()) << "closing during a measurement is refused";
  EXPECT_EQ(op.notices, QStringList({"Disconnect from the device to terminate the program."}));
  control.toggleMeasurement();
  EXPECT_FALSE(store.saved);
  EXPECT_TRUE(window.screen.fileSaveEnabled);
  EXPECT_TRUE(op.notices.size() == 1) << "no \" Created.\" after a cancelled save";

  op.unsavedDataAnswers = {UnsavedDataChoice::Cancel};
  EXPECT_FALSE(control.mayClose());
  EXPECT_EQ(op.questions.last(), "The data is not saved. Do you want to save it before exiting?");
  op.unsavedDataAnswers = {UnsavedDataChoice::Discard};
  EXPECT_TRUE(control.mayClose());
  // Discarding marks the record as saved although nothing was written.
  EXPECT_TRUE(store.saved);
  EXPECT_EQ(op.notices.last(), "Please remember to turn off the device.");
}

// Save at the exit question closes only once the record is written; a cancelled or failed save
// keeps the window and its unsaved record.
TEST_F(Control, SaveAtTheExitQuestionClosesOnlyWhenTheSaveWorked) {
  const struct {
    SaveOutcome result;
    bool closes;
    QStringList errors;
  } cases[] = {{SaveOutcome::savedAs("rec.csv"), true, {}},
               {SaveOutcome{}, false, {}},
               {SaveOutcome::failure("Unable to create file."), false, {"Unable to create file."}}};
  for (const auto &c : cases) {
    // The cancelled save at the end of the measurement leaves an unsaved record for the exit
    // question; the case's own result is set only after that.
    saveResult = {};
    measure(3);
    control.toggleMeasurement();
    ASSERT_FALSE(store.saved);
    const int savesBefore = saves;
    // Errors add up over the cases, so each starts from an empty list.
    op.errors.clear();
    op.unsavedDataAnswers = {UnsavedDataChoice::Save};
    saveResult = c.result;
    EXPECT_EQ(control.mayClose(), c.closes) << c.result.fileName.toStdString();
    EXPECT_EQ(saves, savesBefore + 1);
    EXPECT_EQ(store.saved, c.closes);
    EXPECT_EQ(op.errors, c.errors);
  }
}

// The reminder to turn the sensor off only makes sense once one was linked.
TEST_F(Control, DeviceReminderAtExitOnlyAfterASensorWasConnected) {
  EXPECT_TRUE(control.mayClose());
  EXPECT_EQ(op.notices, QStringList());
  choose({"000001-001"});
  ASSERT_TRUE(control.start(StartMode::Measurement, choices));
  // Ended without onConnected, so the sensor was chosen and started but never linked.
  control.toggleMeasurement();
  EXPECT_TRUE(control.mayClose());
  EXPECT_EQ(op.notices, QStringList()) << "a start whose sensor never linked up";
  measure(1);
  control.toggleMeasurement();
  EXPECT_TRUE(control.mayClose());
  EXPECT_EQ(op.notices.last(), "Please remember to turn off the device.");
}

// The save only returns its failure: measurement control tells it after the beep, says nothing
// was created and offers File > Save.
TEST_F(Control, FailedSaveAtTheEndIsToldAndOffersFileSave) {
  saveResult = SaveOutcome::failure("Unable to create file.");
  measure(3);
  // Counted just before the end, so that only the beep of the failed save is measured.
  const int beeps = op.beeps;
  control.toggleMeasurement();
  EXPECT_EQ(op.errors, QStringList{"Unable to create file."});
  EXPECT_EQ(op.beeps, beeps + 1);
  EXPECT_TRUE(op.notices.filter(" Created.").isEmpty());
  EXPECT_FALSE(store.saved);
  EXPECT_TRUE(window.screen.fileSaveEnabled);
}

TEST_F(Control, StartAsksBeforeDiscardingUnsavedData) {
  saveResult = {};
  measure(3);
  control.toggleMeasurement();
  // Set by hand on both channels to show whether the old record was given up: a No must keep the
  // flags and a Yes must clear them.
  store.packetLost[0] = store.commLost[1] = true;
  op.yesNoAnswers = {false};
  EXPECT_FALSE(control.toggleMeasurement());
  EXPECT_EQ(op.questions, QStringList({"Do you want to discard unsaved data?"}));
  EXPECT_TRUE(store.packetLost[0]);
  op.yesNoAnswers = {true};
  // True lets the start go ahead, with the button disabled and the cursor busy meanwhile; a
  // declined question returns false, as ending a measurement does.
  EXPECT_TRUE(control.toggleMeasurement());
  EXPECT_FALSE(store.packetLost[0] || store.commLost[1]);
  EXPECT_FALSE(window.screen.startEnabled);
  EXPECT_TRUE(op.busy);
}

TEST_F(Control, EndDoesNotSendEdToALostChannel) {
  measure(2);
  store.commLost[0] = true;
  const size_t writes = sensorA.writes.size();
  control.toggleMeasurement();
  // No ED on a link reported as lost, but the disconnect below still has to happen.
  EXPECT_EQ(sensorA.writes.size(), writes);
  EXPECT_EQ(sensorA.disconnects, 1);
}

TEST_F(Control, SilenceIsReportedAtTheEleventhTick) {
  measure(1);
  const int repaints = window.repaints;
  // Ten ticks without data are tolerated; the next one reports the loss and repaints once.
  for (int tick = 1; tick <= 10; ++tick) control.superviseLinks();
  EXPECT_FALSE(store.commLost[0]);
  control.superviseLinks();
  EXPECT_TRUE(store.commLost[0]);
  EXPECT_EQ(window.repaints, repaints + 1);
  // With further silence the counter stops at its cap, and no repaint follows because the state
  // does not change.
  for (int tick = 0; tick < 20; ++tick) control.superviseLinks();
  EXPECT_EQ(links.noDataTicks[0], NoDataTicksCap);
  EXPECT_EQ(window.repaints, repaints + 1);

  notify(sensorA, framed(sampleBody(1)));
  // Arriving data does not clear the report by itself; the next supervision tick does.
  EXPECT_TRUE(store.commLost[0]);
  control.superviseLinks();
  EXPECT_FALSE(store.commLost[0]);
}

TEST_F(Control, LostPacketReportLastsSixTicks) {
  measure(1);
  // The sequence jumps from 0 to 5, which raises the lost-packet report.
  notify(sensorA, framed(sampleBody(5)));
  ASSERT_TRUE(store.packetLost[0]);
  for (int tick = 1; tick <= 5; ++tick) {
    // Numbers 6 to 10 follow without a gap, so no new loss restarts the count and no silence
    // builds up.
    notify(sensorA, framed(sampleBody(static_cast<uint8_t>(5 + tick))));
    control.superviseLinks();
    EXPECT_TRUE(store.packetLost[0]) << tick;
  }
  control.superviseLinks();
  EXPECT_FALSE(store.packetLost[0]);
  EXPECT_EQ(links.lostPacketTicks[0], 6);
}

TEST_F(Control, LostCommunicationClearsTheLostPacketReport) {
  measure(1);
  store.packetLost[0] = true;
  // One tick short of the limit, so a single call reports the silence, which then takes the place
  // of the lost-packet report.
  links.noDataTicks[0] = 10;
  control.superviseLinks();
  EXPECT_TRUE(store.commLost[0]);
  EXPECT_FALSE(store.packetLost[0]);
}

TEST_F(Control, UnconnectedChannelIsNotSupervised) {
  choose({"000001-001"});
  ASSERT_TRUE(control.start(StartMode::Measurement, choices));
  // More ticks than the eleven that report a linked sensor, but a channel still waiting for its
  // link is not counted.
  for (int tick = 0; tick < 15; ++tick) control.superviseLinks();
  EXPECT_FALSE(store.commLost[0]);
  EXPECT_EQ(links.noDataTicks[0], 0);
}

TEST_F(Control, EventMarksTheNextIndexOnce) {
  // Without a running measurement the mark is ignored; -1 means an unused entry.
  control.markEvent();
  EXPECT_EQ(store.eventList(0)[0], -1);
  measure(4);
  control.markEvent();
  // No sample came in between, so this would mark index 4 again, the row after 0 to 3, and is
  // dropped.
  control.markEvent();
  EXPECT_EQ(store.eventList(0)[0], 4);
  EXPECT_EQ(store.eventList(0)[1], -1);
}

}  // namespace
