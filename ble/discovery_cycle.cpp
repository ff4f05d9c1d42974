#include "ble/discovery_cycle.h"

#include "ble/ble_platform.h"
#include "ble/device_table.h"
#include "ui/operator.h"

DiscoveryCycle::DiscoveryCycle(DeviceTable &table, BlePlatform &platform, Operator &op, QObject *parent)
    : QObject(parent), table(table), platform(platform), op(op) {
  scanWatchdog.setInterval(WatchdogMs);
  connect(&scanWatchdog, &QTimer::timeout, this, &DiscoveryCycle::onScanWatchdog);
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
  scanWatchdog.setSingleShot(false);
  if (scanWatchdog.interval() != WatchdogMs) scanWatchdog.setInterval(WatchdogMs);
  if (!scanWatchdog.isActive()) scanWatchdog.start();
}

void DiscoveryCycle::tellMonitoringScanFailure(const Outcome &started) {
  if (started.ok() || failureTold) return;
  failureTold = true;
  showFailure(op, started);
}

void DiscoveryCycle::onTabChanged() {
  if (!monitoringActive) return;
  emit gridSelectionParked();
  failureTold = false;
  if (scanWatchdog.isActive()) return;
  tellMonitoringScanFailure(startScan());
}

void DiscoveryCycle::onScanWatchdog() {
  scanWatchdog.stop();
  platform.cancelDiscovery();
}

void DiscoveryCycle::onAdvertisement(BleDevice &device, const ScanResponse &response) {
  if (!table.report(device.deviceName(), device.paired(), response)) return;
  if (monitoringActive) emit gridChanged();
}

void DiscoveryCycle::onScanFinished(const QList<BleDevice *> &devices) {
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
  emit connectionSearchChanged(false);
  deviceList = devices;
  const QStringList items = table.connectionItems();
  emit connectionDialogRequested(items);
}

void DiscoveryCycle::scanForConnection() {
  emit startButtonEnabledChanged(false);
  emit connectionSearchChanged(true);
  op.setBusyCursor(true);
  dialogPending = true;
  op.processEvents();
  // A scan end that ran inside processEvents has shown the dialog already; a second scan would
  // open it again.
  if (!dialogPending) return;
  if (scanWatchdog.isActive()) return;
  const Outcome started = startScan();
  if (started.ok()) return;
  dialogPending = false;
  emit startButtonEnabledChanged(true);
  emit connectionSearchChanged(false);
  op.setBusyCursor(false);
  showFailure(op, started);
}
