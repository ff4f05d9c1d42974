// Whole flows of the program on simulated sensors: the real windows, measurement control, device
// protocol and files, driven in simulated time with the operator's answers scripted.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>

#include "app/live_status_line.h"
#include "ble/discovery_cycle.h"
#include "control/measurement_session.h"
#include "files/csv/csv_reader.h"
#include "files/journal/journal_load.h"
#include "files/settings/settings_file.h"
#include "sim/demo_sensors.h"
#include "sim/simulated_platform.h"
#include "support/connection_dialog_driver.h"
#include "support/file_drop.h"
#include "support/main_window_fixture.h"
#include "support/named_widget.h"
#include "tests/files/csv/csv_fixtures.h"
#include "view/analysis_panel.h"
#include "view/chart_controller.h"

namespace {

// The first two sensors are the ones measured in real time, the third holds the stored log that
// the upload tests read out and clear.
const QString Sensor1 = DemoIdleSerial1;
const QString Sensor2 = DemoIdleSerial2;
const QString LogSensor = DemoLogSerial;

// Each test queues the operator's answers in op, presses the real widgets and moves time on with
// run(); nothing on the simulated platform is meant to advance between those calls. An answer must
// be queued before the press that leads to its question, because the dialogs are answered inside
// that call. openDialogAnd() is the way into the Connection Settings dialog, and
// startMeasurement() builds on it.
class MeasurementFlow : public MainWindowFixture {
 protected:
  void SetUp() override {
    clock.set(encodeDateTime(2026, 12, 15, 10, 0, 0));
    // Without automatic ticks the sensors move on through step() in run(), so the amount of data
    // in a test follows from its run() calls and not from the speed of the machine.
    platform.setAutoTick(false);
    addDemoSensors(platform, clock.now());
    // The platform and the settings path are set before makeWindow, so that the program is built
    // with the simulated sensors and a settings file inside the test's own folder.
    bluetooth = &platform;
    context.iniFileName = QDir(workDir.path()).filePath("kelvra.ini");
    makeWindow(true);
    window->show();
  }

  // Runs simulated time; the supervision timer ticks once a simulated second while it runs.
  void run(int ms) {
    // Time passes in whole ticks: a length that is not a multiple of TickMs is rounded up to the
    // next one.
    for (int t = 0; t < ms; t += SimulatedPlatform::TickMs) {
      // The clock moves before the platform does, so whatever the sensors deliver in this step
      // meets the time at the end of the tick.
      clock.set(addMilliseconds(clock.now(), SimulatedPlatform::TickMs));
      platform.step(SimulatedPlatform::TickMs);
      elapsedMs += SimulatedPlatform::TickMs;
      MeasurementControl &control = program->session().control;
      // elapsedMs counts through the whole test and not per call, so short runs add up: a run(500)
      // after a run(500) still reaches the tick at 1000. The modulo needs a TickMs that divides
      // 1000, or whole seconds would be stepped over. isActive() is the condition for supervision
      // here, which is why openDialogAnd() stretches the timer's interval and does not stop the
      // timer.
      if (elapsedMs % 1000 == 0 && control.supervision().isActive()) control.superviseLinks();
    }
    // Posted events and due Qt timers get their turn here, after the last tick. The loop above
    // does not serve them between ticks, so a label that is repainted through the event loop is up
    // to date only after this.
    QCoreApplication::processEvents();
  }

  // Presses Start, lets the scan end, and acts in the Connection Settings dialog once it shows.
  void openDialogAnd(const std::function<void()> &act) {
    // The dialog comes up while this function is inside run(), so act cannot simply be called
    // after it. A real-time timer watches for the dialog and runs act from the event loop.
    bool acted = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (!connectionDialog->isVisible() || acted) return;
      // The flag is set before act runs: a click in act may process events, and the timer could
      // then fire again and start act a second time.
      acted = true;
      act();
      // Actions such as Set, or an empty act, leave the dialog open. It is rejected here so that
      // the test goes on with the main window; a start that succeeded has closed the dialog
      // itself.
      if (connectionDialog->isVisible()) connectionDialog->reject();
    });
    poll.start();
    widget<QPushButton>(*window, "startButton").click();
    run(6000);
    poll.stop();
    // A fatal assertion leaves this helper but not the test that called it, and it compiles only
    // in a function returning void. The helpers that assert therefore return nothing.
    ASSERT_TRUE(acted) << "the dialog did not open";
    // Keep the real supervision timer out of simulated time.
    program->session().control.supervision().setInterval(INT_MAX);
  }

  void select(const QStringList &serials) {
    // A click toggles a row, so naming a sensor that is already chosen deselects it. A test that
    // opens the dialog a second time has to leave out the sensors the dialog still keeps chosen.
    for (const QString &serial : serials) {
      // The texts are read again for each serial, so the row number fits the list as it stands
      // after the click before.
      const QStringList texts = sensorListTexts(*connectionDialog);
      const auto row =
          std::find_if(texts.begin(), texts.end(), [&](const QString &t) { return t.endsWith(serial); });
      // The check comes before the subtraction below, as end() would give a row past the end of
      // the list.
      ASSERT_NE(row, texts.end()) << serial.toStdString();
      clickSensorRow(*connectionDialog, int(row - texts.begin()));
    }
  }

  void startMeasurement(const QStringList &serials, bool check = false) {
    openDialogAnd([&] {
      select(serials);
      // The box is set either way, so a choice kept from an earlier opening of the dialog cannot
      // leak into this start.
      widget<QCheckBox>(*connectionDialog, "checkSensorsBox").setChecked(check);
      widget<QPushButton>(*connectionDialog, "startRealTimeButton").click();
    });
  }

  // Folders in the name are not created. Tests pass "missing/..." to get a path where no file can
  // be written.
  QString savePath(const QString &name) { return QDir(workDir.path()).filePath(name); }
  // A file of three samples of one channel, saved before.
  QString savedFile(const QString &name) {
    const QString path = savePath(name);
    // The file is closed, and its data written out, when this object goes out of scope at the
    // return, so the path can be opened by the program at once.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(csv_fixtures::OneChannelFile);
    return path;
  }
  // The whole command has to match, not its beginning: a command that carries values after its
  // letters is not found by the letters alone. The Set test counts with startsWith for that
  // reason.
  bool sent(const QString &serial, const QByteArray &command) {
    return platform.sensor(serial)->receivedCommands().contains(command);
  }

  SimulatedPlatform platform;
  qint64 elapsedMs = 0;
};

}  // namespace

TEST_F(MeasurementFlow, TwoSensorMeasurementIsSavedAndReadsBackEqual) {
  startMeasurement({Sensor1, Sensor2});
  // This refers to the program's own record, which opening a file fills anew. After File > Open
  // further down, store holds what was read from the file and no longer what was measured.
  Recording &store = program->store();
  EXPECT_EQ(window->startButtonRole(), StartButtonRole::End);
  EXPECT_EQ(widget<QPushButton>(*window, "startButton").text(), "End");
  EXPECT_FALSE(widget<QTabWidget>(*window, "tabs").isTabVisible(1));
  EXPECT_FALSE(widget<QAction>(*window, "openAction").isEnabled());
  // The index is looked up from the panel itself, so the check does not depend on the order of the
  // tabs.
  const int analysisTab =
      widget<QTabWidget>(*window, "tabs").indexOf(&widget<AnalysisPanel>(*window, "analysisTab"));
  EXPECT_FALSE(widget<QTabWidget>(*window, "tabs").isTabVisible(analysisTab));

  run(3000);
  EXPECT_GT(store.count(0), 30);
  EXPECT_GT(store.count(1), 30);
  EXPECT_TRUE(widget<QLabel>(*window, "messageBar").isHidden());  // "Connecting..." is gone once data arrives
  EXPECT_TRUE(widget<QLabel>(*window, "channel1Info").text().startsWith("(1)S/N:" + Sensor1));

  widget<QPushButton>(*window, "eventButton").click();
  // No time passes between the press and this line, so the length is still the one at the press.
  // Rows count from 0, so the mark is expected on the first row that arrives after it: with 40
  // rows recorded, on row 40.
  const int eventIndex = store.length();
  run(2000);

  // End asks for a file name within the click, so the name has to be queued first. With no name
  // queued the save dialog counts as cancelled and the record stays unsaved, which other tests use
  // on purpose.
  op.saveFileNames.push_back(savePath("two.csv"));
  widget<QPushButton>(*window, "startButton").click();
  EXPECT_EQ(window->startButtonRole(), StartButtonRole::Start);
  EXPECT_TRUE(store.saved);
  EXPECT_FALSE(widget<QAction>(*window, "saveAction").isEnabled());
  EXPECT_EQ(op.notices.last(), "two.csv Created.");
  EXPECT_TRUE(widget<QTabWidget>(*window, "tabs").isTabVisible(analysisTab));
  EXPECT_TRUE(sent(Sensor1, "ED"));
  EXPECT_TRUE(sent(Sensor2, "ED"));
  EXPECT_EQ(store.eventList(0)[0], eventIndex);

  Recording back;
  AcquisitionSettings backAcq;
  ViewState backView;
  ASSERT_EQ(csv::readMeasurementCsvFile(savePath("two.csv"), back, backAcq, backView).error,
            CsvReadError::None);
  ASSERT_EQ(back.channelCount, 2);
  EXPECT_EQ(back.length(), store.length());
  // The serial read from the file carries the model prefix, while dataId of the live record holds
  // the bare serial.
  EXPECT_EQ(back.dataSerial[1], "Rk730-" + Sensor2);
  EXPECT_EQ(back.eventList(0)[0], eventIndex);

  // The same file opened in the window.
  op.openFileNames.push_back(savePath("two.csv"));
  widget<QAction>(*window, "openAction").trigger();
  EXPECT_TRUE(widget<QPushButton>(*window, "channelButton").isEnabled());
  EXPECT_TRUE(widget<QLabel>(*window, "channel2Info").text().startsWith("(2)S/N:" + Sensor2));
  EXPECT_EQ(store.length(), back.length());
  for (int ch = 0; ch < 2; ++ch) {
    // The counts must agree before the loop below, which uses one index for both records.
    ASSERT_EQ(back.count(ch), store.count(ch));
    for (int i = 0; i < store.count(ch); i += 7) {
      // The tolerance is a little over half a unit of the fourth decimal, 0.00005, and for the
      // acceleration below over half a unit of the third, 0.0005. A difference from rounding to
      // those digits passes, a larger one does not.
      EXPECT_NEAR(back.samples(ch)[i].oxhb, store.samples(ch)[i].oxhb, 0.00006);
      EXPECT_NEAR(back.samples(ch)[i].sto2, store.samples(ch)[i].sto2, 0.00006);
      EXPECT_NEAR(back.samples(ch)[i].acc[2], store.samples(ch)[i].acc[2], 0.0006);
    }
  }
}

// A file whose header fails once replaced part of the header values, emptied the second serial and
// let a later save write channel 1 only: the record and the window must stay as they were.
TEST_F(MeasurementFlow, OpenWithABadHeaderLeavesTheRecordAndTheWindow) {
  startMeasurement({Sensor1, Sensor2});
  run(2000);
  op.saveFileNames.push_back(savePath("kept.csv"));
  widget<QPushButton>(*window, "startButton").click();
  ASSERT_TRUE(program->store().saved);
  Recording &store = program->store();
  const QString info1 = widget<QLabel>(*window, "channel1Info").text();
  const QString info2 = widget<QLabel>(*window, "channel2Info").text();
  const int length = store.length();
  // Index 1 is the second channel. The value is copied before the failed open, to be compared with
  // the settings after it.
  const double thick = program->settings().fatThick[1];

  QFile bad(savePath("bad.csv"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // The header names a single serial and a thickness of its own, while the record in the window
  // has two channels, so a header taken over in part could show in the checks on the second
  // channel.
  bad.write("S/N,Rk730-999,RATE,50,TH,7.5,RANGE,2,125\r\nSTART 2026/01/01\r\n");
  // Closing writes out the buffered text before the program opens the file by its name.
  bad.close();
  op.openFileNames.push_back(savePath("bad.csv"));
  widget<QAction>(*window, "openAction").trigger();
  EXPECT_EQ(op.errors.last(), "Data format error.");
  EXPECT_EQ(widget<QLabel>(*window, "channel1Info").text(), info1);
  EXPECT_EQ(widget<QLabel>(*window, "channel2Info").text(), info2);
  EXPECT_TRUE(widget<QPushButton>(*window, "channelButton").isEnabled());
  EXPECT_EQ(store.channelCount, 2);
  EXPECT_EQ(store.length(), length);
  EXPECT_EQ(store.dataId[1], Sensor2);
  EXPECT_EQ(program->settings().fatThick[1], thick);

  // A file that cannot be opened is passed over without an error box.
  const qsizetype errors = op.errors.size();
  op.openFileNames.push_back(savePath("gone.csv"));
  widget<QAction>(*window, "openAction").trigger();
  EXPECT_EQ(op.errors.size(), errors);
  EXPECT_EQ(store.length(), length);
}

TEST_F(MeasurementFlow, LostPacketsAndASilentChannelAreReported) {
  platform.sensor(Sensor1)->addFault({SimFault::Loss, 40, 5});
  startMeasurement({Sensor1, Sensor2});
  run(2500);
  EXPECT_TRUE(program->store().packetLost[0]);
  platform.sensor(Sensor2)->setSilent(true);
  // Twelve simulated seconds give about twelve supervision ticks from run(), enough for the silent
  // channel to be declared lost while the other one, still sending, is not.
  run(12000);
  EXPECT_TRUE(program->store().commLost[1]);
  EXPECT_FALSE(program->store().commLost[0]);

  op.saveFileNames.push_back(savePath("lost.csv"));
  widget<QPushButton>(*window, "startButton").click();
  EXPECT_FALSE(sent(Sensor2, "ED"));  // a lost channel is only disconnected
  EXPECT_TRUE(sent(Sensor1, "ED"));
}

TEST_F(MeasurementFlow, SensorCheckSavesNothing) {
  startMeasurement({Sensor1}, true);
  run(2000);
  EXPECT_TRUE(program->store().checkMode);
  EXPECT_GT(program->store().count(0), 0);
  EXPECT_TRUE(widget<QPushButton>(*window, "eventButton").isHidden());
  widget<QPushButton>(*window, "startButton").click();
  EXPECT_EQ(op.saveDialogs, 0);
  EXPECT_FALSE(widget<QAction>(*window, "saveAction").isEnabled());
  // A check leaves nothing to be written, so the record counts as saved although no file exists.
  EXPECT_TRUE(program->store().saved);
}

TEST_F(MeasurementFlow, SetWritesTheStorageSettingsIntoOneOrTwoSensors) {
  openDialogAnd([&] {
    select({Sensor1});
    widget<QPushButton>(*connectionDialog, "setButton").click();
    // The first sensor is still chosen from before, so this selection adds the second one and the
    // next press of Set writes to both.
    select({Sensor2});
    widget<QPushButton>(*connectionDialog, "setButton").click();
  });
  EXPECT_EQ(op.notices,
            QStringList({"Set up " + Sensor1 + ".", "Set up " + Sensor1 + " and " + Sensor2 + "."}));
  const auto settingsSent = [&](const QString &serial) {
    int count = 0;
    for (const QByteArray &command : platform.sensor(serial)->receivedCommands())
      if (command.startsWith("SS")) ++count;
    return count;
  };
  // The first press reached this sensor alone and the second press both, which makes two settings
  // commands here and one for the other sensor.
  EXPECT_EQ(settingsSent(Sensor1), 2);
  EXPECT_EQ(settingsSent(Sensor2), 1);
  EXPECT_EQ(window->startButtonRole(), StartButtonRole::Start);
}

TEST_F(MeasurementFlow, CompletedUploadIsSavedAndClearsTheLog) {
  // Nobody presses Save in this flow: the program asks for the name by itself when the last record
  // has arrived, so the answer must be waiting before the upload starts.
  op.saveFileNames.push_back(savePath("upload.csv"));
  openDialogAnd([&] {
    select({LogSensor});
    widget<QPushButton>(*connectionDialog, "uploadButton").click();
  });
  EXPECT_TRUE(program->activity().uploading());
  EXPECT_FALSE(widget<QWidget>(*window, "uploadPanel").isHidden());
  run(20000);
  EXPECT_EQ(widget<QLabel>(*window, "uploadStateLabel").text(), "Storage data upload completed.");
  EXPECT_EQ(widget<QLabel>(*window, "uploadCountLabel").text(), "3600/3600  100% Received.");
  EXPECT_EQ(widget<QLabel>(*window, "uploadFileLabel").text(), "upload.csv Created.");
  EXPECT_TRUE(sent(LogSensor, "@CLR"));
  EXPECT_TRUE(QFile::exists(savePath("upload.csv")));
  EXPECT_EQ(widget<QPushButton>(*window, "uploadPanelButton").text(), "OK");
  widget<QPushButton>(*window, "uploadPanelButton").click();
  EXPECT_TRUE(widget<QWidget>(*window, "uploadPanel").isHidden());
  EXPECT_TRUE(widget<QPushButton>(*window, "startButton").isEnabled());
}

// A thickness the log header gives as NaN (garbled bytes) once made a file that did not read, while
// the sensor's log was cleared: the record existed nowhere readable.
TEST_F(MeasurementFlow, UploadIsClearedInTheSensorOnlyWhenItsFileReadsBack) {
  op.saveFileNames.push_back(savePath("nan.csv"));
  openDialogAnd([&] {
    select({LogSensor});
    widget<QPushButton>(*connectionDialog, "uploadButton").click();
  });
  run(400);
  ASSERT_GT(program->store().length(), 0) << "the header has arrived";
  // The value stands in for a garbled header. It has to be planted after the header has arrived,
  // which would otherwise overwrite it, and before the upload ends, when the file is written.
  program->settings().fatThick[0] = std::nan("");
  run(20000);
  EXPECT_EQ(widget<QLabel>(*window, "uploadFileLabel").text(), "nan.csv Created.");
  EXPECT_TRUE(sent(LogSensor, "@CLR"));
  Recording back;
  AcquisitionSettings backAcq;
  ViewState backView;
  // The file is read into fresh objects, so the result depends on what is on the disk and not on
  // the record still in memory.
  const CsvReadResult read = csv::readMeasurementCsvFile(savePath("nan.csv"), back, backAcq, backView);
  EXPECT_TRUE(read.ok()) << read.message.toStdString();
  EXPECT_EQ(back.length(), DemoLogRecords);
}

TEST_F(MeasurementFlow, CancelledUploadSavesWhatArrivedAndKeepsTheLog) {
  op.saveFileNames.push_back(savePath("part.csv"));
  openDialogAnd([&] {
    select({LogSensor});
    widget<QPushButton>(*connectionDialog, "uploadButton").click();
  });
  // The time is short enough to stop in the middle of the log. The two assertions below make sure
  // that some records have arrived but not all of them, or the cancel would test nothing.
  run(400);
  ASSERT_GT(program->store().length(), 0);
  ASSERT_LT(program->store().length(), DemoLogRecords);
  widget<QPushButton>(*window, "uploadPanelButton").click();  // Cancel
  EXPECT_EQ(widget<QLabel>(*window, "uploadStateLabel").text(), "Storage data upload aborted.");
  EXPECT_TRUE(widget<QLabel>(*window, "uploadCountLabel").text().endsWith("Aborted."));
  EXPECT_TRUE(QFile::exists(savePath("part.csv")));
  // A cancelled upload ends with this command. The one that clears the log goes out only after a
  // complete upload, so the sensor still holds the part that did not arrive.
  EXPECT_TRUE(sent(LogSensor, "GC"));
  EXPECT_FALSE(sent(LogSensor, "@CLR"));
}

TEST_F(MeasurementFlow, UploadCutByAGapSavesNothing) {
  // A single loss is enough to end the upload. Unlike a cancel by the operator, which saves what
  // arrived, a gap leads to no save dialog at all.
  platform.sensor(LogSensor)->addFault({SimFault::Loss, 1000, 1});
  openDialogAnd([&] {
    select({LogSensor});
    widget<QPushButton>(*connectionDialog, "uploadButton").click();
  });
  run(20000);
  EXPECT_EQ(widget<QLabel>(*window, "uploadStateLabel").text(), "Canceled due to communication error.");
  EXPECT_EQ(op.saveDialogs, 0);
  EXPECT_FALSE(sent(LogSensor, "@CLR"));
  EXPECT_EQ(platform.sensor(LogSensor)->logCount(), DemoLogRecords);
}

TEST_F(MeasurementFlow, CloseIsRefusedDuringAMeasurementAndAsksAboutUnsavedData) {
  startMeasurement({Sensor1});
  run(1000);
  EXPECT_FALSE(window->close());
  EXPECT_EQ(op.notices.last(), "Disconnect from the device to terminate the program.");

  widget<QPushButton>(*window, "startButton").click();  // the save dialog is cancelled
  EXPECT_FALSE(program->store().saved);
  EXPECT_TRUE(widget<QAction>(*window, "saveAction").isEnabled());
  // The answer applies to one question. The window stays open and the record unsaved, so Save can
  // still be used afterwards.
  op.unsavedDataAnswers = {UnsavedDataChoice::Cancel};
  EXPECT_FALSE(window->close());
  EXPECT_EQ(op.questions.last(), "The data is not saved. Do you want to save it before exiting?");

  op.saveFileNames.push_back(savePath("later.csv"));
  widget<QAction>(*window, "saveAction").trigger();
  EXPECT_TRUE(program->store().saved);
  EXPECT_TRUE(window->close());
  EXPECT_EQ(op.notices.last(), "Please remember to turn off the device.");
}

// Save in the exit question shows the save dialog; the window closes once the file is written.
TEST_F(MeasurementFlow, SaveAtTheExitQuestionWritesTheRecordBeforeClosing) {
  startMeasurement({Sensor1});
  run(1000);
  widget<QPushButton>(*window, "startButton").click();  // the save dialog is cancelled
  // End has already shown the save dialog once, so the test counts from here.
  const int dialogs = op.saveDialogs;
  op.unsavedDataAnswers = {UnsavedDataChoice::Save};
  // Save is chosen but no file name is queued, so the save dialog is cancelled, and that cancels
  // the closing too.
  EXPECT_FALSE(window->close()) << "the save dialog was cancelled";
  EXPECT_EQ(op.saveDialogs, dialogs + 1);
  EXPECT_TRUE(window->isVisible());

  op.unsavedDataAnswers = {UnsavedDataChoice::Save};
  op.saveFileNames.push_back(savePath("at-exit.csv"));
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(QFile::exists(savePath("at-exit.csv")));
  // The order matters: the file is reported first, and the reminder about the device follows once
  // the window may close.
  EXPECT_EQ(op.notices.mid(op.notices.size() - 2),
            QStringList({"at-exit.csv Created.", "Please remember to turn off the device."}));
}

TEST_F(MeasurementFlow, ClosingWithoutEverConnectingASensorAsksNothing) {
  op.openFileNames = {savedFile("review.csv")};
  widget<QAction>(*window, "openAction").trigger();
  ASSERT_GT(program->store().length(), 0);
  EXPECT_TRUE(window->close());
  EXPECT_EQ(op.questions, QStringList());
  // The reminder to turn off the device belongs to a program run in which a sensor was connected;
  // reading a file does not call for it.
  EXPECT_EQ(op.notices, QStringList());
}

TEST_F(MeasurementFlow, FileSaveThatFailsTellsWhyAndStaysOffered) {
  startMeasurement({Sensor1});
  run(1000);
  widget<QPushButton>(*window, "startButton").click();  // the save dialog is cancelled
  const int beeps = op.beeps;
  op.saveFileNames.push_back(savePath("missing/later.csv"));
  widget<QAction>(*window, "saveAction").trigger();
  EXPECT_EQ(op.errors, QStringList{"Unable to create file."});
  EXPECT_EQ(op.beeps, beeps + 1);
  EXPECT_TRUE(op.notices.filter(" Created.").isEmpty());
  EXPECT_FALSE(program->store().saved);
  EXPECT_TRUE(widget<QAction>(*window, "saveAction").isEnabled());
}

TEST_F(MeasurementFlow, OpenAsksBeforeItDiscardsAnUnsavedRecord) {
  const QString saved = savedFile("saved.csv");
  startMeasurement({Sensor1, Sensor2});
  run(3000);
  widget<QPushButton>(*window, "startButton").click();  // the save dialog is cancelled
  Recording &store = program->store();
  // The length is copied because store follows the program's record and would change along with it
  // if the file were opened after all.
  const int unsavedLength = store.length();
  ASSERT_FALSE(store.saved);
  ASSERT_EQ(store.channelCount, 2);

  // No keeps the unsaved record and everything the window shows of it.
  const int beeps = op.beeps;
  op.openFileNames = {saved};
  op.yesNoAnswers = {false};
  widget<QAction>(*window, "openAction").trigger();
  EXPECT_EQ(op.questions.last(), "Do you want to discard unsaved data?");
  EXPECT_EQ(op.beeps, beeps + 1);
  EXPECT_EQ(store.length(), unsavedLength);
  EXPECT_EQ(store.channelCount, 2);
  EXPECT_FALSE(store.saved);
  EXPECT_TRUE(widget<QAction>(*window, "saveAction").isEnabled());
  EXPECT_TRUE(widget<QPushButton>(*window, "channelButton").isEnabled());

  // Yes opens the file, which is saved already: Save has nothing to write.
  op.openFileNames = {saved};
  op.yesNoAnswers = {true};
  widget<QAction>(*window, "openAction").trigger();
  // The questions add up over the test: one answered No, one answered Yes. The last open below
  // must leave the count at two.
  EXPECT_EQ(op.questions.size(), 2);
  EXPECT_EQ(store.channelCount, 1);
  EXPECT_EQ(store.length(), 3);
  EXPECT_TRUE(store.saved);
  EXPECT_FALSE(widget<QAction>(*window, "saveAction").isEnabled());

  // A saved record is replaced without a question.
  op.openFileNames = {saved};
  widget<QAction>(*window, "openAction").trigger();
  EXPECT_EQ(op.questions.size(), 2);
}

// Yes to "discard unsaved data?" at Start discards nothing yet: with the Connection Settings dialog
// closed the record stays on the screen, unsaved, with its journal.
TEST_F(MeasurementFlow, StartThenClosingTheDialogKeepsTheUnsavedRecordAndItsJournal) {
  startMeasurement({Sensor1});
  run(2000);
  widget<QPushButton>(*window, "startButton").click();  // the save dialog is cancelled
  Recording &store = program->store();
  const int unsavedLength = store.length();
  // The path is copied now, so the comparison at the end shows whether the press of Start has
  // moved the session to another journal.
  const QString journal = program->session().journal.path();
  ASSERT_GT(unsavedLength, 0);
  ASSERT_TRUE(QFile::exists(journal));

  // The first scan's watchdog counts on the wall clock, which simulated time does not move: in a
  // real run it has long ended when the next Start is pressed.
  program->discovery()->watchdog().stop();
  op.yesNoAnswers = {true};
  // The empty action leaves the dialog open, and openDialogAnd() then closes it as the operator
  // would with Cancel.
  openDialogAnd([] {});
  EXPECT_EQ(op.questions.last(), "Do you want to discard unsaved data?");
  EXPECT_EQ(store.length(), unsavedLength);
  EXPECT_FALSE(store.saved);
  EXPECT_TRUE(QFile::exists(journal));
  EXPECT_EQ(program->session().journal.path(), journal);
  EXPECT_TRUE(widget<QAction>(*window, "saveAction").isEnabled());
}

TEST_F(MeasurementFlow, PanelsShowTheNewStateAfterEnd) {
  op.saveFileNames.push_back(savePath("short.csv"));
  startMeasurement({Sensor1, Sensor2});
  run(1500);  // a record that fits the chart: no scroll bar comes up at End
  ASSERT_TRUE(widget<QLabel>(*window, "batteryReadout1").isVisible());
  // The readouts must show a value and the battery must be visible first, otherwise the checks
  // after End would pass on panels that had never been filled.
  ASSERT_NE(widget<QLabel>(*window, "stO2Readout1").text(), "--");
  widget<QPushButton>(*window, "startButton").click();
  ASSERT_FALSE(widget<QScrollBar>(*window, "chartScrollBar").isVisible());
  // The panels take their new state through the event loop, so they are read only after pending
  // events are done.
  QCoreApplication::processEvents();
  EXPECT_FALSE(widget<QLabel>(*window, "batteryReadout1").isVisible());
  EXPECT_FALSE(widget<QLabel>(*window, "batteryReadout2").isVisible());
  for (const QLabel *panel :
       {&widget<QLabel>(*window, "stO2Readout1"), &widget<QLabel>(*window, "stO2Readout2")})
    EXPECT_EQ(panel->text(), "--");
}

// The window also changes some widgets of the measurement screen itself: an end leaves them as
// they are, a start sets them up afresh.
TEST_F(MeasurementFlow, ChannelChosenDuringAMeasurementStaysAfterEndUntilTheNextStart) {
  // The record is saved at End, so the second Start below does not ask about discarding data.
  op.saveFileNames.push_back(savePath("two.csv"));
  startMeasurement({Sensor1, Sensor2});
  run(1500);
  widget<QPushButton>(*window, "channelButton").click();
  ASSERT_EQ(widget<QPushButton>(*window, "channelButton").text(), "CH2");
  widget<QPushButton>(*window, "startButton").click();
  EXPECT_EQ(widget<QPushButton>(*window, "channelButton").text(), "CH2");
  // The view counts channels from 0, so the button's CH2 is channel 1 here.
  EXPECT_EQ(window->chart->view().selectedChannel, 1);

  program->discovery()->onScanWatchdog();  // the first scan's watchdog runs out in real time only
  openDialogAnd([&] {
    widget<QPushButton>(*connectionDialog, "startRealTimeButton").click();
  });  // the dialog keeps both sensors chosen
  EXPECT_EQ(widget<QPushButton>(*window, "channelButton").text(), "CH1");
  EXPECT_EQ(window->chart->view().selectedChannel, 0);
  EXPECT_EQ(widget<QPushButton>(*window, "startButton").text(), "End");
}

TEST_F(MeasurementFlow, PanelsLeaveTheRecordBeforeWhenAnUploadStarts) {
  // A cursor on an opened record shows its sample; an upload replaces that record.
  op.openFileNames = {savedFile("review.csv")};
  widget<QAction>(*window, "openAction").trigger();
  window->chart->view().cursorIndex = 0;  // as a click on the first sample leaves it
  // Setting the cursor directly changes no label by itself. The repaint and the events after it
  // bring the sample under the cursor into the readouts.
  window->chart->requestRepaint();
  QCoreApplication::processEvents();
  ASSERT_NE(widget<QLabel>(*window, "stO2Readout1").text(), "--");
  openDialogAnd([&] {
    select({LogSensor});
    widget<QPushButton>(*connectionDialog, "uploadButton").click();
  });
  QCoreApplication::processEvents();
  ASSERT_TRUE(program->activity().uploading());
  EXPECT_EQ(widget<QLabel>(*window, "stO2Readout1").text(), "--");
  EXPECT_EQ(widget<QLabel>(*window, "hbReadout1").text(), ".--");
}

TEST_F(MeasurementFlow, EndOfASensorCheckHidesTheBatteryPanel) {
  startMeasurement({Sensor1}, true);
  run(1500);
  ASSERT_TRUE(widget<QLabel>(*window, "batteryReadout1").isVisible());
  widget<QPushButton>(*window, "startButton").click();
  QCoreApplication::processEvents();
  EXPECT_FALSE(widget<QLabel>(*window, "batteryReadout1").isVisible());
}

TEST_F(MeasurementFlow, StatusLineCountsSamplesAndLossesAndTheCaptionMarksUnsavedData) {
  platform.sensor(Sensor1)->addFault({SimFault::Loss, 40, 5});
  EXPECT_EQ(window->windowTitle(), "Kelvra");
  startMeasurement({Sensor1, Sensor2});
  run(4000);
  // The line is refreshed by hand just before the comparison, so its sample counts are those the
  // record holds now.
  window->liveStatus->refresh();
  const Recording &store = program->store();
  const QString line = widget<QLabel>(*window, "liveStatusLabel").text();
  // The two counts are filled in by arg(), which replaces a percent sign only when a digit
  // follows; the percent signs of the loss rates are followed by a backslash and stay. The rate of
  // channel 1 is matched by its shape because it depends on the count, while channel 2 lost
  // nothing and must read exactly 0.0.
  const QRegularExpression shape(
      QStringLiteral("^CH1 0:00:0\\d  %1 samples  lost 5 \\(\\d\\.\\d%\\)  -60 dBm     "
                     "CH2 0:00:0\\d  %2 samples  lost 0 \\(0\\.0%\\)  -60 dBm$")
          .arg(store.count(0))
          .arg(store.count(1)));
  EXPECT_TRUE(shape.match(line).hasMatch()) << line.toStdString();
  EXPECT_EQ(window->windowTitle(), "Kelvra*");

  op.saveFileNames.push_back(savePath("status.csv"));
  widget<QPushButton>(*window, "startButton").click();
  window->liveStatus->refresh();
  EXPECT_EQ(window->windowTitle(), "Kelvra");
  // remove() works on a copy and takes out the signal level of both channels, so the text between
  // CH1 and CH2 keeps its spacing and all the other figures have to be unchanged.
  EXPECT_EQ(widget<QLabel>(*window, "liveStatusLabel").text(), QString(line).remove("  -60 dBm"))
      << "the figures stay, the links are gone";
  // The clock starts at 10:00:00 in SetUp. The scan takes 6 simulated seconds and the measurement
  // 4, so the name still carries 1000 as its hour and minute.
  EXPECT_TRUE(op.proposedNames.last().startsWith(Sensor1 + "_20261215_1000"))
      << op.proposedNames.last().toStdString();
}

TEST_F(MeasurementFlow, StatusCodesNameTheSensorThatFailed) {
  SimSensorConfig broken;
  broken.serial = "555555-555";
  broken.serviceDiscoveryFails = true;
  platform.addSensor(broken);
  openDialogAnd([&] {
    select({"555555-555"});
    widget<QPushButton>(*connectionDialog, "startRealTimeButton").click();
    EXPECT_EQ(connectionDialog->choices.status, 1);
    select({"555555-555"});  // deselect
    select({Sensor1});
    // A serial that is not in the list cannot be clicked, so the second choice is written straight
    // into the dialog's choices, with the count raised to match.
    connectionDialog->choices.count = 2;
    connectionDialog->choices.serials[1] = "999999-999";
    widget<QPushButton>(*connectionDialog, "startRealTimeButton").click();
    // The second sensor's failure gives status 19 but is shown as code=3, a difference of 16,
    // while status 1 of the first sensor is shown as it is.
    EXPECT_EQ(connectionDialog->choices.status, 19);
  });
  EXPECT_EQ(op.notices,
            QStringList({"Unable to connect 555555-555. code=1", "Unable to connect 999999-999. code=3"}));
  EXPECT_EQ(window->startButtonRole(), StartButtonRole::Start);
}

TEST_F(MeasurementFlow, ExportsAreOfferedForAFinishedRecordUnderItsName) {
  const char *const actions[] = {"exportSnirfAction", "exportEdfAction", "exportFitAction"};
  auto exportOffered = [&] {
    // The test never opens the menu, so it sends the signal of an opening File menu itself; the
    // export entries are brought up to date on it. Each export action must then agree with the
    // submenu's own entry.
    emit widget<QMenu>(*window, "fileMenu").aboutToShow();
    const bool menu = widget<QMenu>(*window, "exportMenu").menuAction()->isEnabled();
    for (const char *name : actions) EXPECT_EQ(widget<QAction>(*window, name).isEnabled(), menu) << name;
    return menu;
  };
  EXPECT_FALSE(exportOffered());  // nothing recorded yet
  startMeasurement({Sensor1});
  run(1000);
  EXPECT_FALSE(exportOffered());

  op.saveFileNames.push_back(savePath("rest.csv"));
  widget<QPushButton>(*window, "startButton").click();
  EXPECT_TRUE(exportOffered());
  // The names are taken from the queue in turn, so they stand in the same order as the actions
  // triggered on the next line.
  for (const char *name : {"rest.snirf", "rest.edf", "rest.fit"}) op.saveFileNames.push_back(savePath(name));
  for (const char *name : actions) widget<QAction>(*window, name).trigger();
  EXPECT_EQ(op.exportProposals, QStringList({"rest.snirf|snirf", "rest.edf|edf", "rest.fit|fit"}));
  EXPECT_EQ(op.notices.mid(op.notices.size() - 3),
            QStringList({"rest.snirf Created.", "rest.edf Created.", "rest.fit Created."}));
  for (const char *name : {"rest.snirf", "rest.edf", "rest.fit"})
    EXPECT_GT(QFile(savePath(name)).size(), 0) << name;

  op.saveFileNames.push_back(savePath("missing/rest.snirf"));
  widget<QAction>(*window, "exportSnirfAction").trigger();
  EXPECT_EQ(op.errors, QStringList{"Unable to create file."});
  EXPECT_EQ(op.notices.last(), "rest.fit Created.") << "no further notice";
}

TEST_F(MeasurementFlow, NoFileIsTakenByADropWhileMeasuring) {
  startMeasurement({Sensor1});
  run(1000);
  ASSERT_TRUE(program->activity().measuring());
  EXPECT_FALSE(dropFiles(*window, {QUrl::fromLocalFile(savePath("dropped.csv"))}));
  EXPECT_TRUE(op.questions.isEmpty());
  EXPECT_TRUE(program->activity().measuring());
}

// F5 and Space press Event while measuring and only then; Ctrl+S is File > Save.
TEST_F(MeasurementFlow, EventAndSaveKeys) {
  startMeasurement({Sensor1});
  run(1000);
  // Qt delivers shortcuts to the active window only, so the key presses below would do nothing
  // without this.
  activateWindow();
  QTest::keyClick(window.get(), Qt::Key_F5);
  // Data has to arrive between the two presses, so that the marks fall on different rows.
  run(500);
  QTest::keyClick(window.get(), Qt::Key_Space);
  run(500);
  const auto marks = [this] {
    // The list has no length of its own: a negative entry ends it, and the loop below counts up to
    // that.
    const int *list = program->store().eventList(OperatorEvents);
    int count = 0;
    while (list[count] >= 0) ++count;
    return count;
  };
  EXPECT_EQ(marks(), 2);

  widget<QPushButton>(*window, "startButton").click();  // the save dialog is cancelled
  QTest::keyClick(window.get(), Qt::Key_F5);
  EXPECT_EQ(marks(), 2);
  op.saveFileNames.push_back(savePath("keys.csv"));
  QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(program->store().saved);
  EXPECT_TRUE(QFile::exists(savePath("keys.csv")));
}

// Keys 1 to 9 place marks with the labels set for them while measuring, and a mark named from the
// chart's menu meanwhile keeps its name: all of it is in the journal on the disk, as a crash would
// leave it, before the measurement ends.
TEST_F(MeasurementFlow, PresetKeysAndTheMarkMenuNameMarksTheJournalKeeps) {
  // The labels are written after SetUp has made the window, so the keys must take them from the
  // file later than that. labels[0] belongs to key 1, labels[1] to key 2.
  MarkPresets presets;
  presets.labels[0] = QStringLiteral("cuff on");
  presets.labels[1] = QString::fromUtf8("カフ解放");
  ASSERT_TRUE(settings_file::saveMarkPresets(context.iniFileName, presets).ok());
  startMeasurement({Sensor1});
  run(1000);
  activateWindow();
  for (const Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3}) {  // no label is set for 3
    QTest::keyClick(window.get(), key);
    run(500);
  }
  // This is a copy, so the rows used below stay as they were while the record goes on and its
  // third mark is renamed.
  const std::vector<Mark> placed = program->store().marks();
  ASSERT_EQ(placed.size(), 3u);
  // The newest data fits the chart, which draws a row two pixels right of the one before.
  op.textAnswers.push_back(QStringLiteral("sensor moved"));
  // Row 0 is drawn at x = 20, so a mark on row 60, for example, is clicked at x = 140. This holds
  // only while the chart has not scrolled, hence the short runs above.
  QTest::mouseClick(&widget<QWidget>(*window, "chartCanvas"), Qt::RightButton, {},
                    QPoint(20 + 2 * placed[2].row, 100));
  widget<QAction>(*window, "renameMarkAction").trigger();

  // The journal is brought up to date on the disk before it is read, while the measurement is
  // still running and its file still in use.
  program->session().journal.sync();
  Recording back;
  AcquisitionSettings backSettings;
  ASSERT_TRUE(journal::loadJournal(program->session().journal.path(), back, backSettings).ok());
  QStringList labels;
  for (const Mark &m : back.marks()) labels << QStringLiteral("%1 %2").arg(m.row).arg(m.details.label);
  EXPECT_EQ(labels, (QStringList{QStringLiteral("%1 cuff on").arg(placed[0].row),
                                 QStringLiteral("%1 ").arg(placed[1].row) + QString::fromUtf8("カフ解放"),
                                 QStringLiteral("%1 sensor moved").arg(placed[2].row)}));

  widget<QPushButton>(*window, "startButton").click();  // the save dialog is cancelled
  QTest::keyClick(window.get(), Qt::Key_1);
  EXPECT_EQ(program->store().marks().size(), 3u) << "the keys place marks while measuring only";
}
