#pragma once

#include "ble/ble_platform.h"

class DiscoveryCycle;
struct MeasurementSession;

// Hands the platform's four events to the scan cycle and to the measurement (the main window and
// `kelvra-cli record`).
class PlatformEvents final : public BleEvents {
 public:
  PlatformEvents(DiscoveryCycle &discovery, MeasurementSession &session)
      : discovery(discovery), session(session) {}

  void deviceDiscovered(BleDevice &device, const ScanResponse &response) override;
  void discoveryFinished(const QList<BleDevice *> &devices) override;
  void connected(BleDevice &device) override;
  void notified(const BleNotification &notification) override;

 private:
  DiscoveryCycle &discovery;
  MeasurementSession &session;
};
