#include "end_to_end_fixture.h"

#include <QTest>

#include "data/acquisition.h"

using namespace end_to_end;

namespace {

// One stand-in for all tests of this process (see StandInBluez); stopped after the last test.
StandInBluez *sharedStandIn = nullptr;

class StandInTeardown : public ::testing::Environment {
 public:
  void TearDown() override {
    delete sharedStandIn;
    sharedStandIn = nullptr;
  }
};
// Registration has to happen before RUN_ALL_TESTS, so it hangs on the initialiser of a global;
// googletest takes ownership of the environment.
[[maybe_unused]] const auto *teardown = ::testing::AddGlobalTestEnvironment(new StandInTeardown);

}  // namespace

QByteArray end_to_end::frame(const QByteArray &text) {
  return '\x02' + text + '\x03';
}

void QtBlePlatformEndToEnd::SetUp() {
#ifndef Q_OS_LINUX
  GTEST_SKIP() << "Qt Bluetooth reaches the system's Bluetooth service over D-Bus on Linux only";
#endif
  if (!sharedStandIn) {
    auto standIn = std::make_unique<StandInBluez>();
    QString why;
    if (!standIn->start(why)) {
      // Only a missing tool skips; scripts/install-deps installs them all.
      if (why.contains(QStringLiteral("missing")) || why.contains(QStringLiteral("not installed")))
        GTEST_SKIP() << why.toStdString();
      FAIL() << why.toStdString();
    }
    // Handed over only after a successful start: after a failed one the pointer stays null and the
    // next test tries again.
    sharedStandIn = standIn.release();
  }
  ASSERT_TRUE(standIn().steer(QStringLiteral("reset")));
  platform = std::make_unique<QtBlePlatform>();
  platform->setEvents(&events);
}

void QtBlePlatformEndToEnd::TearDown() {
  platform.reset();
  if (sharedStandIn) standIn().steer(QStringLiteral("reset"));
}

StandInBluez &QtBlePlatformEndToEnd::standIn() {
  return *sharedStandIn;
}

BleDevice *QtBlePlatformEndToEnd::scanForSensor() {
  if (!platform->discoverDevices(ScanMs).ok()) return nullptr;
  // The count runs from the start of the test, so a second scan needs a fresh recorder or this
  // returns at once.
  if (!QTest::qWaitFor([&] { return events.scanEnds > 0; }, WaitMs)) return nullptr;
  for (const auto &seen : events.advertisements) {
    if (seen.name == PairedName) return seen.device;
  }
  return nullptr;
}

BleCharacteristic *QtBlePlatformEndToEnd::characteristic(BleDevice &device, const QUuid &uuid) {
  for (BleService *service : device.services()) {
    if (service->uuid() != ServiceUUID) continue;
    for (BleCharacteristic *characteristic : service->characteristics()) {
      if (characteristic->uuid() == uuid) return characteristic;
    }
  }
  return nullptr;
}

void QtBlePlatformEndToEnd::write(BleDevice &device, BleCharacteristic &target, const QByteArray &bytes) {
  target.setValue(bytes);
  device.writeCharacteristic(&target);
}

bool QtBlePlatformEndToEnd::standInSays(const QString &prefix, int mark) {
  return standIn().waitForLine(prefix, WaitMs, mark);
}
