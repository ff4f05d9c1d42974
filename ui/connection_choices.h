#pragma once

#include <QString>

#include "data/acquisition.h"

// What the operator chose in the Connection Settings dialog: the request the dialog hands to
// measurement control, which answers in status.
struct ConnectionChoices {
  int status = 0;      // result of the last connection attempt: 16 x resolved + reason
  int count = 0;       // sensors selected, 0..2
  QString serials[2];  // their serial texts (name without DevicePrefix), in channel order
  int thickness[2] = {ThickDefault, ThickDefault};  // fat thickness per channel, tenths of a mm
  int autoOffMinutes = 0;                           // minutes: 0, 10, 30 or 60
  int rateItem = 0;                                 // sampling-interval list position
  int accItem = 0;                                  // accelerometer range list position
  int gyroItem = 0;                                 // gyroscope range list position
  int autoOffItem = 0;                              // auto power-off list position
  bool checkSensors = false;                        // "Check Sensors" box
};
