#include "ble/discovery_cycle.h"

#include "ble/ble_platform.h"
#include "ble/device_table.h"
#include "ui/operator.h"

DiscoveryCycle::DiscoveryCycle(DeviceTable &table, BlePlatform &platform, Operator &op, QObject *parent)
    : QObject(parent), table(table), platform(platform), op(op) {
  Timer2.setInterval(WatchdogMs);
  connect(&Timer2, &QTimer::timeout, this, &DiscoveryCycle::Timer2Timer);
}

Outcome DiscoveryCycle::startScan() {
  table.clearSeen();
  const Outcome started = platform.discoverDevices(ScanTimeoutMs);
  if (started.ok()) armWatchdog();
  return started;
}

// QTimer restarts its count on setInterval and on start, so only what changes is touched: a
// watchdog that is still running keeps counting from its first arming.
void DiscoveryCycle::armWatchdog() {
  Timer2.setSingleShot(false);
  if (Timer2.interval() != WatchdogMs) Timer2.setInterval(WatchdogMs);
  if (!Timer2.isActive()) Timer2.start();
}

void DiscoveryCycle::tellMonitoringScanFailure(const Outcome &started) {
  if (started.ok() || failureTold) return;
  failureTold = true;
  showFailure(op, started);
}

void DiscoveryCycle::PageControl1Change() {
  if (!monitoringActive) return;
  emit gridSelectionParked();
  failureTold = false;
  if (Timer2.isActive()) return;
  tellMonitoringScanFailure(startScan());
}

void DiscoveryCycle::Timer2Timer() {
  Timer2.stop();
  platform.cancelDiscovery();
}

void DiscoveryCycle::BluetoothLE1DiscoverLEDevice(BleDevice &device, const ScanResponse &response) {
  if (!table.report(device.deviceName(), device.paired(), response)) return;
  if (monitoringActive) emit gridChanged();
}

void DiscoveryCycle::BluetoothLE1EndDiscoverDevices(const QList<BleDevice *> &devices) {
  table.prune();
  if (monitoringActive) {
    table.clearSeen();
    emit gridChanged();
    tellMonitoringScanFailure(startScan());
    return;
  }
  if (!dialogPending) return;
  dialogPending = false;
  op.setBusyCursor(false);
  emit startButtonEnabledChanged(true);
  deviceList = devices;
  const QStringList items = table.connectionItems();
  emit connectionDialogRequested(items);
}

void DiscoveryCycle::ConnectButtonScan() {
  emit startButtonEnabledChanged(false);
  op.setBusyCursor(true);
  dialogPending = true;
  op.processEvents();
  // A scan end that ran inside processEvents has shown the dialog already; a second scan would
  // open it again.
  if (!dialogPending) return;
  if (Timer2.isActive()) return;
  const Outcome started = startScan();
  if (started.ok()) return;
  dialogPending = false;
  emit startButtonEnabledChanged(true);
  op.setBusyCursor(false);
  showFailure(op, started);
}
