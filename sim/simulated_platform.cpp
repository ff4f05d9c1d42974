/*
 * Moves simulated time on in fixed steps and turns what happens in them into platform events. The
 * timer and step() both end in tick(), which brings up pending links first, then runs the scan,
 * then advances the sensors, so a link made in a tick already gets that tick's sensor time. The
 * receiver is called from inside these loops and may call back, which is why state is changed
 * before an event and tested again after it.
 */
#include "sim/simulated_platform.h"

#include <algorithm>

SimulatedPlatform::SimulatedPlatform() {
  tickTimer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tickTimer, &QTimer::timeout, [this] { tick(); });
  tickTimer.start(TickMs);
}

void SimulatedPlatform::setAutoTick(bool on) {
  if (on) {
    tickTimer.start(TickMs);
  } else {
    tickTimer.stop();
  }
}

void SimulatedPlatform::step(int ms) {
  // Part ticks are rounded up: step(120) runs three ticks, 150 ms; zero or less runs none.
  for (int done = 0; done < ms; done += TickMs) tick();
}

SimulatedPlatform::~SimulatedPlatform() = default;

SimSensor &SimulatedPlatform::addSensor(const SimSensorConfig &config) {
  devices.push_back(std::make_unique<SimDevice>(config));
  SimDevice &added = *devices.back();
  // Joins the scan at its present time, since advertisementDue() is asked with that clock.
  if (scanRunning) added.startAdvertising(scanElapsedMs);
  return added.sim;
}

SimDevice *SimulatedPlatform::device(const QString &serial) const {
  for (const auto &d : devices) {
    if (d->sim.config().serial == serial) return d.get();
  }
  return nullptr;
}

SimSensor *SimulatedPlatform::sensor(const QString &serial) const {
  SimDevice *d = device(serial);
  return d ? &d->sim : nullptr;
}

QList<SimSensor *> SimulatedPlatform::sensors() const {
  QList<SimSensor *> list;
  for (const auto &d : devices) list.append(&d->sim);
  return list;
}

Outcome SimulatedPlatform::discoverDevices(int timeoutMs) {
  if (!adapterOn) return Outcome::failure(QStringLiteral("Bluetooth is switched off."));
  scanRunning = true;
  scanElapsedMs = 0;
  scanTimeoutMs = timeoutMs;
  scanDevices.clear();
  for (const auto &d : devices) d->startAdvertising(0);
  return {};
}

void SimulatedPlatform::cancelDiscovery() {
  finishScan();
}

void SimulatedPlatform::finishScan() {
  if (scanRunning) {
    scanRunning = false;
    lastScanDevices = scanDevices;
  }
  // A copy: the receiver may start the next scan from inside the event.
  const QList<BleDevice *> found = lastScanDevices;
  if (events) events->discoveryFinished(found);
}

void SimulatedPlatform::tick() {
  // By index, because a receiver that adds a sensor grows the vector; the device itself stays put
  // behind its unique_ptr.
  for (size_t i = 0; i < devices.size(); ++i) {
    SimDevice &d = *devices[i];
    if (!d.linkPending) continue;
    d.linkPending = false;
    d.sim.linkUp();
    if (events) events->connected(d);
  }
  if (scanRunning) {
    advertise();
    // Tested again: a receiver that cancelled during advertise() has had its end event, and a
    // second must not follow.
    if (scanRunning && scanElapsedMs >= scanTimeoutMs) finishScan();
  }
  QList<SimNotification> sent;
  for (size_t i = 0; i < devices.size(); ++i) {
    SimDevice &d = *devices[i];
    sent.clear();
    d.sim.advance(TickMs, sent);
    BleCharacteristic *notify = d.uart.notifyCharacteristic();
    for (const SimNotification &n : sent) {
      // The receiver may disconnect or stop notifications while an earlier one is handled.
      if (!d.sim.linked() || !d.sim.notifying()) break;
      if (events) events->notified({d, notify->uuid(), n.bytes});
    }
  }
}

void SimulatedPlatform::advertise() {
  scanElapsedMs += TickMs;
  for (size_t i = 0; i < devices.size() && scanRunning; ++i) {
    SimDevice &d = *devices[i];
    if (d.sim.linked() || !d.advertisementDue(scanElapsedMs)) continue;
    if (!scanDevices.contains(&d)) scanDevices.append(&d);
    if (events) events->deviceDiscovered(d, d.sim.advertisement());
  }
}
