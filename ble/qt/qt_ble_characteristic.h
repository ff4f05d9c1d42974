#pragma once

#include "ble/ble_platform.h"

// A characteristic as the program sees it: its UUID and the bytes last notified or set for the next
// write. The object stays the same across reconnections; the device finds the stack's current
// characteristic by UUID when it needs one.
class QtBleCharacteristic final : public BleCharacteristic {
 public:
  explicit QtBleCharacteristic(const QUuid &uuid) : uuid_(uuid) {}

  QUuid uuid() const override { return uuid_; }
  QByteArray value() const override { return value_; }
  void setValue(const QByteArray &bytes) override { value_ = bytes; }

 private:
  QUuid uuid_;
  QByteArray value_;
};
