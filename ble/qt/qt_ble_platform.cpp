#include "ble/qt/qt_ble_platform.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QCoreApplication>
#include <QTimer>

#include "ble/qt/ble_qt_logging.h"
#include "ble/qt/manufacturer_sections.h"
#include "ble/qt/qt_ble_device.h"

namespace {

QString noAdapterText() {
  return QCoreApplication::translate("QtBlePlatform", "No Bluetooth adapter was found.");
}

QString switchedOffText() {
  return QCoreApplication::translate("QtBlePlatform", "Bluetooth is switched off.");
}

// Core Bluetooth hides addresses and gives a per-computer identifier instead.
QString deviceKey(const QBluetoothDeviceInfo &info) {
  return info.address().isNull() ? info.deviceUuid().toString() : info.address().toString();
}

}  // namespace

QtBlePlatform::QtBlePlatform(int linkTimeoutMs, QObject *parent)
    : QObject(parent), linkTimeoutMs_(linkTimeoutMs) {}

QtBlePlatform::~QtBlePlatform() {
  if (agent_) {
    QObject::disconnect(agent_.get(), nullptr, this, nullptr);
    agent_->stop();
  }
}

Outcome QtBlePlatform::discoverDevices(int timeoutMs) {
  if (scan_ != Scan::Idle) return {};  // the running scan goes on

  // Asked afresh for every scan, so that an adapter plugged in or switched on later is found.
  local_ = std::make_unique<QBluetoothLocalDevice>();
  if (!local_->isValid()) {
    qCInfo(lcBleScan) << "no adapter";
    return Outcome::failure(noAdapterText());
  }
  if (local_->hostMode() == QBluetoothLocalDevice::HostPoweredOff) {
    qCInfo(lcBleScan) << "adapter" << local_->address().toString() << "is switched off";
    return Outcome::failure(switchedOffText());
  }
  scanDevices_.clear();
  pairedThisScan_.clear();
  if (!agent_) makeAgent();
  agent_->setLowEnergyDiscoveryTimeout(timeoutMs);

  // The agent may report an error from inside start(); the caller must not get events before
  // this call has returned.
  scan_ = Scan::Starting;
  QTimer::singleShot(0, this, [this] {
    if (scan_ != Scan::Starting) return;
    scan_ = Scan::Running;
    qCDebug(lcBleScan) << "scan starts," << agent_->lowEnergyDiscoveryTimeout() << "ms";
    agent_->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
  });
  return {};
}

void QtBlePlatform::cancelDiscovery() {
  const bool running = scan_ == Scan::Running;
  scan_ = Scan::Idle;
  if (running && agent_->isActive()) agent_->stop();
  qCDebug(lcBleScan) << "scan cancelled";
  if (events_) events_->discoveryFinished(QList<BleDevice *>(scanDevices_));
}

void QtBlePlatform::makeAgent() {
  agent_ = std::make_unique<QBluetoothDeviceDiscoveryAgent>();
  QBluetoothDeviceDiscoveryAgent *agent = agent_.get();
  QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this,
                   [this](const QBluetoothDeviceInfo &info) { onAdvertisement(info); });
  QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, this,
                   [this](const QBluetoothDeviceInfo &info, QBluetoothDeviceInfo::Fields fields) {
                     // A remembered device coming into range changes only its signal strength.
                     if (fields.testFlag(QBluetoothDeviceInfo::Field::ManufacturerData) ||
                         fields.testFlag(QBluetoothDeviceInfo::Field::RSSI))
                       onAdvertisement(info);
                   });
  QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::finished, this, [this] {
    if (scan_ == Scan::Running) endScan();
  });
  QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::canceled, this, [this] {
    if (scan_ == Scan::Running) endScan();
  });
  QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this, [this] { onAgentError(); });
}

void QtBlePlatform::onAdvertisement(const QBluetoothDeviceInfo &info) {
  if (scan_ != Scan::Running) return;
  if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration)) return;
  const QString key = deviceKey(info);
  // BlueZ reports every device it remembers when a scan starts, switched off or not, with the
  // data of its last advertisement and no signal strength. Only a device heard now is reported,
  // or a paired sensor that is off would look present with stale values.
  if (info.rssi() == 0) {
    qCDebug(lcBleScan) << "not heard in this scan:" << key << info.name();
    return;
  }
  QtBleDevice &device = deviceFor(key, info);
  device.update(info.name(), pairedNow(key, info));
  if (!scanDevices_.contains(&device)) scanDevices_.append(&device);
  ScanResponse response = scanResponseFromManufacturerData(info.manufacturerData());
  response.rssi = info.rssi();
  qCDebug(lcBleScan) << "advertisement" << key << device.deviceName() << "paired" << device.paired()
                     << "sections" << response.sections.size();
  if (events_) events_->deviceDiscovered(device, response);
}

void QtBlePlatform::onAgentError() {
  // Only logged: the next scan's start checks the adapter again and says what is wrong with it.
  qCInfo(lcBleScan) << "scan error" << agent_->error() << agent_->errorString();
  // The scan is over: the discovery cycle gets its end event as after a time-out.
  if (scan_ != Scan::Idle) endScan();
}

void QtBlePlatform::endScan() {
  scan_ = Scan::Idle;
  qCDebug(lcBleScan) << "scan ended," << scanDevices_.size() << "devices";
  // A copy: the receiver may start the next scan while it still reads the list.
  if (events_) events_->discoveryFinished(QList<BleDevice *>(scanDevices_));
}

QtBleDevice &QtBlePlatform::deviceFor(const QString &key, const QBluetoothDeviceInfo &info) {
  auto it = devices_.find(key);
  if (it == devices_.end())
    it = devices_.emplace(key, std::make_unique<QtBleDevice>(info, events_, linkTimeoutMs_)).first;
  return *it->second;
}

bool QtBlePlatform::pairedNow(const QString &key, const QBluetoothDeviceInfo &info) {
  const auto cached = pairedThisScan_.constFind(key);
  if (cached != pairedThisScan_.cend()) return *cached;
  // Core Bluetooth neither exposes nor needs pairing: the system bonds on first use. Count such
  // devices as paired so that sensors show up there at all.
  const bool paired =
      info.address().isNull() || local_->pairingStatus(info.address()) != QBluetoothLocalDevice::Unpaired;
  pairedThisScan_.insert(key, paired);
  return paired;
}
