/*
 * Drives a simulated Bluetooth platform through its public calls and checks the events it sends
 * back. RecordingEvents receives those events, keeps them in order of arrival, and passes
 * notification bytes on to StreamReader, which turns the byte stream back into packet bodies. Time
 * passes in two ways: some tests let the event loop run until a condition holds, while others
 * switch the automatic tick off and advance the platform with step(). A sensor is streamed from in
 * a fixed order: discover services, connect, let the link come up, enable notifications, then
 * write a command.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include "data/acquisition.h"
#include "protocol/command_text.h"
#include "sim/demo_sensors.h"
#include "sim/sensor_packets.h"
#include "sim/simulated_platform.h"
#include "stream_reader.h"

namespace {

// Keeps device pointers rather than copies, so the platform that owns the devices has to be alive
// while the lists are read.
struct RecordingEvents final : BleEvents {
  QList<QPair<BleDevice *, ScanResponse>> adverts;
  QList<QList<BleDevice *>> ends;
  QList<BleDevice *> links;
  // Holds its parsing state between notifications, so a packet split over two of them still comes
  // out as one body.
  StreamReader reader;
  QList<QByteArray> values;
  std::function<void()> onEnd;

  void deviceDiscovered(BleDevice &device, const ScanResponse &response) override {
    adverts.append({&device, response});
  }
  void discoveryFinished(const QList<BleDevice *> &devices) override {
    ends.append(devices);
    // Runs after the list is stored, so a handler that starts another scan finds the end it reacts
    // to already counted.
    if (onEnd) onEnd();
  }
  void connected(BleDevice &device) override { links.append(&device); }
  void notified(const BleNotification &notification) override {
    EXPECT_EQ(notification.characteristic, NotifyUUID);
    values.append(notification.bytes);
    reader.feed(notification.bytes);
  }
  int advertsOf(const BleDevice *device) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto &a : adverts) n += a.first == device;
    return n;
  }
};

SimSensorConfig sensorNamed(const char *serial, uint32_t seed = 1) {
  SimSensorConfig config;
  config.serial = serial;
  config.seed = seed;
  return config;
}

// QTest::qWait keeps the event loop running between checks, which is what lets the platform's
// events arrive while the test waits.
bool waitFor(const std::function<bool()> &done, int ms = 3000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) QTest::qWait(10);
  // Asks once more, so a condition that became true during the last wait counts as met even though
  // the time is up.
  return done();
}

// Gives nullptr when the service or the characteristic is absent, which includes a device whose
// services have not been discovered yet.
BleCharacteristic *characteristic(BleDevice &device, const QUuid &uuid) {
  for (BleService *service : device.services()) {
    if (service->uuid() != ServiceUUID) continue;
    for (BleCharacteristic *c : service->characteristics()) {
      if (c->uuid() == uuid) return c;
    }
  }
  return nullptr;
}

// A platform whose events are recorded.
class SimulatedPlatformTest : public ::testing::Test {
 protected:
  SimulatedPlatformTest() { platform.setEvents(&events); }

  SimulatedPlatform platform;
  RecordingEvents events;
};

}  // namespace

TEST_F(SimulatedPlatformTest, ScanReportsEveryAdvertisingSensorRepeatedlyThenEnds) {
  platform.addSensor(sensorNamed("111111-001", 1));
  SimSensorConfig unpaired = sensorNamed("222222-002", 2);
  unpaired.paired = false;
  platform.addSensor(unpaired);

  ASSERT_TRUE(platform.discoverDevices(800).ok());
  EXPECT_TRUE(platform.scanning());
  // The 3000 ms limit leaves ample room for the 800 ms scan to end by its own time-out.
  ASSERT_TRUE(waitFor([&] { return !events.ends.isEmpty(); }));
  EXPECT_FALSE(platform.scanning());
  ASSERT_EQ(events.ends.size(), 1);
  ASSERT_EQ(events.ends[0].size(), 2);

  BleDevice *first = platform.device("111111-001");
  BleDevice *second = platform.device("222222-002");
  EXPECT_GE(events.advertsOf(first), 2);
  EXPECT_GE(events.advertsOf(second), 2);
  EXPECT_EQ(first->deviceName(), "Rk730-111111-001");
  EXPECT_TRUE(first->paired());
  EXPECT_FALSE(second->paired());
  QByteArray block;
  ASSERT_TRUE(events.adverts[0].second.tryGetValue(ScanResponse::ManufacturerSpecificData, block));
  EXPECT_EQ(block.size(), 10);

  const int seen = static_cast<int>(events.adverts.size());
  QTest::qWait(300);
  EXPECT_EQ(events.adverts.size(), seen);  // no advertisements after the scan
}

// The scan is given 5000 ms, longer than waitFor's 3000 ms, so the second end recorded here comes
// from the cancel and not from the time-out. The counts are read straight after cancelDiscovery(),
// without running the event loop, so the end must be delivered inside the call.
TEST_F(SimulatedPlatformTest, CancelEndsAtOnceAlsoWithoutAScan) {
  platform.addSensor(sensorNamed("111111-001"));

  platform.cancelDiscovery();  // no scan yet: an end with an empty list
  ASSERT_EQ(events.ends.size(), 1);
  EXPECT_TRUE(events.ends[0].isEmpty());

  ASSERT_TRUE(platform.discoverDevices(5000).ok());
  ASSERT_TRUE(waitFor([&] { return !events.adverts.isEmpty(); }));
  platform.cancelDiscovery();
  ASSERT_EQ(events.ends.size(), 2);
  EXPECT_EQ(events.ends[1].size(), 1);
  platform.cancelDiscovery();  // again: the last scan's devices
  ASSERT_EQ(events.ends.size(), 3);
  EXPECT_EQ(events.ends[2].size(), 1);
  QTest::qWait(200);
  EXPECT_EQ(events.ends.size(), 3);  // the cancelled scan's time-out does not end it again
}

// The restart happens inside discoveryFinished, so the platform must accept a new scan while it is
// still reporting the end of the last one.
TEST_F(SimulatedPlatformTest, NextScanMayStartFromTheEndEvent) {
  platform.addSensor(sensorNamed("111111-001"));
  int restarts = 0;
  events.onEnd = [&] {
    // The first two ends find 0 and 1 here and start a scan; the third finds 2 and stops. With the
    // scan started below, that makes three ends in about 1200 ms.
    if (restarts++ < 2) {
      EXPECT_TRUE(platform.discoverDevices(400).ok());
    }
  };
  ASSERT_TRUE(platform.discoverDevices(400).ok());
  ASSERT_TRUE(waitFor([&] { return events.ends.size() == 3; }));
  for (const auto &list : events.ends) EXPECT_EQ(list.size(), 1);
  EXPECT_FALSE(platform.scanning());
}

TEST_F(SimulatedPlatformTest, AdapterOffRefusesTheScan) {
  platform.setAdapterOn(false);
  EXPECT_EQ(platform.discoverDevices(5000).message, "Bluetooth is switched off.");
  EXPECT_FALSE(platform.scanning());
  platform.setAdapterOn(true);
  // The same call now succeeds, so a refused scan leaves nothing behind that blocks the next.
  EXPECT_TRUE(platform.discoverDevices(5000).ok());
}

TEST_F(SimulatedPlatformTest, ConnectStreamAndDisconnectThroughTheInterface) {
  platform.addSensor(sensorNamed("111111-001"));
  BleDevice &device = *platform.device("111111-001");

  // Services are empty until discoverServices() has run, so the lookups have to follow it.
  EXPECT_TRUE(device.services().isEmpty());
  ASSERT_TRUE(device.discoverServices());
  BleCharacteristic *notify = characteristic(device, NotifyUUID);
  BleCharacteristic *write = characteristic(device, WriteUUID);
  ASSERT_TRUE(notify && write);
  EXPECT_EQ(characteristic(device, NotifyUUID), notify);  // the same object every time

  ASSERT_TRUE(device.connect());
  EXPECT_TRUE(events.links.isEmpty());  // the link comes up through the event loop
  ASSERT_TRUE(waitFor([&] { return !events.links.isEmpty(); }));
  EXPECT_EQ(events.links[0], &device);

  device.setCharacteristicNotification(notify, true);
  // The second argument travels first: the received list at the end of this test has RS ahead of
  // ST1.
  write->setValue(command::frame("ST1,030,04,000", "RS,221012093005"));
  device.writeCharacteristic(write);
  ASSERT_TRUE(waitFor([&] { return events.reader.bodies.size() >= 5; }));
  for (const QByteArray &body : events.reader.bodies) EXPECT_EQ(body.size(), SimSampleSize);
  // Sequence numbers start at 0, so the fifth body carries 4; a lost or repeated packet would
  // shift it.
  EXPECT_EQ(seqOf(events.reader.bodies[4]), 4);

  write->setValue(command::frame("ED"));
  device.writeCharacteristic(write);
  device.setCharacteristicNotification(notify, false);
  device.disconnect();
  // Counted after the disconnect, so anything sent during the following wait would show as a
  // difference.
  const qsizetype count = events.values.size();
  QTest::qWait(300);
  EXPECT_EQ(events.values.size(), count);
  EXPECT_EQ(platform.sensor("111111-001")->receivedCommands(),
            (QList<QByteArray>{"RS,221012093005", "ST1,030,04,000", "ED"}));
}

TEST_F(SimulatedPlatformTest, DisconnectBeforeTheLinkIsUpCancelsIt) {
  platform.addSensor(sensorNamed("111111-001"));
  BleDevice &device = *platform.device("111111-001");
  ASSERT_TRUE(device.connect());
  // No event is processed between the two calls, so the link is still pending when it is dropped.
  device.disconnect();
  QTest::qWait(200);
  EXPECT_TRUE(events.links.isEmpty());
  EXPECT_FALSE(platform.sensor("111111-001")->linked());
}

TEST_F(SimulatedPlatformTest, FailingServiceDiscoveryAndLinkedSensorsAreQuiet) {
  SimSensorConfig broken = sensorNamed("333333-003");
  broken.serviceDiscoveryFails = true;
  platform.addSensor(broken);
  platform.addSensor(sensorNamed("111111-001"));
  EXPECT_FALSE(platform.device("333333-003")->discoverServices());
  EXPECT_TRUE(platform.device("333333-003")->services().isEmpty());

  BleDevice &linked = *platform.device("111111-001");
  linked.connect();
  ASSERT_TRUE(waitFor([&] { return !events.links.isEmpty(); }));
  ASSERT_TRUE(platform.discoverDevices(500).ok());
  ASSERT_TRUE(waitFor([&] { return !events.ends.isEmpty(); }));
  EXPECT_EQ(events.advertsOf(&linked), 0);  // a linked sensor does not advertise
  // The sensor with failing service discovery still advertises and is listed, while the linked one
  // is missing from the end list too.
  EXPECT_EQ(events.ends[0], QList<BleDevice *>{platform.device("333333-003")});
}

TEST_F(SimulatedPlatformTest, SteppedByHandTheScanEndsAtItsTimeOut) {
  platform.setAutoTick(false);
  platform.addSensor(sensorNamed("111111-001"));
  ASSERT_TRUE(platform.discoverDevices(1000).ok());
  platform.step(950);
  EXPECT_TRUE(events.ends.isEmpty());
  EXPECT_GE(events.adverts.size(), 3);
  // At 950 of 1000 ms the scan was still open; this one tick has to cover the remaining 50 ms.
  platform.step(SimulatedPlatform::TickMs);
  ASSERT_EQ(events.ends.size(), 1);
  EXPECT_EQ(events.ends[0].size(), 1);
  QTest::qWait(200);
  EXPECT_EQ(events.ends.size(), 1);  // the timer is off: nothing happens by itself
}

TEST(SimulatedPlatform, SameSeedsAndStepsGiveTheSameNotifications) {
  // Builds a fresh platform per call, so nothing carries over between runs and the seed is their
  // sole difference.
  const auto run = [](uint32_t seed) {
    SimulatedPlatform platform;
    platform.setAutoTick(false);
    RecordingEvents events;
    platform.setEvents(&events);
    platform.addSensor(sensorNamed("111111-001", seed));
    BleDevice &device = *platform.device("111111-001");
    device.discoverServices();
    device.connect();
    // Stepping one tick takes the place of waiting for the link, since no timer runs here.
    platform.step(SimulatedPlatform::TickMs);
    device.setCharacteristicNotification(characteristic(device, NotifyUUID), true);
    BleCharacteristic *write = characteristic(device, WriteUUID);
    write->setValue(command::frame("ST0,030,04,000"));
    device.writeCharacteristic(write);
    platform.step(20000);
    // Raw notifications are compared, so framing and the split into values must match as well as
    // the packet contents.
    return events.values;
  };
  const QList<QByteArray> first = run(5);
  // Guards the comparison below, which two empty lists would also pass.
  EXPECT_GT(first.size(), 150);
  EXPECT_EQ(run(5), first);
  EXPECT_NE(run(6), first);
}

TEST(SimulatedPlatform, DemoSetOffersThreeSensorsAndOneMeasuring) {
  // A fixed time keeps the demo data independent of the day the test runs.
  const DateTime now = encodeDateTime(2026, 3, 1, 14, 0, 0);
  auto platform = makeDemoPlatform(now);
  ASSERT_EQ(platform->sensors().size(), 4);
  int measuring = 0;
  for (SimSensor *sensor : platform->sensors()) {
    EXPECT_TRUE(sensor->config().paired);
    EXPECT_TRUE(sensor->localName().startsWith("Rk730-"));
    measuring += sensor->measuring();
  }
  EXPECT_EQ(measuring, 1);
  EXPECT_TRUE(platform->sensor(DemoMeasuringSerial)->recording());
  EXPECT_EQ(platform->sensor(DemoLogSerial)->logCount(), DemoLogRecords);
  EXPECT_EQ(platform->sensor(DemoIdleSerial1)->logCount(), 0);

  // What the Monitoring tab and the connection dialog learn from a scan.
  platform->setAutoTick(false);
  RecordingEvents events;
  platform->setEvents(&events);
  ASSERT_TRUE(platform->discoverDevices(1000).ok());
  platform->step(1000);
  ASSERT_EQ(events.ends.size(), 1);
  // All four are listed, so a sensor that is measuring without a link goes on advertising.
  EXPECT_EQ(events.ends[0].size(), 4);
  QStringList measuringNames;
  for (const auto &[device, response] : events.adverts) {
    QByteArray block;
    ASSERT_TRUE(response.tryGetValue(ScanResponse::ManufacturerSpecificData, block));
    // The top bit of byte 3 marks a measuring sensor: 0x80 sets the flag, 0x7F does not.
    const bool measuringFlag = static_cast<uint8_t>(block[3]) & 0x80;
    // Sensors advertise repeatedly during the scan, so a name is taken once.
    if (measuringFlag && !measuringNames.contains(device->deviceName()))
      measuringNames << device->deviceName();
    // Low byte first: 0x2C and 0x01 give 0x2C | 0x100 = 300. The casts stop a byte above 0x7F from
    // being sign-extended and filling the upper bits.
    const uint32_t count = static_cast<uint8_t>(block[6]) | static_cast<uint8_t>(block[7]) << 8;
    if (device == platform->device(DemoLogSerial)) {
      EXPECT_EQ(count, uint32_t(DemoLogRecords));
    }
  }
  EXPECT_EQ(measuringNames, QStringList{QStringLiteral("Rk730-") + DemoMeasuringSerial});
}
