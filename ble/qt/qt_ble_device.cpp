#include "ble/qt/qt_ble_device.h"

#include <QBluetoothDeviceInfo>
#include <QEventLoop>
#include <QLowEnergyController>
#include <QLowEnergyService>
#include <QTimer>

#include "ble/qt/ble_qt_logging.h"
#include "data/acquisition.h"

namespace {

const QByteArray NotificationsOn = QByteArray::fromHex("0100");
const QByteArray IndicationsOn = QByteArray::fromHex("0200");
const QByteArray NotificationsOff = QByteArray::fromHex("0000");

}  // namespace

QtBleDevice::QtBleDevice(const QBluetoothDeviceInfo &info, BleEvents *const &events, int linkTimeoutMs)
    : events_(events),
      linkTimeoutMs_(linkTimeoutMs),
      info_(std::make_unique<QBluetoothDeviceInfo>(info)),
      name_(info.name()),
      address_(info.address().isNull() ? info.deviceUuid().toString() : info.address().toString()) {}

QtBleDevice::~QtBleDevice() {
  if (waitLoop_) waitLoop_->quit();
  retireController();
}

void QtBleDevice::update(const QString &name, bool paired) {
  if (!name.isEmpty()) name_ = name;
  paired_ = paired;
}

bool QtBleDevice::discoverServices() {
  if (link_ == Link::Ready) return true;
  if (waitLoop_) return false;  // a discovery is already waiting further up the stack
  if (link_ == Link::Down) bringUp();
  if (link_ == Link::Ready || link_ == Link::Down) return link_ == Link::Ready;

  // The program needs the services before it goes on, so the link is awaited here with the
  // window's events still running.
  QEventLoop loop;
  bool timedOut = false;
  QTimer::singleShot(linkTimeoutMs_, &loop, [&] {
    timedOut = true;
    loop.quit();
  });
  waitLoop_ = &loop;
  loop.exec();
  waitLoop_ = nullptr;
  if (timedOut && link_ != Link::Ready) fail(QStringLiteral("no link after %1 ms").arg(linkTimeoutMs_));
  return link_ == Link::Ready;
}

bool QtBleDevice::connect() {
  connectRequested_ = true;
  if (link_ == Link::Ready) {
    // The link is already up (service discovery brought it up): report it from the event loop,
    // as a fresh link would be.
    QTimer::singleShot(0, &context_, [this] {
      if (link_ == Link::Ready && connectRequested_) settle(Link::Ready);
    });
    return true;
  }
  if (link_ == Link::Down) bringUp();
  return link_ != Link::Down;
}

void QtBleDevice::disconnect() {
  qCDebug(lcBleLink) << address_ << "disconnect";
  connectRequested_ = false;
  link_ = Link::Down;
  if (waitLoop_) waitLoop_->quit();
  retireController();
}

void QtBleDevice::setCharacteristicNotification(BleCharacteristic *characteristic, bool enable) {
  BleCharacteristic *ours = sensorCharacteristic(characteristic);
  if (!ours) return;
  const QLowEnergyCharacteristic target = sensorService_->characteristic(QBluetoothUuid(ours->uuid()));
  const QLowEnergyDescriptor cccd =
      target.descriptor(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration);
  if (!cccd.isValid()) {
    qCInfo(lcBleLink) << address_ << "characteristic" << ours->uuid() << "has no configuration descriptor";
    return;
  }
  const bool indicateOnly = !(target.properties() & QLowEnergyCharacteristic::Notify) &&
                            (target.properties() & QLowEnergyCharacteristic::Indicate);
  const QByteArray value = !enable ? NotificationsOff : indicateOnly ? IndicationsOn : NotificationsOn;
  qCDebug(lcBleLink) << address_ << "notifications" << (enable ? "on" : "off") << ours->uuid();
  sensorService_->writeDescriptor(cccd, value);
}

void QtBleDevice::writeCharacteristic(BleCharacteristic *characteristic) {
  BleCharacteristic *ours = sensorCharacteristic(characteristic);
  if (!ours) return;
  const QLowEnergyCharacteristic target = sensorService_->characteristic(QBluetoothUuid(ours->uuid()));
  // A characteristic that takes only writes without response gets one rather than nothing.
  const auto mode = (target.properties() & QLowEnergyCharacteristic::Write) ||
                            !(target.properties() & QLowEnergyCharacteristic::WriteNoResponse)
                        ? QLowEnergyService::WriteWithResponse
                        : QLowEnergyService::WriteWithoutResponse;
  qCDebug(lcBleLink) << address_ << "write" << ours->uuid() << ours->value().toHex(' ');
  sensorService_->writeCharacteristic(target, ours->value(), mode);
}

void QtBleDevice::bringUp() {
  link_ = Link::Connecting;
  if (!controller_) makeController();
  switch (controller_->state()) {
    case QLowEnergyController::UnconnectedState:
      qCDebug(lcBleLink) << address_ << "connecting";
      controller_->connectToDevice();  // may report success or failure before returning
      break;
    case QLowEnergyController::ConnectedState:
    case QLowEnergyController::DiscoveredState:
      findServices();
      break;
    default:
      break;  // connecting or discovering: its signal moves the link on
  }
}

// Every link gets a controller of its own. Qt's BlueZ back end finishes a closed link twice (on
// the device's state change and on the answer to its disconnect request); the second time would
// silently reset a controller that has been asked for the next link in between.
void QtBleDevice::makeController() {
  controller_.reset(QLowEnergyController::createCentral(*info_));
  QLowEnergyController *controller = controller_.get();
  QObject::connect(controller, &QLowEnergyController::connected, controller, [this] {
    qCDebug(lcBleLink) << address_ << "link up";
    if (link_ == Link::Connecting) findServices();
  });
  QObject::connect(controller, &QLowEnergyController::discoveryFinished, controller,
                   [this] { onServicesFound(); });
  QObject::connect(controller, &QLowEnergyController::errorOccurred, controller,
                   [this] { onControllerError(); });
  QObject::connect(controller, &QLowEnergyController::disconnected, controller, [this] { onDisconnected(); });
}

// Closes the link of the current controller and keeps the controller until the next one retires,
// so that it is never deleted inside one of its own signals.
void QtBleDevice::retireController() {
  releaseService();
  if (!controller_) return;
  QObject::disconnect(controller_.get(), nullptr, controller_.get(), nullptr);
  const auto state = controller_->state();
  if (state != QLowEnergyController::UnconnectedState && state != QLowEnergyController::ClosingState)
    controller_->disconnectFromDevice();
  retired_ = std::move(controller_);
}

void QtBleDevice::findServices() {
  link_ = Link::FindingServices;
  qCDebug(lcBleLink) << address_ << "finding services";
  controller_->discoverServices();  // may finish before returning
}

void QtBleDevice::onServicesFound() {
  if (link_ != Link::FindingServices) return;
  current_.clear();
  const QList<QBluetoothUuid> uuids = controller_->services();
  for (const QBluetoothUuid &uuid : uuids) current_.append(&service(uuid));
  qCDebug(lcBleLink) << address_ << "services" << uuids;
  if (!uuids.contains(QBluetoothUuid(ServiceUUID))) {
    fail(QStringLiteral("the sensor service is missing"));
    return;
  }
  releaseService();
  sensorService_ = controller_->createServiceObject(QBluetoothUuid(ServiceUUID), controller_.get());
  if (!sensorService_) {
    fail(QStringLiteral("the sensor service cannot be opened"));
    return;
  }
  QObject::connect(sensorService_, &QLowEnergyService::stateChanged, sensorService_,
                   [this](QLowEnergyService::ServiceState state) {
                     if (state == QLowEnergyService::RemoteServiceDiscovered) onDetailsFound();
                   });
  QObject::connect(sensorService_, &QLowEnergyService::characteristicChanged, sensorService_,
                   [this](const QLowEnergyCharacteristic &characteristic, const QByteArray &value) {
                     onCharacteristicChanged(characteristic.uuid(), value);
                   });
  QObject::connect(sensorService_, &QLowEnergyService::errorOccurred, sensorService_,
                   [this](QLowEnergyService::ServiceError error) {
                     // Writes are fire-and-forget; a failed one is only logged.
                     qCInfo(lcBleLink) << address_ << "service error" << error;
                     if (link_ == Link::FindingDetails) fail(QStringLiteral("service details failed"));
                   });
  link_ = Link::FindingDetails;
  // Values are not read: the sensor sends what matters as notifications.
  sensorService_->discoverDetails(QLowEnergyService::SkipValueDiscovery);
}

void QtBleDevice::onDetailsFound() {
  if (link_ != Link::FindingDetails) return;
  QtBleService &sensor = service(ServiceUUID);
  const QList<QLowEnergyCharacteristic> characteristics = sensorService_->characteristics();
  for (const QLowEnergyCharacteristic &characteristic : characteristics)
    sensor.characteristic(characteristic.uuid());
  qCDebug(lcBleLink) << address_ << "link ready," << characteristics.size() << "characteristics";
  settle(Link::Ready);
}

void QtBleDevice::onControllerError() {
  qCInfo(lcBleLink) << address_ << "stack error" << controller_->error() << controller_->errorString();
  if (link_ == Link::Connecting || link_ == Link::FindingServices || link_ == Link::FindingDetails)
    fail(QStringLiteral("link attempt failed"));
}

void QtBleDevice::onDisconnected() {
  qCDebug(lcBleLink) << address_ << "link down";
  connectRequested_ = false;
  retireController();
  if (link_ != Link::Down) settle(Link::Down);
}

void QtBleDevice::onCharacteristicChanged(const QUuid &uuid, const QByteArray &value) {
  if (!service(ServiceUUID).find(uuid)) return;
  if (events_) events_->notified({*this, uuid, value});
}

// Ends the link attempt in its final state: wakes a waiting discovery and delivers an owed
// connected event.
void QtBleDevice::settle(Link link) {
  link_ = link;
  if (waitLoop_) waitLoop_->quit();
  if (link == Link::Ready && connectRequested_) {
    connectRequested_ = false;
    if (events_) events_->connected(*this);
  }
}

void QtBleDevice::fail(const QString &why) {
  qCInfo(lcBleLink) << address_ << why;
  connectRequested_ = false;
  retireController();
  settle(Link::Down);
}

void QtBleDevice::releaseService() {
  if (!sensorService_) return;
  QObject::disconnect(sensorService_, nullptr, nullptr, nullptr);
  // Not deleted at once: this may run inside one of its own signals.
  sensorService_->deleteLater();
  sensorService_ = nullptr;
}

QtBleService &QtBleDevice::service(const QUuid &uuid) {
  for (const auto &known : known_) {
    if (known->uuid() == uuid) return *known;
  }
  known_.push_back(std::make_unique<QtBleService>(uuid));
  return *known_.back();
}

BleCharacteristic *QtBleDevice::sensorCharacteristic(const BleCharacteristic *characteristic) const {
  if (link_ != Link::Ready || !sensorService_) {
    qCInfo(lcBleLink) << address_ << "no link for a characteristic operation";
    return nullptr;
  }
  for (const auto &known : known_) {
    if (known->uuid() == ServiceUUID) {
      if (BleCharacteristic *ours = known->find(characteristic)) return ours;
    }
  }
  qCInfo(lcBleLink) << address_ << "characteristic does not belong to the sensor service";
  return nullptr;
}
