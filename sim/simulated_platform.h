#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

#include "ble/ble_platform.h"
#include "sim/sim_device.h"
#include "sim/sim_sensor.h"

// Simulated sensors behind the platform interface. Everything runs on timers of the thread's
// event loop: a tick every TickMs runs every sensor's time on by exactly TickMs and delivers what
// it notifies, and during a scan each sensor that is not linked advertises every 100-300 ms.
// Because a tick always advances the sensors by the same amount, the bytes a sensor sends, and
// how they are cut into notifications, depend only on its seed and the number of ticks.
class SimulatedPlatform final : public BlePlatform {
 public:
  static constexpr int TickMs = 50;
  static constexpr int LinkDelayMs = 30;  // from connect() to the connected event

  SimulatedPlatform();
  ~SimulatedPlatform() override;

  // Adds a sensor; it lives as long as the platform.
  SimSensor &addSensor(const SimSensorConfig &config);
  // By serial text (the local name without "Rk730-"); null when there is none.
  SimSensor *sensor(const QString &serial) const;
  SimDevice *device(const QString &serial) const;
  QList<SimSensor *> sensors() const;

  // With the adapter off a scan cannot start ("Bluetooth is switched off.").
  void setAdapterOn(bool on) { adapterOn = on; }
  bool scanning() const { return scanRunning; }

  void setEvents(BleEvents *receiver) override { events = receiver; }
  bool discoverDevices(int timeoutMs) override;
  // Ends the scan and raises the end event before returning, also when no scan runs (with the
  // devices of the last scan).
  void cancelDiscovery() override;
  QString errorText() const override { return error; }

 private:
  friend class SimDevice;

  void tick();
  void advertise();
  void finishScan();

  BleEvents *events = nullptr;
  std::vector<std::unique_ptr<SimDevice>> devices;
  QObject context;  // owns the link-up timers, so none outlives the platform
  QTimer tickTimer;
  QTimer scanTimer;
  bool scanRunning = false;
  qint64 scanElapsedMs = 0;
  QList<BleDevice *> scanDevices;
  QList<BleDevice *> lastScanDevices;
  bool adapterOn = true;
  QString error;
};
