/*
 * Passes scans on to a back end that is made by the first discoverDevices() and kept for later
 * ones. The receiver of events is also held here, so that one set before the back end exists
 * reaches it as soon as it is made.
 */
#include "ble/system_ble_platform.h"

#include <QCoreApplication>

#include "files/on_demand_library.h"

SystemBlePlatform::SystemBlePlatform() = default;
SystemBlePlatform::~SystemBlePlatform() = default;

BlePlatform *SystemBlePlatform::backEnd() {
  // A failed load is remembered by its message: later scans report the same failure without trying
  // to load again.
  if (backEnd_ || !loadError_.isEmpty()) return backEnd_.get();
  QString error;
  const auto make = reinterpret_cast<MakeQtBlePlatformFunction>(
      on_demand::function("kelvra-ble-qt", "kelvraMakeQtBlePlatform", error));
  if (make == nullptr) {
    loadError_ =
        QCoreApplication::translate("QtBlePlatform", "Bluetooth support could not be loaded: %1").arg(error);
    return nullptr;
  }
  backEnd_.reset(make());
  backEnd_->setEvents(events_);
  return backEnd_.get();
}

void SystemBlePlatform::setEvents(BleEvents *events) {
  events_ = events;
  if (backEnd_) backEnd_->setEvents(events);
}

Outcome SystemBlePlatform::discoverDevices(int timeoutMs) {
  BlePlatform *platform = backEnd();
  if (platform == nullptr) return Outcome::failure(loadError_);
  return platform->discoverDevices(timeoutMs);
}

void SystemBlePlatform::cancelDiscovery() {
  if (backEnd_) {
    backEnd_->cancelDiscovery();
  } else if (events_ != nullptr) {
    events_->discoveryFinished({});  // no scan ever ran, and the back end would say just that
  }
}
