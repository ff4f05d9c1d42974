#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include "data/outcome.h"

class BleDevice;
class BlePlatform;
class DeviceTable;
class Operator;
struct ScanResponse;

// The scans for sensors nearby: continuously while the Monitoring tab is shown, and once for each
// press of Start, whose scan end opens the Connection Settings dialog. A scan lasts 5000 ms under
// the cycle's 6000 ms scan watchdog; the watchdog's enabled state is also the sign that a scan may
// still run, so nothing starts a scan while it is enabled. The table loses its unseen sensors at every
// scan end.
class DiscoveryCycle : public QObject {
  Q_OBJECT
 public:
  static constexpr int ScanTimeoutMs = 5000;
  static constexpr int WatchdogMs = 6000;

  DiscoveryCycle(DeviceTable &table, BlePlatform &platform, Operator &op, QObject *parent = nullptr);

  // Whether the Monitoring tab is the active page; told before each tab switch.
  void setMonitoringActive(bool active) { monitoringActive = active; }
  // The watchdog, for tests that look at it or tick it.
  QTimer &watchdog() { return scanWatchdog; }

  // The platform's device list from the scan end that opened the dialog.
  const QList<BleDevice *> &foundDevices() const { return deviceList; }

  // The tab switch; acts only when the Monitoring tab became active.
  void onTabChanged();
  void onScanWatchdog();
  void onAdvertisement(BleDevice &device, const ScanResponse &response);
  void onScanFinished(const QList<BleDevice *> &devices);

  // The scan of the Start button, once measurement control has cleared its flags: the button is
  // disabled, the busy cursor shown and pending events processed; then a scan starts unless one
  // may still be running. A scan that cannot start gives the button back, restores the cursor and
  // tells the operator why.
  void scanForConnection();

 signals:
  // The Start button; disabled while the operator waits for the dialog.
  void startButtonEnabledChanged(bool enabled);
  // The scan of the Start button began (true) or ended, with or without the dialog (false).
  void connectionSearchChanged(bool searching);
  // The grid's selection goes to column 0, last row, top row 1.
  void gridSelectionParked();
  // The table changed while the Monitoring tab shows it.
  void gridChanged();
  // Fill the Connection Settings dialog's list with these items, in this order, and show the
  // dialog modally. The watchdog and scan ends may run nested while it is open.
  void connectionDialogRequested(const QStringList &items);

 private:
  Outcome startScan();
  void armWatchdog();
  // The operator is told why a scan on the Monitoring tab cannot start.
  void tellMonitoringScanFailure(const Outcome &started);

  DeviceTable &table;
  BlePlatform &platform;
  QTimer scanWatchdog;
  Operator &op;
  bool monitoringActive = false;
  QList<BleDevice *> deviceList;
  // The operator pressed Start and waits for the dialog. Kept here rather than read from the
  // button, which measurement control also disables during an upload: a watchdog tick then must
  // not open the dialog again.
  bool dialogPending = false;
  // A failing scan on the Monitoring tab is told once per tab switch, not at every scan end.
  bool failureTold = false;
};
