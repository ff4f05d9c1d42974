/*
 * Finds characteristics by scanning the owned objects, and adds a new one when a UUID is not there
 * yet, so each UUID has one object per service.
 */
#include "ble/qt/qt_ble_service.h"

BleCharacteristic &QtBleService::characteristic(const QUuid &uuid) {
  if (BleCharacteristic *known = find(uuid)) return *known;
  owned_.push_back(std::make_unique<BleCharacteristic>(uuid));
  // The objects live on the heap, so their addresses survive growth of either container.
  list_.append(owned_.back().get());
  return *owned_.back();
}

BleCharacteristic *QtBleService::find(const BleCharacteristic *characteristic) const {
  for (const auto &owned : owned_) {
    if (owned.get() == characteristic) return owned.get();
  }
  return nullptr;
}

BleCharacteristic *QtBleService::find(const QUuid &uuid) const {
  for (const auto &owned : owned_) {
    if (owned->uuid() == uuid) return owned.get();
  }
  return nullptr;
}
