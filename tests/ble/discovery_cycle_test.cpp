/*
 * Drives the discovery cycle through tab switches, Start presses, scan ends and watchdog ticks,
 * and checks when it scans, prunes the table and asks for the connection dialog. The rig stands
 * between a fake platform and the cycle: advanceTo delivers due events in time order, and sync
 * reads back which scan or watchdog has been started. The cycle's signals are recorded in counters
 * and lists. Whatever calls into the cycle directly must be followed by sync, or the virtual clock
 * misses the new due times.
 */
#include <gtest/gtest.h>

#include <QThread>
#include <QTimer>
#include <functional>

#include "ble/device_table.h"
#include "ble/discovery_cycle.h"
#include "support/fake_ble_platform.h"
#include "support/scripted_operator.h"
#include "support/status_advertisement.h"

namespace {

class Operator : public ScriptedOperator {
 public:
  // Runs inside the cycle's own call to processEvents, which lets a test slip a scan end or tick
  // into the middle of a Start press.
  std::function<void()> duringProcessEvents;
  void processEvents() override {
    if (duringProcessEvents) duringProcessEvents();
  }
};

// The cycle against a hand-run platform and window, on a virtual clock in ms: the scan ends when
// its time-out has passed, the watchdog ticks 6000 ms after it was last started from idle.
class DiscoveryRig : public ::testing::Test {
 protected:
  DiscoveryRig() {
    // The body runs after the members are built, so the address of events, declared further down,
    // is already valid here.
    platform.setEvents(&events);
    QObject::connect(&cycle, &DiscoveryCycle::startButtonEnabledChanged,
                     [this](bool enabled) { startEnabled = enabled; });
    QObject::connect(&cycle, &DiscoveryCycle::gridSelectionParked, [this] { ++parks; });
    QObject::connect(&cycle, &DiscoveryCycle::gridChanged, [this] { ++redraws; });
    QObject::connect(&cycle, &DiscoveryCycle::connectionDialogRequested, [this](const QStringList &items) {
      dialogs << items;
      // Called while the cycle is still emitting the request, so it plays what happens while the
      // dialog is open.
      if (duringDialog) duringDialog();
    });
  }

  // After anything the cycle did: note a new scan and a watchdog started from idle.
  void sync() {
    // scansStarted also counts attempts that failed, so an end is scheduled just when the platform
    // is really scanning.
    if (platform.scansStarted != scansNoted) {
      scansNoted = platform.scansStarted;
      if (platform.scanning) {
        scanStarts << now;
        scanEndsAt = now + platform.lastTimeoutMs;
      }
    }
    if (!platform.scanning) scanEndsAt = -1;
    // The real timer is watched for its state alone; its ticks come from advanceTo. A watchdog
    // that already has a due time keeps it, so re-arming a running one does not postpone the tick.
    if (!scanWatchdog.isActive())
      watchdogAt = -1;
    else if (watchdogAt < 0)
      watchdogAt = now + scanWatchdog.interval();
  }

  void advanceTo(int time) {
    for (;;) {
      int next = -1;
      // Picks the earlier of the two due times, where -1 means nothing is pending. Events due
      // exactly at the target time are still delivered.
      for (int due : {scanEndsAt, watchdogAt})
        if (due >= 0 && (next < 0 || due < next)) next = due;
      if (next < 0 || next > time) break;
      now = next;
      // When both fall on the same moment, the watchdog goes first.
      if (next == watchdogAt) {
        // Cleared before the call, because a hook may call advanceTo again from inside it and
        // would otherwise deliver the same tick twice. It also lets sync give a restarted watchdog
        // a fresh due time.
        watchdogAt = -1;
        ticks << now;
        cycle.onScanWatchdog();
      } else {
        scanEndsAt = -1;
        platform.endScan();
      }
      // Must follow each event, so that a scan started by it can end within the same advance.
      sync();
    }
    now = time;
  }

  void selectTab(bool monitoringTab) {
    cycle.setMonitoringActive(monitoringTab);
    cycle.onTabChanged();
    sync();
  }
  void pressStart() {
    cycle.scanForConnection();
    sync();
  }
  // Goes through the platform's event receiver and not straight into the table, so the cycle's
  // reaction to a report is tested too.
  void advertise(FakeDevice &device, const ScanResponse &response) {
    ASSERT_TRUE(platform.scanning) << "a report outside a scan";
    events.deviceDiscovered(device, response);
  }
  QStringList tableIds() const {
    QStringList ids;
    for (int i = 0; i < DeviceTableSize && table[i].occupied(); ++i) ids << table[i].id;
    return ids;
  }

  FakeBlePlatform platform;
  DeviceTable table;
  Operator op;
  bool startEnabled = true;
  int parks = 0;
  int redraws = 0;
  QList<QStringList> dialogs;
  std::function<void()> duringDialog;
  // Declared after the table, platform and operator it is given, as members are built in order of
  // declaration; the watchdog reference and the events need the cycle in turn.
  DiscoveryCycle cycle{table, platform, op};
  QTimer &scanWatchdog = cycle.watchdog();
  DiscoveryEvents events{cycle};

  int now = 0;
  int scanEndsAt = -1;
  int watchdogAt = -1;
  int scansNoted = 0;
  QList<int> scanStarts, ticks;

  FakeDevice sensorA{"Rk730-000000-100", true};
  FakeDevice sensorB{"Rk730-000000-200", true};
  FakeDevice sensorC{"Rk730-000000-300", true};
  FakeDevice sensorD{"Rk730-000000-400", true};
};

}  // namespace

TEST_F(DiscoveryRig, MonitoringTabScansFiveSecondsThenAboutOneUnderTheWatchdog) {
  EXPECT_FALSE(scanWatchdog.isActive()) << "no scan before the tab is shown";
  selectTab(true);
  EXPECT_EQ(parks, 1);
  EXPECT_EQ(platform.lastTimeoutMs, 5000);
  EXPECT_TRUE(scanWatchdog.isActive());
  EXPECT_EQ(scanWatchdog.interval(), 6000);

  advanceTo(20000);
  // The scan from 0 ends at 5000 and the next starts at once under the same watchdog. The tick at
  // 6000 cancels that one and starts a new round, so the pattern repeats every 6000 ms. The six
  // scan ends are at 5000, 6000, 11000, 12000, 17000 and 18000.
  EXPECT_EQ(scanStarts, (QList<int>{0, 5000, 6000, 11000, 12000, 17000, 18000}));
  EXPECT_EQ(ticks, (QList<int>{6000, 12000, 18000}));
  EXPECT_EQ(platform.cancels, 3);
  EXPECT_EQ(redraws, 6) << "one redraw request per scan end";
  EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(DiscoveryRig, MonitoringScansPruneTheSensorsNoLongerSeen) {
  selectTab(true);
  advanceTo(100);
  advertise(sensorA, withStatus(0));
  advertise(sensorB, withStatus(0));
  // The first scan ended at 5000 and kept both sensors as seen; the advertisement below belongs to
  // the second scan, which the tick at 6000 closes.
  advanceTo(5100);
  EXPECT_EQ(tableIds(), (QStringList{"Rk730-000000-100", "Rk730-000000-200"}));
  EXPECT_FALSE(table[0].seen) << "cleared for the next scan";
  advertise(sensorB, withoutSection());
  advanceTo(6000);
  EXPECT_EQ(tableIds(), QStringList{"Rk730-000000-200"}) << "the second sensor moved to entry 0";
}

TEST_F(DiscoveryRig, ReportRedrawsTheGridOnlyOnTheMonitoringTab) {
  pressStart();
  advertise(sensorA, withStatus(0));
  EXPECT_EQ(table.occupiedCount(), 1);
  EXPECT_EQ(redraws, 0);

  // Sets the flag without announcing a tab change, so that nothing but the reports can cause a
  // redraw. Of the three reports, the table refuses the strange name and the unpaired sensor.
  cycle.setMonitoringActive(true);
  advertise(sensorA, withStatus(0x8000));
  FakeDevice stranger("Other", true);
  advertise(stranger, withStatus(0));
  FakeDevice unpaired("Rk730-000000-900", false);
  advertise(unpaired, withStatus(0));
  EXPECT_EQ(redraws, 1);
  EXPECT_TRUE(table[0].measuring);
}

// The Start scan ended at 5000, but its watchdog is due at 6000. The tab switch at 5500 parks the
// selection at once and leaves the next scan to that tick.
TEST_F(DiscoveryRig, TabSwitchWhileTheWatchdogRunsWaitsForTheNextScanEnd) {
  pressStart();
  advanceTo(5000);
  ASSERT_EQ(dialogs.size(), 1);

  advanceTo(5500);
  selectTab(true);
  EXPECT_EQ(parks, 1);
  EXPECT_EQ(scanStarts, QList<int>{0}) << "no scan while the watchdog runs";

  advanceTo(6000);
  EXPECT_EQ(scanStarts, (QList<int>{0, 6000}));
  EXPECT_EQ(watchdogAt, 12000) << "a fresh watchdog";
}

TEST_F(DiscoveryRig, LeavingTheMonitoringTabLetsTheScanFinishAndStartsNothing) {
  selectTab(true);
  advanceTo(2000);
  selectTab(false);
  advanceTo(30000);
  EXPECT_EQ(scanStarts, QList<int>{0});
  EXPECT_EQ(ticks, QList<int>{6000}) << "the watchdog of the last scan ticks once more";
  EXPECT_FALSE(scanWatchdog.isActive());
  EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(DiscoveryRig, StartOpensTheDialogWithIdleVisibleSensorsSeen) {
  selectTab(true);
  advanceTo(100);
  advertise(sensorD, withStatus(0));  // seen only in the earlier monitoring scan
  advertise(sensorC, withStatus(0));
  advanceTo(5000);
  // The table holds keys 300 and 400 at this point, so position 1 is sensorD.
  table.hide(1);  // sensorD
  selectTab(false);
  platform.devices = {&sensorA, &sensorB, &sensorC};

  pressStart();
  EXPECT_FALSE(startEnabled);
  EXPECT_TRUE(op.busy);
  EXPECT_EQ(scanStarts, (QList<int>{0, 5000})) << "the running monitoring scan serves the Start press";

  advanceTo(5100);
  advertise(sensorC, withStatus(0));
  advertise(sensorB, withStatus(0x8000));  // measuring
  advertise(sensorA, withStatus(0));
  // The tick at 6000 ends the monitoring scan that was already running when Start was pressed, and
  // this end opens the dialog.
  advanceTo(6000);

  ASSERT_EQ(dialogs.size(), 1);
  EXPECT_EQ(dialogs[0], (QStringList{"   000000-100", "   000000-300"}));
  EXPECT_TRUE(startEnabled);
  EXPECT_FALSE(op.busy);
  EXPECT_EQ(cycle.foundDevices(), platform.devices);
  EXPECT_EQ(tableIds(),
            (QStringList{"Rk730-000000-100", "Rk730-000000-200", "Rk730-000000-300", "Rk730-000000-400"}))
      << "the measuring sensor stays, the hidden one is kept although unseen";
}

TEST_F(DiscoveryRig, StartScansWhenNoScanRuns) {
  pressStart();
  EXPECT_EQ(scanStarts, QList<int>{0});
  EXPECT_EQ(watchdogAt, 6000);
  advanceTo(5000);
  ASSERT_EQ(dialogs.size(), 1);
  EXPECT_TRUE(scanWatchdog.isActive()) << "ended, watchdog armed";
}

TEST_F(DiscoveryRig, NestedScanEndInsideTheDialogOnlyPrunes) {
  pressStart();
  advertise(sensorA, withStatus(0));
  duringDialog = [this] {
    duringDialog = nullptr;
    // The sensor was seen in the scan just ended; clearing the mark makes the nested prune visible
    // as an empty table.
    table.clearSeen();
    advanceTo(6000);
  };
  advanceTo(5000);
  EXPECT_EQ(ticks, QList<int>{6000});
  EXPECT_EQ(dialogs.size(), 1);
  EXPECT_EQ(table.occupiedCount(), 0) << "the nested scan end pruned the unseen sensor";
  EXPECT_TRUE(startEnabled);
  EXPECT_EQ(scanStarts, QList<int>{0});
}

TEST_F(DiscoveryRig, WatchdogTickAfterAnUploadBeganOpensNoSecondDialog) {
  pressStart();
  // Changes the rig's copy of the button state, so a late enabling signal from the cycle would
  // turn it back to true and fail the last check.
  duringDialog = [this] { startEnabled = false; };  // Upload disables the Start button
  advanceTo(5000);
  ASSERT_EQ(dialogs.size(), 1);
  advanceTo(6000);
  EXPECT_EQ(ticks, QList<int>{6000});
  EXPECT_EQ(dialogs.size(), 1);
  EXPECT_FALSE(startEnabled);
}

TEST_F(DiscoveryRig, ScanEndDuringTheStartPressesEventProcessingOpensTheDialogOnce) {
  selectTab(true);
  advanceTo(5500);
  selectTab(false);
  // The scan from 5000 is still running when Start is pressed. Its end arrives inside the press,
  // so when processEvents returns the request is already served and must not lead to another scan.
  op.duringProcessEvents = [this] { advanceTo(6000); };
  pressStart();
  EXPECT_EQ(dialogs.size(), 1);
  EXPECT_EQ(scanStarts, (QList<int>{0, 5000})) << "no second scan after the dialog";
  EXPECT_TRUE(startEnabled);
  EXPECT_FALSE(scanWatchdog.isActive());
}

TEST_F(DiscoveryRig, StartThatCannotScanGivesTheButtonBackAndSaysWhy) {
  platform.scanStart = Outcome::failure("Bluetooth is switched off.");
  pressStart();
  EXPECT_TRUE(startEnabled);
  EXPECT_FALSE(op.busy);
  EXPECT_FALSE(scanWatchdog.isActive());
  EXPECT_EQ(op.errors, QStringList{"Bluetooth is switched off."});
  EXPECT_EQ(op.beeps, 1);

  pressStart();
  EXPECT_TRUE(startEnabled);
  EXPECT_EQ(op.errors.size(), 2) << "every press that cannot scan is told, unlike the Monitoring tab's scans";
}

TEST_F(DiscoveryRig, MonitoringScanFailureIsToldOncePerTabSwitch) {
  selectTab(true);
  // Set after the first scan has begun, so that one runs normally. The attempt at 5000 fails and
  // is told; the one at 6000 fails silently and the watchdog stays off. That makes three counted
  // starts.
  platform.scanStart = Outcome::failure("No Bluetooth adapter.");
  advanceTo(30000);
  EXPECT_EQ(op.errors, QStringList{"No Bluetooth adapter."}) << "the scan ends at 5 s and 6 s both fail";
  EXPECT_EQ(platform.scansStarted, 3);
  EXPECT_FALSE(scanWatchdog.isActive()) << "the cycle stopped";

  selectTab(false);
  selectTab(true);
  EXPECT_EQ(op.errors.size(), 2) << "selecting the tab again retries and tells again";
  EXPECT_EQ(op.beeps, 2);
}

TEST_F(DiscoveryRig, ArmingARunningWatchdogKeepsItsCount) {
  scanWatchdog.setTimerType(Qt::PreciseTimer);  // a coarse timer may report up to 5% more
  selectTab(true);
  ASSERT_TRUE(scanWatchdog.isActive());
  // Real time has to pass here, since the check reads the real timer. A restarted watchdog would
  // have close to 6000 ms left; one that kept its count has at most 5950, allowing 10 ms of slack.
  QThread::msleep(60);
  platform.endScan();  // the 5-s time-out; the next scan starts under the same watchdog
  sync();
  EXPECT_TRUE(platform.scanning);
  EXPECT_TRUE(scanWatchdog.isActive());
  EXPECT_LE(scanWatchdog.remainingTime(), 6000 - 50);
}

TEST_F(DiscoveryRig, WatchdogIsArmedAtSixSecondsWhateverItsIntervalWas) {
  // A different interval set beforehand shows that arming sets the 6000 ms itself and does not
  // rely on an earlier value.
  scanWatchdog.setInterval(100);
  selectTab(true);
  EXPECT_EQ(scanWatchdog.interval(), 6000);
  EXPECT_FALSE(scanWatchdog.isSingleShot());
}
