/*
 * Stands in for a Bluetooth sensor without any radio. Requests only raise counters, set a flag or
 * append to writes, and discoverOk and connectOk choose the answers, so a test sets those before
 * the call and reads the records after it. Nothing here calls back into the protocol code.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>
#include <memory>
#include <vector>

#include "ble/ble_platform.h"
#include "data/acquisition.h"

// A sensor as the protocol sees it through the platform interface: a Nordic UART service with its
// two characteristics, and a record of every request made to it.
class FakeService final : public BleService {
 public:
  explicit FakeService(QUuid id) : id(id) {}
  QUuid uuid() const override { return id; }
  QList<BleCharacteristic *> characteristics() const override { return list; }

  QUuid id;
  // Plain pointers, not owned; FakeSensor points them at its own members.
  QList<BleCharacteristic *> list;
};

class FakeSensor final : public BleDevice {
 public:
  // The lists hold addresses of this object's own members, so a copy would point into the
  // original; that is why copying is deleted below.
  explicit FakeSensor(const QString &name) : name(name) {
    service.list = {&notifyChar, &writeChar};
    serviceList = {&service};
  }
  FakeSensor(const FakeSensor &) = delete;
  FakeSensor &operator=(const FakeSensor &) = delete;

  QString deviceName() const override { return name; }
  bool paired() const override { return true; }
  bool discoverServices() override {
    ++discoveries;
    return discoverOk;
  }
  QList<BleService *> services() const override { return serviceList; }
  bool connect() override {
    ++connectRequests;
    return connectOk;
  }
  void disconnect() override { ++disconnects; }
  void setCharacteristicNotification(BleCharacteristic *characteristic, bool enable) override {
    // A request for another characteristic is ignored, so notifying stays false if the caller
    // picks the wrong one.
    if (characteristic == &notifyChar) notifying = enable;
  }
  void writeCharacteristic(BleCharacteristic *characteristic) override {
    // The value is stored at the time of the call, since the caller can set a new one on the same
    // characteristic for the next write.
    writes.push_back(characteristic->value());
  }

  // The command texts of every frame written, in order.
  QStringList commandTexts() const {
    QStringList texts;
    for (const QByteArray &value : writes) {
      // One write may hold several frames. Splitting at the end byte leaves an empty last part,
      // which the start byte test drops.
      for (const QByteArray &part : value.split('\x03')) {
        if (part.startsWith('\x02')) texts << QString::fromLatin1(part.mid(1));
      }
    }
    return texts;
  }

  QString name;
  BleCharacteristic notifyChar{NotifyUUID};
  BleCharacteristic writeChar{WriteUUID};
  FakeService service{ServiceUUID};
  QList<BleService *> serviceList;
  bool discoverOk = true;
  bool connectOk = true;
  bool notifying = false;
  int discoveries = 0;
  int connectRequests = 0;
  int disconnects = 0;
  std::vector<QByteArray> writes;
};
