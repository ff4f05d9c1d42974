#include <gtest/gtest.h>

#include <QStringList>

#include "ble/discovery_cycle.h"
#include "control/measurement_session.h"
#include "control/program.h"
#include "support/fake_ble_platform.h"
#include "support/recording_window.h"
#include "support/scripted_operator.h"
#include "support/session_rig.h"
#include "support/status_advertisement.h"

TEST(Program, StartWithoutBluetoothGivesTheButtonBack) {
  SessionRig<> rig;
  ASSERT_EQ(rig.program.discovery(), nullptr);
  rig.program.pressStart();
  // The start took the button away (a screen was sent), then gave it back and took the busy cursor off.
  EXPECT_GE(rig.window.changes, 2);
  EXPECT_TRUE(rig.window.screen.startEnabled);
  EXPECT_FALSE(rig.op.busy);
}

// Start scans; at the scan's end the sensors it found are measurement control's before the
// Connection Settings dialog is asked for, and the platform's events end with the program.
TEST(Program, StartScansAndHandsTheSensorsFoundToMeasurementControl) {
  FakeBlePlatform platform;
  ScriptedOperator op;
  ManualClock clock;
  {
    Program program(&platform, clock, op);
    RecordingWindow window(program.session().screen);
    program.pressStart();
    EXPECT_EQ(platform.scansStarted, 1);
    EXPECT_FALSE(window.screen.startEnabled);

    FakeDevice sensor("Rk730-000000-100", true);
    platform.events->deviceDiscovered(sensor, withStatus(0));
    platform.devices = {&sensor};
    QStringList items;
    QList<BleDevice *> listed;
    QObject::connect(program.discovery(), &DiscoveryCycle::connectionDialogRequested,
                     [&](const QStringList &shown) {
                       items = shown;
                       listed = program.session().control.foundDevices;
                     });
    platform.endScan();
    EXPECT_EQ(items, QStringList{"   000000-100"});
    EXPECT_EQ(listed, platform.devices);
    EXPECT_TRUE(window.screen.startEnabled);
  }
  EXPECT_EQ(platform.events, nullptr);
}
