#include <gtest/gtest.h>

#include <QTest>
#include <QtEndian>
#include <algorithm>

#include "data/acquisition.h"
#include "end_to_end_fixture.h"

using namespace end_to_end;

namespace {

// The packet bodies in a notified byte stream: "{" starts, "}" ends, "|" escapes the next byte.
QList<QByteArray> packetsIn(const QByteArray &stream) {
  // Decodes the whole stream afresh on each call, so it can be polled while bytes still arrive: a
  // packet without its "}" is left out until a later call finds it complete.
  QList<QByteArray> packets;
  QByteArray body;
  bool inPacket = false;
  bool escape = false;
  for (const char c : stream) {
    if (c == '{') {
      // A "{" inside an unfinished packet drops what was collected and starts over, so one lost
      // end byte costs one packet and not the rest of the stream.
      body.clear();
      inPacket = true;
      escape = false;
    } else if (c == '}') {
      if (inPacket) packets.append(body);
      inPacket = false;
    } else if (c == '|') {
      escape = inPacket;
    } else if (inPacket) {
      // An escaped byte travels with bit 0x20 flipped. The battery value 0x037D contains "}"
      // (0x7D), so it is sent as 03 7C 5D, and 5D ^ 20 gives 7D back.
      body.append(escape ? static_cast<char>(c ^ 0x20) : c);
      escape = false;
    }
  }
  return packets;
}

// Reads without a bounds check: the body must hold offset + 2 bytes, which the callers make sure
// of by asserting its size first.
quint16 u16(const QByteArray &body, int offset) {
  return qFromBigEndian<quint16>(body.constData() + offset);
}
quint32 u32(const QByteArray &body, int offset) {
  return qFromBigEndian<quint32>(body.constData() + offset);
}

TEST_F(QtBlePlatformEndToEnd, ScanReportsSensorsWithNamePairingAndManufacturerBytes) {
  const int mark = standIn().lines().size();
  const Outcome started = platform->discoverDevices(LongScanMs);
  ASSERT_TRUE(started.ok()) << started.message.toStdString();
  EXPECT_TRUE(events.advertisements.isEmpty()) << "events must wait for the event loop";
  EXPECT_EQ(events.scanEnds, 0);

  // Two advertisements are the first reports of the paired and the unpaired sensor; the long scan
  // keeps running while more are provoked below.
  ASSERT_TRUE(QTest::qWaitFor([&] { return events.advertisements.size() >= 2; }, WaitMs));
  const int before = events.advertisements.size();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(standIn().steer(QStringLiteral("advertise ") + PairedAddress));
  ASSERT_TRUE(QTest::qWaitFor([&] { return events.advertisements.size() == before + 3; }, WaitMs));
  platform->cancelDiscovery();
  // The end event comes from within cancelDiscovery, so it is checked without waiting.
  EXPECT_EQ(events.scanEnds, 1);
  EXPECT_TRUE(standInSays(QStringLiteral("discovery off"), mark));

  QList<RecordingEvents::Advertisement> paired, unpaired;
  for (const auto &seen : events.advertisements) {
    if (seen.name == PairedName) paired.append(seen);
    if (seen.name == UnpairedName) unpaired.append(seen);
  }
  // One first report and the three provoked ones.
  ASSERT_EQ(paired.size(), 4) << "a changed advertisement is another discovered event";
  EXPECT_EQ(events.advertisements.size(), before + 3);
  EXPECT_LE(standIn()
                .lines()
                .mid(mark)
                .filter(QStringLiteral("get Paired /org/bluez/hci0/dev_C0_FF_EE_00_00_01"))
                .size(),
            1)
      << "the pairing state is asked once per device and scan";
  EXPECT_TRUE(paired.front().paired);
  ASSERT_TRUE(paired.front().hasManufacturerData);
  // Company 0x0059, status word 0x02CC (battery 716), StO2 97, TOHb 123, record count 50.
  EXPECT_EQ(paired.front().manufacturerData.toHex(), "5900cc02617b32000000");
  // Each provoked advertisement raised the record count by one, from 0x32 (50) to 0x35 (53); the
  // other bytes stay the same.
  EXPECT_EQ(paired.back().manufacturerData.toHex(), "5900cc02617b35000000");
  EXPECT_EQ(paired.front().device, paired.back().device) << "one device object per address";

  ASSERT_FALSE(unpaired.isEmpty());
  EXPECT_FALSE(unpaired.front().paired);

  EXPECT_EQ(events.lastScanDevices.size(), 2);
  EXPECT_TRUE(events.lastScanDevices.contains(paired.front().device));
  EXPECT_TRUE(events.lastScanDevices.contains(unpaired.front().device));

  // The program's device table decodes what arrived: only the paired sensor, latest values.
  ASSERT_EQ(events.table.occupiedCount(), 1);
  const SensorEntry &entry = events.table[0];
  EXPECT_EQ(entry.id, PairedName);
  // The key is the serial 123456-789 read as one number without its hyphen.
  EXPECT_EQ(entry.key, 123456789);
  EXPECT_TRUE(entry.seen);
  EXPECT_FALSE(entry.measuring);
  EXPECT_FLOAT_EQ(entry.vbat, 716 / 1024.0f * 3.6f);
  EXPECT_EQ(entry.sto2, 97);
  EXPECT_EQ(entry.tohb, 123);
  EXPECT_EQ(entry.count, 53);
}

TEST_F(QtBlePlatformEndToEnd, RememberedSensorThatIsOffIsNotReportedUntilHeard) {
  // Counts anew on each call, because the list grows while the test waits.
  const auto remembered = [&] {
    return std::count_if(events.advertisements.cbegin(), events.advertisements.cend(),
                         [](const auto &seen) { return seen.name == RememberedName; });
  };
  ASSERT_TRUE(platform->discoverDevices(LongScanMs).ok());
  ASSERT_TRUE(QTest::qWaitFor([&] { return events.advertisements.size() >= 2; }, WaitMs));
  // That nothing is reported can only be shown by waiting on after the other two sensors have been
  // heard.
  QTest::qWait(200);
  EXPECT_EQ(remembered(), 0);

  ASSERT_TRUE(standIn().steer(QStringLiteral("hear ") + RememberedAddress));
  ASSERT_TRUE(QTest::qWaitFor([&] { return remembered() == 1; }, WaitMs));
  platform->cancelDiscovery();
  EXPECT_EQ(events.lastScanDevices.size(), 3);
  // The unpaired sensor is among the three devices but takes no row in the table.
  EXPECT_EQ(events.table.occupiedCount(), 2);
  EXPECT_TRUE(events.table.supportsAutoOff(QStringLiteral("555555-555")));
}

// Callers may rely on one end event for each cancel, whether a scan is running, has only been
// asked for, or was never started.
TEST_F(QtBlePlatformEndToEnd, CancelEndsTheScanOnceAndAlsoWhenNoneRuns) {
  platform->cancelDiscovery();
  EXPECT_EQ(events.scanEnds, 1);

  ASSERT_TRUE(platform->discoverDevices(ScanMs).ok());
  platform->cancelDiscovery();  // before the scan has even started
  EXPECT_EQ(events.scanEnds, 2);

  ASSERT_TRUE(platform->discoverDevices(ScanMs).ok());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !events.advertisements.isEmpty(); }, WaitMs));
  platform->cancelDiscovery();
  EXPECT_EQ(events.scanEnds, 3);
  EXPECT_FALSE(events.lastScanDevices.isEmpty());
  // Waits past the time at which the cancelled scans would have run out by themselves.
  QTest::qWait(ScanMs + 500);
  EXPECT_EQ(events.scanEnds, 3) << "the cancelled scan's time-out must not end it again";
}

// A refused scan reports its reason in the returned outcome and raises no end event: after two
// refusals and one completed scan the count is 1.
TEST_F(QtBlePlatformEndToEnd, NoScanWithoutAPoweredAdapterAndTheOperatorIsTold) {
  ASSERT_TRUE(standIn().steer(QStringLiteral("powered 0")));
  EXPECT_EQ(platform->discoverDevices(ScanMs).message, QStringLiteral("Bluetooth is switched off."));

  ASSERT_TRUE(standIn().steer(QStringLiteral("adapter 0")));
  EXPECT_EQ(platform->discoverDevices(ScanMs).message, QStringLiteral("No Bluetooth adapter was found."));

  ASSERT_TRUE(standIn().steer(QStringLiteral("reset")));
  EXPECT_TRUE(platform->discoverDevices(ScanMs).ok());
  EXPECT_TRUE(QTest::qWaitFor([&] { return events.scanEnds == 1; }, WaitMs));
  EXPECT_EQ(events.scanEnds, 0 + 1);
}

// Plays the device protocol by hand, without the program's session code. The order matters:
// services first, since the characteristics come from them, then the link, then notifications,
// then commands.
TEST_F(QtBlePlatformEndToEnd, MeasurementStreamsSamplesThenUploadArrivesAfterReconnect) {
  BleDevice *device = scanForSensor();
  ASSERT_NE(device, nullptr);

  ASSERT_TRUE(device->discoverServices());
  BleCharacteristic *notify = characteristic(*device, NotifyUUID);
  BleCharacteristic *writeChar = characteristic(*device, WriteUUID);
  ASSERT_NE(notify, nullptr);
  ASSERT_NE(writeChar, nullptr);

  // Measurement: link up, notifications on, start behind a clock frame, samples, end.
  int mark = standIn().lines().size();
  ASSERT_TRUE(device->connect());
  ASSERT_TRUE(QTest::qWaitFor([&] { return events.connectedDevices.size() == 1; }, WaitMs));
  EXPECT_EQ(events.connectedDevices.front(), device);
  device->setCharacteristicNotification(notify, true);
  // Notifications must be on before the start command goes out, because the sequence check below
  // expects the very first sample, number 0.
  ASSERT_TRUE(standInSays(QStringLiteral("notify ") + PairedAddress + " on", mark));
  // Two frames go out in one write of 33 bytes, 17 and 16, and must arrive as two separate
  // commands.
  write(*device, *writeChar, frame("RS,221012093005") + frame("ST0,030,04,000"));
  EXPECT_TRUE(standInSays(QStringLiteral("write ") + PairedAddress + " request", mark));
  EXPECT_TRUE(standInSays(QStringLiteral("command ") + PairedAddress + " RS,221012093005", mark));
  EXPECT_TRUE(standInSays(QStringLiteral("command ") + PairedAddress + " ST0,030,04,000", mark));

  ASSERT_TRUE(QTest::qWaitFor([&] { return packetsIn(events.received).size() >= 20; }, WaitMs));
  mark = standIn().lines().size();
  write(*device, *writeChar, frame("ED"));
  ASSERT_TRUE(standInSays(QStringLiteral("command ") + PairedAddress + " ED", mark));
  device->setCharacteristicNotification(notify, false);
  ASSERT_TRUE(standInSays(QStringLiteral("notify ") + PairedAddress + " off", mark));
  const int afterEnd = events.notifications;
  QTest::qWait(300);
  EXPECT_EQ(events.notifications, afterEnd) << "the sensor stops sending after ED";

  // 20-byte notifications split every packet; the bodies come out whole, stuffing undone.
  const QList<QByteArray> samples = packetsIn(events.received);
  // A packet takes at least 32 bytes: 29 of body, two braces and one escape. At 20 bytes each,
  // there must be more notifications than packets.
  EXPECT_GT(events.notifications, samples.size());
  for (int i = 0; i < samples.size(); ++i) {
    ASSERT_EQ(samples[i].size(), 29) << "sample " << i;
    // The sequence is one byte, so comparing it with the plain index holds for up to 256 samples.
    EXPECT_EQ(static_cast<quint8>(samples[i][0]), i) << "sequence";
    EXPECT_EQ(u16(samples[i], 1), 0x037D) << "battery, sent escaped";
  }

  mark = standIn().lines().size();
  device->disconnect();
  ASSERT_TRUE(standInSays(QStringLiteral("disconnect ") + PairedAddress, mark));

  // Upload over a new link: the same objects, found again.
  events.received.clear();
  ASSERT_TRUE(device->discoverServices());
  // Pointers taken before the disconnect stay usable: discovering again hands out the same
  // characteristic objects.
  EXPECT_EQ(characteristic(*device, NotifyUUID), notify);
  EXPECT_EQ(characteristic(*device, WriteUUID), writeChar);
  ASSERT_TRUE(device->connect());
  // The recorder keeps the first link's event, so the second link makes it two.
  ASSERT_TRUE(QTest::qWaitFor([&] { return events.connectedDevices.size() == 2; }, WaitMs));
  device->setCharacteristicNotification(notify, true);
  ASSERT_TRUE(standInSays(QStringLiteral("notify ") + PairedAddress + " on", mark));
  write(*device, *writeChar, frame("RS,221012093005") + frame("GS4"));
  // One header packet and 50 records; the exact count is asserted afterwards, so an extra packet
  // fails as well.
  ASSERT_TRUE(QTest::qWaitFor([&] { return packetsIn(events.received).size() >= 51; }, WaitMs));

  const QList<QByteArray> upload = packetsIn(events.received);
  ASSERT_EQ(upload.size(), 51);
  const QByteArray &header = upload.front();
  ASSERT_EQ(header.size(), 29);
  EXPECT_EQ(header[0], 0) << "kind";
  EXPECT_EQ(u16(header, 1), 0x1234) << "magic";
  EXPECT_EQ(u32(header, 13), 50u) << "record count";
  // The digits of the date stand as hex digits, which is why the expected value is written in hex.
  EXPECT_EQ(u32(header, 21), 0x00221012u) << "start date";
  for (int i = 1; i < upload.size(); ++i) {
    ASSERT_EQ(upload[i].size(), 29);
    // The header takes index 0, so record 0 sits at index 1.
    EXPECT_EQ(static_cast<quint8>(upload[i][0]), i - 1);
  }

  mark = standIn().lines().size();
  write(*device, *writeChar, frame("@CLR"));
  EXPECT_TRUE(standInSays(QStringLiteral("command ") + PairedAddress + " @CLR", mark));
  device->disconnect();
  EXPECT_TRUE(standInSays(QStringLiteral("disconnect ") + PairedAddress, mark));
}

// Connecting without an earlier discoverServices must find the services too, so that the
// characteristics are there once the connected event arrives.
TEST_F(QtBlePlatformEndToEnd, ConnectAloneBringsTheWholeLinkUp) {
  const int mark = standIn().lines().size();
  BleDevice *device = scanForSensor();
  ASSERT_NE(device, nullptr);
  ASSERT_TRUE(device->connect());
  EXPECT_TRUE(events.connectedDevices.isEmpty()) << "connected comes from the event loop";
  ASSERT_TRUE(QTest::qWaitFor([&] { return events.connectedDevices.size() == 1; }, WaitMs));
  ASSERT_NE(characteristic(*device, NotifyUUID), nullptr);
  ASSERT_NE(characteristic(*device, WriteUUID), nullptr);
  EXPECT_TRUE(device->discoverServices()) << "the link is already up";
  QTest::qWait(100);
  // Discovering on a link that is already up must not raise a second connected event.
  EXPECT_EQ(events.connectedDevices.size(), 1);
  device->disconnect();
  EXPECT_TRUE(standInSays(QStringLiteral("disconnect ") + PairedAddress, mark));
}

TEST_F(QtBlePlatformEndToEnd, LinkAskedForWhileTheLastOneIsClosingComesUp) {
  BleDevice *device = scanForSensor();
  ASSERT_NE(device, nullptr);
  ASSERT_TRUE(device->discoverServices());
  device->disconnect();
  ASSERT_TRUE(device->discoverServices());
  ASSERT_TRUE(device->connect());
  ASSERT_TRUE(QTest::qWaitFor([&] { return events.connectedDevices.size() == 1; }, WaitMs));
  device->disconnect();
  ASSERT_TRUE(device->connect());
  ASSERT_TRUE(QTest::qWaitFor([&] { return events.connectedDevices.size() == 2; }, WaitMs));
}

TEST_F(QtBlePlatformEndToEnd, ServiceDiscoveryGivesUpCleanlyWhenTheLinkNeverComesUp) {
  // Replaces the platform from SetUp by one with a limit of 1000 instead of the default, so that
  // the failure comes quickly. Each new platform needs setEvents again.
  platform = std::make_unique<QtBlePlatform>(1000);
  platform->setEvents(&events);
  BleDevice *device = scanForSensor();
  ASSERT_NE(device, nullptr);
  ASSERT_TRUE(standIn().steer(QStringLiteral("mute ") + PairedAddress));

  EXPECT_FALSE(device->discoverServices());
  EXPECT_TRUE(device->services().isEmpty());
  // The abandoned attempt is closed, and a later one works once the sensor answers again.
  ASSERT_TRUE(standIn().steer(QStringLiteral("reset")));
  platform = std::make_unique<QtBlePlatform>(WaitMs);
  platform->setEvents(&events);
  // Assigned in place, so the pointer just given to the platform stays valid. Without the reset
  // scanForSensor would see the old scan's end and return a device recorded from the previous
  // platform.
  events = RecordingEvents();
  device = scanForSensor();
  ASSERT_NE(device, nullptr);
  EXPECT_TRUE(device->discoverServices());
  EXPECT_TRUE(events.connectedDevices.isEmpty()) << "connected follows only a connect request";
}

}  // namespace
