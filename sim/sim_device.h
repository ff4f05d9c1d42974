#pragma once

#include <QByteArray>
#include <QList>
#include <QUuid>
#include <random>

#include "ble/ble_platform.h"
#include "sim/sim_sensor.h"

// The sensor's UART service with its notify (TX) and write (RX) characteristics.
class SimService final : public BleService {
 public:
  SimService();
  QUuid uuid() const override;
  QList<BleCharacteristic *> characteristics() const override;

  BleCharacteristic *notifyCharacteristic() { return &notifyChar; }
  BleCharacteristic *writeCharacteristic() { return &writeChar; }

 private:
  mutable BleCharacteristic notifyChar;
  mutable BleCharacteristic writeChar;
};

// The platform's device object of one simulated sensor.
class SimDevice final : public BleDevice {
 public:
  explicit SimDevice(const SimSensorConfig &config);

  SimSensor &sensor() { return sim; }
  const SimSensor &sensor() const { return sim; }
  SimService &service() { return uart; }

  QString deviceName() const override { return sim.localName(); }
  bool paired() const override { return sim.config().paired; }
  QString address() const override { return QStringLiteral("sim:") + sim.config().serial; }
  bool discoverServices() override;
  QList<BleService *> services() const override;
  // Always accepted; the link comes up at the platform's next tick.
  bool connect() override;
  void disconnect() override;
  void setCharacteristicNotification(BleCharacteristic *characteristic, bool enable) override;
  void writeCharacteristic(BleCharacteristic *characteristic) override;
  std::optional<int> signalStrength() const override;

 private:
  friend class SimulatedPlatform;

  // During a scan: the first advertisement comes somewhere within the sensor's interval, the
  // next ones 100-300 ms apart.
  void startAdvertising(qint64 scanMs);
  // True when an advertisement is due at this scan time; the next one is then scheduled.
  bool advertisementDue(qint64 scanMs);

  SimSensor sim;
  mutable SimService uart;
  bool discovered = false;
  bool linkPending = false;  // connect() asked for the link; the next tick brings it up
  std::mt19937 advertJitter;
  qint64 nextAdvertMs = 0;  // scan time of the next advertisement
};
