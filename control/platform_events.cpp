#include "control/platform_events.h"

#include "ble/discovery_cycle.h"
#include "control/measurement_session.h"

void PlatformEvents::discoverLEDevice(BleDevice &device, const ScanResponse &response) {
  discovery.BluetoothLE1DiscoverLEDevice(device, response);
}

void PlatformEvents::endDiscoverDevices(const QList<BleDevice *> &devices) {
  discovery.BluetoothLE1EndDiscoverDevices(devices);
}

void PlatformEvents::connected(BleDevice &device) {
  session.control.BluetoothLE1Connect(device);
}

void PlatformEvents::notified(const BleNotification &notification) {
  session.receiver.BluetoothLE1CharacteristicRead(notification);
}
