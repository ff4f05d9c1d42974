#pragma once

#include <QString>

class BleDevice;
class BleService;
class BleCharacteristic;

// The link to the sensor of each channel: the platform's objects found when the measurement
// started, the command that goes out when the link comes up, and the supervision counters of the
// one-second timer. The platform owns the objects; these are only references to them.
struct LinkState {
  BleDevice *device[2] = {nullptr, nullptr};
  BleService *gattService[2] = {nullptr, nullptr};
  BleCharacteristic *writeChar[2] = {nullptr, nullptr};
  BleCharacteristic *notifyChar[2] = {nullptr, nullptr};
  bool connected[2] = {false, false};
  // The sensor's firmware takes the automatic power-off field.
  bool autoOffSupported[2] = {false, false};
  QString startCommand[2];
  // Timer ticks since the last accepted packet, capped at NoDataTicksCap.
  int noDataTicks[2] = {0, 0};
  // Ticks packetLost has been up.
  int lostPacketTicks[2] = {0, 0};
};

inline constexpr int NoDataTicksCap = 20;
