#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "ble/qt/qt_ble_platform.h"
#include "recording_events.h"
#include "stand_in_bluez.h"

// The real back end end to end: Qt Bluetooth's BlueZ back end over a private D-Bus bus, against
// our stand-in for the system Bluetooth service with its simulated sensors (bluez_stand_in.py).

namespace end_to_end {

inline constexpr int ScanMs = 1500;
inline constexpr int LongScanMs = 60000;  // for steps inside a scan; such a scan ends by cancel
inline constexpr int WaitMs = 15000;      // generous: CI machines are slow and shared
inline const QString PairedAddress = QStringLiteral("C0:FF:EE:00:00:01");
inline const QString PairedName = QStringLiteral("Rk730-123456-789");
inline const QString UnpairedName = QStringLiteral("Rk730-000111-222");
inline const QString RememberedAddress = QStringLiteral("C0:FF:EE:00:00:03");
inline const QString RememberedName = QStringLiteral("Rk730-555555-555");

// A command as the program frames it: STX, text, ETX.
QByteArray frame(const QByteArray &text);

}  // namespace end_to_end

// A fresh platform on the stand-in, reset to its first state, for every test.
class QtBlePlatformEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  StandInBluez &standIn();
  // Scans until the end event and returns the paired sensor's device.
  BleDevice *scanForSensor();
  BleCharacteristic *characteristic(BleDevice &device, const QUuid &uuid);
  void write(BleDevice &device, BleCharacteristic &target, const QByteArray &bytes);
  // Waits for a line of the stand-in, counting from mark.
  bool standInSays(const QString &prefix, int mark = 0);

  RecordingEvents events;
  std::unique_ptr<QtBlePlatform> platform;
};
