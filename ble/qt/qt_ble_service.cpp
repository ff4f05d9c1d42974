#include "ble/qt/qt_ble_service.h"

QtBleCharacteristic &QtBleService::characteristic(const QUuid &uuid) {
  if (QtBleCharacteristic *known = find(uuid)) return *known;
  owned_.push_back(std::make_unique<QtBleCharacteristic>(uuid));
  list_.append(owned_.back().get());
  return *owned_.back();
}

QtBleCharacteristic *QtBleService::find(const BleCharacteristic *characteristic) const {
  for (const auto &owned : owned_) {
    if (owned.get() == characteristic) return owned.get();
  }
  return nullptr;
}

QtBleCharacteristic *QtBleService::find(const QUuid &uuid) const {
  for (const auto &owned : owned_) {
    if (owned->uuid() == uuid) return owned.get();
  }
  return nullptr;
}
