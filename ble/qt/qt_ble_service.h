#pragma once

#include <memory>
#include <vector>

#include "ble/ble_platform.h"

// A GATT service of one device. Characteristics are made on first sight and kept, so pointers the
// program holds stay valid across reconnections and rediscoveries.
class QtBleService final : public BleService {
 public:
  explicit QtBleService(const QUuid &uuid) : uuid_(uuid) {}

  QUuid uuid() const override { return uuid_; }
  QList<BleCharacteristic *> characteristics() const override { return list_; }

  BleCharacteristic &characteristic(const QUuid &uuid);
  // The characteristic behind a pointer the program passes in, or nullptr when it is not ours.
  BleCharacteristic *find(const BleCharacteristic *characteristic) const;
  BleCharacteristic *find(const QUuid &uuid) const;

 private:
  QUuid uuid_;
  std::vector<std::unique_ptr<BleCharacteristic>> owned_;
  QList<BleCharacteristic *> list_;
};
