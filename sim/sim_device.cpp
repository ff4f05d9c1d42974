/*
 * Puts a simulated sensor behind the platform's Bluetooth interfaces, turning link changes and
 * characteristic writes into calls on it. connect() merely notes a request, while
 * discoverServices() raises the link itself. For a scan, startAdvertising() sets the first due
 * time, and advertisementDue() is then polled with the scan time.
 */
#include "sim/sim_device.h"

#include <algorithm>

#include "data/acquisition.h"

SimService::SimService() : notifyChar(NotifyUUID), writeChar(WriteUUID) {}

QUuid SimService::uuid() const {
  return ServiceUUID;
}

QList<BleCharacteristic *> SimService::characteristics() const {
  return {&notifyChar, &writeChar};
}

SimDevice::SimDevice(const SimSensorConfig &config) : sim(config), advertJitter(config.seed ^ 0xad7e5u) {}

bool SimDevice::discoverServices() {
  if (sim.config().serviceDiscoveryFails) return false;
  // As over a real stack, finding the services brings the link up, so that a write can follow
  // without waiting for the link-up event ("Set").
  if (!sim.linked()) sim.linkUp();
  discovered = true;
  return true;
}

QList<BleService *> SimDevice::services() const {
  if (!discovered) return {};
  return {&uart};
}

bool SimDevice::connect() {
  linkPending = true;
  return true;
}

void SimDevice::disconnect() {
  linkPending = false;
  sim.linkDown();
}

std::optional<int> SimDevice::signalStrength() const {
  if (!sim.linked()) return std::nullopt;
  return sim.config().signalDbm;
}

void SimDevice::setCharacteristicNotification(BleCharacteristic *characteristic, bool enable) {
  if (characteristic == uart.notifyCharacteristic()) sim.setNotify(enable);
}

void SimDevice::writeCharacteristic(BleCharacteristic *characteristic) {
  // A write while the link is down is dropped without any report to the caller.
  if (characteristic == uart.writeCharacteristic() && sim.linked()) sim.receive(characteristic->value());
}

void SimDevice::startAdvertising(qint64 scanMs) {
  const auto interval = static_cast<uint32_t>(std::max(1, sim.config().advertisingIntervalMs));
  nextAdvertMs = scanMs + advertJitter() % interval;
}

bool SimDevice::advertisementDue(qint64 scanMs) {
  if (nextAdvertMs > scanMs) return false;
  const int interval = sim.config().advertisingIntervalMs;
  const int spread = std::max(1, interval / 2);
  // An interval of 200 gives 200 - 50 + (0 to 99), so 150 to 249 ms; an interval of 1000 ends at
  // the 300 ms limit.
  const int gap = interval - spread / 2 + static_cast<int>(advertJitter() % static_cast<uint32_t>(spread));
  // Counted from the due time, not from the poll, so late polling does not stretch the schedule.
  nextAdvertMs += std::clamp(gap, 100, 300);
  return true;
}
