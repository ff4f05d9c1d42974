#pragma once

#include <QUuid>
#include <optional>

// Rate, range and power-off tables of the sensor, and the identifiers by which the program finds
// and talks to it. Indices travel in commands and log headers; these tables turn them into values.

inline constexpr int RateCount = 6;
inline constexpr int RateInterval[RateCount] = {50, 100, 200, 500, 1000, 5000};  // ms per sample
inline constexpr double RateFrequency[RateCount] = {20, 10, 5, 2, 1, 0.2};       // samples per second
inline constexpr int RedrawStep[RateCount] = {20, 10, 5, 2, 1, 1};  // samples between paced repaints

inline constexpr int AccRangeCount = 4;
inline constexpr int AccRangeTable[AccRangeCount] = {2, 4, 8, 16};  // full scale, G
inline constexpr int GyroRangeCount = 5;
inline constexpr int GyroRangeTable[GyroRangeCount] = {125, 250, 500, 1000, 2000};  // full scale, deg/s

inline constexpr int AutoOffCount = 4;
inline constexpr int AutoOffMinutes[AutoOffCount] = {0, 10, 30,
                                                     60};  // "Disable", "10 min", "30 min", "1 hour"

// Dialog thickness limits, tenths of a millimetre.
inline constexpr int ThickMin = 10;
inline constexpr int ThickMax = 110;
inline constexpr int ThickDefault = 30;

inline constexpr char DevicePrefix[] = "Rk730-";
inline constexpr int DevicePrefixLength = sizeof(DevicePrefix) - 1;

// The Nordic UART Service: service, notify (TX) and write (RX) characteristics.
inline constexpr QUuid ServiceUUID{0x6e400001, 0xb5a3, 0xf393, 0xe0, 0xa9, 0xe5,
                                   0x0e,       0x24,   0xdc,   0xca, 0x9e};
inline constexpr QUuid NotifyUUID{0x6e400003, 0xb5a3, 0xf393, 0xe0, 0xa9, 0xe5, 0x0e, 0x24, 0xdc, 0xca, 0x9e};
inline constexpr QUuid WriteUUID{0x6e400002, 0xb5a3, 0xf393, 0xe0, 0xa9, 0xe5, 0x0e, 0x24, 0xdc, 0xca, 0x9e};

// G per count of a signed 16-bit accelerometer reading.
constexpr double accScale(int accRange) {
  return static_cast<double>(1 << accRange) * 2.0 / 32768.0;
}
// deg/s per count of a signed 16-bit gyroscope reading.
constexpr double gyroScale(int gyroRange) {
  return static_cast<double>(1 << gyroRange) * 125.0 / 32768.0;
}

// Settings of the data in the store: one set for both channels, except the thickness.
struct AcquisitionSettings {
  int rateIndex = 0;
  int accRange = 0;
  int gyroRange = 0;
  double fatThick[2] = {0, 0};  // mm
  // What only a file can say. The records have battery and motion values: false for a file of the
  // older layout without those columns (no RANGE in its first line), whose values there are zeros.
  bool sensorColumns = true;
  // The file's sampling interval in ms when it is none of the sensor's (rateIndex 0 stands in for it
  // and the rows' times are unknown); none when the interval is known.
  std::optional<int> unknownIntervalMs;

  // The settings a sensor works with, as a measurement or a log header gives them.
  void setFromSensor(int rate, int acc, int gyro) {
    rateIndex = rate;
    accRange = acc;
    gyroRange = gyro;
    sensorColumns = true;
    unknownIntervalMs.reset();
  }

  int interval() const { return RateInterval[rateIndex]; }
  double accFactor() const { return accScale(accRange); }
  double gyroFactor() const { return gyroScale(gyroRange); }
};
