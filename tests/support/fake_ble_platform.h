#pragma once

#include <QList>
#include <memory>
#include <vector>

#include "ble/ble_platform.h"
#include "ble/discovery_cycle.h"

// A sensor as the scan sees it: its name and pairing only.
class FakeDevice final : public BleDevice {
 public:
  FakeDevice(QString name, bool paired) : name(std::move(name)), isPaired(paired) {}
  QString deviceName() const override { return name; }
  bool paired() const override { return isPaired; }
  bool discoverServices() override { return false; }
  QList<BleService *> services() const override { return {}; }
  bool connect() override { return false; }
  void disconnect() override {}
  void setCharacteristicNotification(BleCharacteristic *, bool) override {}
  void writeCharacteristic(BleCharacteristic *) override {}

 private:
  QString name;
  bool isPaired;
};

// A scan the test runs by hand: it records the calls, and a cancel delivers the scan end at once,
// also when no scan runs, as the platforms do.
class FakeBlePlatform final : public BlePlatform {
 public:
  void setEvents(BleEvents *receiver) override { events = receiver; }
  Outcome discoverDevices(int timeoutMs) override {
    ++scansStarted;
    lastTimeoutMs = timeoutMs;
    if (!scanStart.ok()) return scanStart;
    scanning = true;
    return {};
  }
  void cancelDiscovery() override {
    ++cancels;
    endScan();
  }

  // The scan's time-out, or its cancel.
  void endScan() {
    scanning = false;
    if (events) events->discoveryFinished(devices);
  }

  BleEvents *events = nullptr;
  QList<BleDevice *> devices;
  Outcome scanStart;  // what a scan's start returns: a failure keeps the scan from starting
  bool scanning = false;
  int scansStarted = 0;
  int cancels = 0;
  int lastTimeoutMs = 0;
};

// Hands the scan events to the discovery cycle, as the main window does.
class DiscoveryEvents final : public BleEvents {
 public:
  explicit DiscoveryEvents(DiscoveryCycle &cycle) : cycle(cycle) {}
  void deviceDiscovered(BleDevice &device, const ScanResponse &response) override {
    cycle.onAdvertisement(device, response);
  }
  void discoveryFinished(const QList<BleDevice *> &devices) override { cycle.onScanFinished(devices); }
  void connected(BleDevice &) override {}
  void notified(const BleNotification &) override {}

 private:
  DiscoveryCycle &cycle;
};
