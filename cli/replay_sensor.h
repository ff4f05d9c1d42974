#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include "ble/ble_platform.h"
#include "data/acquisition.h"

// A sensor of a replay: the platform objects the program resolves and talks to. Every write is
// handed to `written` as the command texts of its frames; the capture's notifications come from it
// as the notify characteristic's.
class ReplayService final : public BleService {
 public:
  ReplayService(BleCharacteristic *notify, BleCharacteristic *write) : list{notify, write} {}
  QUuid uuid() const override { return ServiceUUID; }
  QList<BleCharacteristic *> characteristics() const override { return list; }

 private:
  QList<BleCharacteristic *> list;
};

class ReplaySensor final : public BleDevice {
 public:
  ReplaySensor(const QString &name, std::function<void(const QStringList &)> written);
  ReplaySensor(const ReplaySensor &) = delete;
  ReplaySensor &operator=(const ReplaySensor &) = delete;

  QString deviceName() const override { return name; }
  bool paired() const override { return true; }
  bool discoverServices() override { return true; }
  QList<BleService *> services() const override { return serviceList; }
  bool connect() override { return true; }
  void disconnect() override {}
  void setCharacteristicNotification(BleCharacteristic *, bool) override {}
  void writeCharacteristic(BleCharacteristic *characteristic) override;

  BleCharacteristic notifyChar{NotifyUUID};

 private:
  QString name;
  std::function<void(const QStringList &)> written;
  BleCharacteristic writeChar{WriteUUID};
  ReplayService service{&notifyChar, &writeChar};
  QList<BleService *> serviceList{&service};
};

// The command texts of the STX ... ETX frames in a written value, in order.
QStringList commandTexts(const QByteArray &value);
