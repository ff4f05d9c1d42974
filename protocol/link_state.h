#pragma once

#include <QString>

class BleDevice;
class BleService;
class BleCharacteristic;

// The link to the sensor of each channel: the platform's objects found when the measurement
// started, the command that goes out when the link comes up, and the supervision counters of the
// one-second timer. The platform owns the objects; these are only references to them.
struct LinkState {
  BleDevice *Device[2] = {nullptr, nullptr};
  BleService *GattService[2] = {nullptr, nullptr};
  BleCharacteristic *WriteChar[2] = {nullptr, nullptr};
  BleCharacteristic *NotifyChar[2] = {nullptr, nullptr};
  bool Connected[2] = {false, false};
  // The sensor's firmware takes the automatic power-off field.
  bool AutoOffSupported[2] = {false, false};
  QString StartCommand[2];
  // Timer ticks since the last accepted packet, capped at NoDataTicksCap.
  int NoDataTicks[2] = {0, 0};
  // Ticks PacketLost has been up.
  int LostPacketTicks[2] = {0, 0};
};

inline constexpr int NoDataTicksCap = 20;
