#pragma once

#include <QList>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

#include "ble/ble_platform.h"
#include "sim/sim_device.h"
#include "sim/sim_sensor.h"

// Simulated sensors behind the platform interface. Everything happens in ticks of simulated
// time, driven by a timer of the thread's event loop every TickMs: a tick brings up the links
// asked for since the last one, lets each sensor that is not linked advertise during a scan
// (every 100-300 ms), ends a scan whose time-out has passed, and runs every sensor's time on by
// TickMs, delivering what it notifies. Because every tick is the same step, what happens depends
// only on the seeds and the number of ticks; a test may stop the timer and step by hand.
class SimulatedPlatform final : public BlePlatform {
 public:
  static constexpr int TickMs = 50;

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

  // Starts or stops the timer that drives the ticks (running after construction).
  void setAutoTick(bool on);
  // Runs `ms` of simulated time at once, in ticks, with the events the timer would give.
  void step(int ms);

  void setEvents(BleEvents *receiver) override { events = receiver; }
  Outcome discoverDevices(int timeoutMs) override;
  // The scan ends at the first tick at or after its time-out.
  // Cancel ends the scan and raises the end event before returning, also when no scan runs (with
  // the devices of the last scan).
  void cancelDiscovery() override;

 private:
  void tick();
  void advertise();
  void finishScan();

  BleEvents *events = nullptr;
  std::vector<std::unique_ptr<SimDevice>> devices;
  QTimer tickTimer;
  bool scanRunning = false;
  qint64 scanElapsedMs = 0;
  qint64 scanTimeoutMs = 0;
  QList<BleDevice *> scanDevices;
  QList<BleDevice *> lastScanDevices;
  bool adapterOn = true;
};
