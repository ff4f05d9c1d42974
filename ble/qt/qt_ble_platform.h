#pragma once

#include <QHash>
#include <QObject>
#include <map>
#include <memory>

#include "ble/ble_platform.h"

QT_BEGIN_NAMESPACE
class QBluetoothDeviceDiscoveryAgent;
class QBluetoothDeviceInfo;
class QBluetoothLocalDevice;
QT_END_NAMESPACE

class QtBleDevice;

// The system's Bluetooth LE stack through Qt Bluetooth (BlueZ over D-Bus on Linux, WinRT on
// Windows, Core Bluetooth on macOS). Create one in main() and hand it to the program; everything
// runs on the GUI thread. Diagnostics go to the logging categories "kelvra.ble.scan" and
// "kelvra.ble.link", silent unless switched on.
class QtBlePlatform final : public QObject, public BlePlatform {
 public:
  static constexpr int DefaultLinkTimeoutMs = 15000;

  // linkTimeoutMs bounds each device's synchronous service discovery.
  explicit QtBlePlatform(int linkTimeoutMs = DefaultLinkTimeoutMs, QObject *parent = nullptr);
  ~QtBlePlatform() override;

  void setEvents(BleEvents *events) override { events_ = events; }
  // Checks the adapter at once (a failure when there is none or it is switched off); the scan itself
  // starts from the event loop.
  Outcome discoverDevices(int timeoutMs) override;
  void cancelDiscovery() override;

 private:
  enum class Scan { Idle, Starting, Running };

  void makeAgent();
  void onAdvertisement(const QBluetoothDeviceInfo &info);
  void onAgentError();
  void endScan();
  QtBleDevice &deviceFor(const QString &key, const QBluetoothDeviceInfo &info);
  bool pairedNow(const QString &key, const QBluetoothDeviceInfo &info);

  const int linkTimeoutMs_;
  BleEvents *events_ = nullptr;
  std::unique_ptr<QBluetoothDeviceDiscoveryAgent> agent_;
  std::unique_ptr<QBluetoothLocalDevice> local_;
  std::map<QString, std::unique_ptr<QtBleDevice>> devices_;  // by address, for the platform's life
  QList<BleDevice *> scanDevices_;
  QHash<QString, bool> pairedThisScan_;  // asking the stack costs bus round trips per call
  Scan scan_ = Scan::Idle;
};
