/*
 * Forwards the platform's events unchanged: advertisements and the end of a scan to the discovery
 * cycle, connections and notifications to the session's control and receiver.
 */
#include "control/platform_events.h"

#include "ble/discovery_cycle.h"
#include "control/measurement_session.h"

void PlatformEvents::deviceDiscovered(BleDevice &device, const ScanResponse &response) {
  discovery.onAdvertisement(device, response);
}

void PlatformEvents::discoveryFinished(const QList<BleDevice *> &devices) {
  discovery.onScanFinished(devices);
}

void PlatformEvents::connected(BleDevice &device) {
  session.control.onConnected(device);
}

void PlatformEvents::notified(const BleNotification &notification) {
  session.receiver.onNotification(notification);
}
