#pragma once

#include <QString>

#include "data/acquisition.h"

// What the operator chose in the Connection Settings dialog: the request the dialog hands to
// measurement control, which answers in Status.
struct ConnectionChoices {
  int Status = 0;          // result of the last connection attempt: 16 x resolved + reason
  int Count = 0;           // sensors selected, 0..2
  QString SelItemText[2];  // their serial texts (name without DevicePrefix), in channel order
  int Thick[2] = {ThickDefault, ThickDefault};  // fat thickness per channel, tenths of a mm
  int AutoOffTime = 0;                          // minutes: 0, 10, 30 or 60
  int RateItem = 0;                             // sampling-interval list position
  int AccItem = 0;                              // accelerometer range list position
  int GyroItem = 0;                             // gyroscope range list position
  int AutoOffItem = 0;                          // auto power-off list position
  bool CheckSensors = false;                    // "Check Sensors" box
};
