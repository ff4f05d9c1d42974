#pragma once

#include <QString>

#include "data/acquisition.h"

// The operator's choices in the Connection Settings dialog, read by measurement control. The
// dialog inherits this and keeps the list positions and the check box in step with its controls.
struct ConnectionChoices {
  // Result of the last Start: 16 × (sensors resolved) + the reason code of the last attempt.
  int Status = 0;
  // Sensors selected, 0..2, in channel order.
  int Count = 0;
  // Identifiers of the selected sensors (local name without DevicePrefix); entries at Count and
  // above are empty.
  QString SelItemText[2];
  // Fat thickness per channel, tenths of a millimetre.
  int Thick[2] = {ThickDefault, ThickDefault};
  // Automatic power-off, minutes: 0, 10, 30 or 60.
  int AutoOffTime = 0;

  // List positions: sampling rate (ComboBox1), accelerometer range (ComboBox2), gyroscope range
  // (ComboBox3), power-off time (ComboBox4); the first three index the acquisition tables.
  int RateItem = 0;
  int AccRangeItem = 0;
  int GyroRangeItem = 0;
  int AutoOffItem = 0;
  // "Check Sensors" (CheckBox1): start a sensor check instead of a measurement.
  bool CheckSensors = false;
};

// Minutes of the power-off list position: 1 → 10, 2 → 30, 3 → 60, anything else → 0.
constexpr int autoOffMinutesOfItem(int item) {
  return item >= 1 && item < AutoOffCount ? AutoOffMinutes[item] : 0;
}
