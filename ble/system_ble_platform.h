#pragma once

#include <memory>

#include "ble/ble_platform.h"

// The system's Bluetooth LE stack, through the Qt Bluetooth back end (ble/qt), which is a library of
// its own loaded at the first scan (see files/on_demand_library.h): the program starts without Qt
// Bluetooth and D-Bus, which a run on files or simulated sensors never uses. When the library cannot
// be loaded, no scan starts and the scan's outcome says why.
class SystemBlePlatform final : public BlePlatform {
 public:
  SystemBlePlatform();
  ~SystemBlePlatform() override;

  void setEvents(BleEvents *events) override;
  Outcome discoverDevices(int timeoutMs) override;
  void cancelDiscovery() override;

 private:
  BlePlatform *backEnd();

  BleEvents *events_ = nullptr;
  std::unique_ptr<BlePlatform> backEnd_;
  QString loadError_;
};

// What the Qt Bluetooth library exports under the name "kelvraMakeQtBlePlatform": a new platform
// that the caller owns.
using MakeQtBlePlatformFunction = BlePlatform *(*)();
