#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUuid>
#include <cstdint>
#include <optional>

#include "data/outcome.h"

// The operations of a Bluetooth LE stack that the program uses. Two back ends implement it: the
// system's stack through Qt Bluetooth, and simulated sensors. Every event is delivered on the GUI
// thread. Device, service and characteristic objects belong to the platform and stay valid for
// its whole life, so the program may keep pointers to them; services and characteristics are told
// apart by their 128-bit UUIDs.

// The sections of one advertisement, keyed by AD type.
struct ScanResponse {
  static constexpr uint8_t ManufacturerSpecificData = 0xFF;

  QList<QPair<uint8_t, QByteArray>> sections;
  int rssi = 0;  // signal strength of this advertisement in dBm; 0 when the stack did not say

  // The bytes after the AD type byte; for manufacturer data the company identifier comes first.
  bool tryGetValue(uint8_t adType, QByteArray &bytes) const {
    for (const auto &[type, value] : sections) {
      if (type == adType) {
        bytes = value;
        return true;
      }
    }
    return false;
  }
};

// A characteristic of a sensor's service, the same for every back end: its UUID and the bytes the
// next write sends. Notified bytes do not stay here; they travel in the BleNotification.
class BleCharacteristic {
 public:
  explicit BleCharacteristic(const QUuid &uuid) : uuid_(uuid) {}
  BleCharacteristic(const BleCharacteristic &) = delete;
  BleCharacteristic &operator=(const BleCharacteristic &) = delete;

  QUuid uuid() const { return uuid_; }
  const QByteArray &value() const { return value_; }
  void setValue(const QByteArray &bytes) { value_ = bytes; }

 private:
  QUuid uuid_;
  QByteArray value_;
};

class BleService {
 public:
  virtual ~BleService() = default;
  virtual QUuid uuid() const = 0;
  virtual QList<BleCharacteristic *> characteristics() const = 0;
};

class BleDevice {
 public:
  virtual ~BleDevice() = default;
  // The advertised local name.
  virtual QString deviceName() const = 0;
  // Paired (bonded) with this computer.
  virtual bool paired() const = 0;
  // The device's Bluetooth address as the stack shows it, for people; may be empty.
  virtual QString address() const { return QString(); }
  // Discovers the services and their characteristics before returning; true when services()
  // has been filled.
  virtual bool discoverServices() = 0;
  virtual QList<BleService *> services() const = 0;
  // Requests the link; false when the request fails at once. BleEvents::connected follows when
  // the link is up.
  virtual bool connect() = 0;
  virtual void disconnect() = 0;
  virtual void setCharacteristicNotification(BleCharacteristic *characteristic, bool enable) = 0;
  // Writes the bytes last given to the characteristic's setValue, with response.
  virtual void writeCharacteristic(BleCharacteristic *characteristic) = 0;
  // The link's signal strength in dBm while it is up, where the platform reports one.
  virtual std::optional<int> signalStrength() const { return std::nullopt; }
};

// One notification as the platform delivers it: which device, which characteristic, what bytes.
struct BleNotification {
  BleDevice &device;
  QUuid characteristic;
  QByteArray bytes;
};

// Receiver of the platform's four events.
class BleEvents {
 public:
  virtual ~BleEvents() = default;
  // Every advertisement received during a scan, repeatedly per device.
  virtual void deviceDiscovered(BleDevice &device, const ScanResponse &response) = 0;
  // Once per scan, after its time-out or a cancel (also when no scan was running). The list holds
  // the scan's devices.
  virtual void discoveryFinished(const QList<BleDevice *> &devices) = 0;
  virtual void connected(BleDevice &device) = 0;
  // A notification on a subscribed characteristic.
  virtual void notified(const BleNotification &notification) = 0;
};

class BlePlatform {
 public:
  virtual ~BlePlatform() = default;
  virtual void setEvents(BleEvents *events) = 0;
  // Starts a scan that ends by itself after timeoutMs; when it cannot start, why, for the operator
  // ("Bluetooth is switched off." ...).
  virtual Outcome discoverDevices(int timeoutMs) = 0;
  // Ends the scan; discoveryFinished follows, also when no scan runs.
  virtual void cancelDiscovery() = 0;
};
