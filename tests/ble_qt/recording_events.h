#pragma once

#include <QList>
#include <QString>

#include "ble/ble_platform.h"
#include "ble/device_table.h"

// Keeps every platform event for the test to look at, and feeds the advertisements to the
// program's own device table.
class RecordingEvents final : public BleEvents {
 public:
  struct Advertisement {
    BleDevice *device;
    QString name;
    bool paired;
    QByteArray manufacturerData;
    bool hasManufacturerData;
  };

  void deviceDiscovered(BleDevice &device, const ScanResponse &response) override {
    Advertisement seen{&device, device.deviceName(), device.paired(), {}, false};
    seen.hasManufacturerData =
        response.tryGetValue(ScanResponse::ManufacturerSpecificData, seen.manufacturerData);
    advertisements.append(seen);
    table.report(device.deviceName(), device.paired(), response);
  }
  void discoveryFinished(const QList<BleDevice *> &devices) override {
    ++scanEnds;
    lastScanDevices = devices;
  }
  void connected(BleDevice &device) override {
    connectedDevices.append(&device);
    if (forward) forward->connected(device);
  }
  void notified(const BleNotification &notification) override {
    ++notifications;
    received += notification.bytes;
    if (forward) forward->notified(notification);
  }

  // Gets the link-up and notification events too, after they are recorded.
  BleEvents *forward = nullptr;

  QList<Advertisement> advertisements;
  DeviceTable table;
  int scanEnds = 0;
  QList<BleDevice *> lastScanDevices;
  QList<BleDevice *> connectedDevices;
  int notifications = 0;
  QByteArray received;  // every notified byte, in order
};
