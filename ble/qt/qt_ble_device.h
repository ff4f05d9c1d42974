#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "ble/ble_platform.h"
#include "ble/qt/qt_ble_service.h"

QT_BEGIN_NAMESPACE
class QBluetoothDeviceInfo;
class QEventLoop;
class QLowEnergyController;
class QLowEnergyService;
QT_END_NAMESPACE

// One remote device on Qt Bluetooth, with its own link controller. It lives as long as the
// platform. The link is brought up in steps (connect, find the services, find the details of the
// sensor service); connected() and a successful discoverServices() mean all steps are done. A
// failing step ends the attempt silently, with a note in the "kelvra.ble.link" log.
class QtBleDevice final : public BleDevice {
 public:
  // events is the platform's receiver, read at the time of each event. linkTimeoutMs bounds the
  // synchronous service discovery.
  QtBleDevice(const QBluetoothDeviceInfo &info, BleEvents *const &events, int linkTimeoutMs);
  ~QtBleDevice() override;
  QtBleDevice(const QtBleDevice &) = delete;
  QtBleDevice &operator=(const QtBleDevice &) = delete;

  // What the latest advertisement said; an empty name keeps the previous one.
  void update(const QString &name, bool paired);

  QString deviceName() const override { return name_; }
  bool paired() const override { return paired_; }
  QString address() const override { return address_; }
  bool discoverServices() override;
  QList<BleService *> services() const override { return current_; }
  bool connect() override;
  void disconnect() override;
  void setCharacteristicNotification(BleCharacteristic *characteristic, bool enable) override;
  void writeCharacteristic(BleCharacteristic *characteristic) override;

 private:
  enum class Link { Down, Connecting, FindingServices, FindingDetails, Ready };

  void bringUp();
  void makeController();
  void retireController();
  void findServices();
  void onServicesFound();
  void onDetailsFound();
  void onControllerError();
  void onDisconnected();
  void onCharacteristicChanged(const QUuid &uuid, const QByteArray &value);
  void settle(Link link);
  void fail(const QString &why);
  void releaseService();
  QtBleService &service(const QUuid &uuid);
  BleCharacteristic *sensorCharacteristic(const BleCharacteristic *characteristic) const;

  BleEvents *const &events_;
  const int linkTimeoutMs_;
  std::unique_ptr<QBluetoothDeviceInfo> info_;  // what the controllers are made from
  QString name_;
  bool paired_ = false;
  QString address_;

  std::unique_ptr<QLowEnergyController> controller_;  // of the current link, made when one is asked for
  std::unique_ptr<QLowEnergyController> retired_;     // of the last link, closing
  QLowEnergyService *sensorService_ = nullptr;        // the stack's object for ServiceUUID while linked
  Link link_ = Link::Down;
  bool connectRequested_ = false;   // connected() is owed once the link is ready
  QEventLoop *waitLoop_ = nullptr;  // the synchronous discovery waiting for the link to settle
  QObject context_;                 // ends timers posted for this device with it

  std::vector<std::unique_ptr<QtBleService>> known_;
  QList<BleService *> current_;
};
