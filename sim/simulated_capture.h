#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

#include "data/acquisition.h"
#include "data/date_time.h"
#include "sim/sim_sensor.h"

// A measurement of one or two simulated sensors run without an event loop: the links come up at
// time 0, each sensor gets the clock frame and its start command, and its time is stepped on
// until the end. Faults are given in seconds from the start and turned into packet numbers at
// the chosen rate.
struct CapturePlan {
  enum Mode { RealTime, Check, Upload };
  Mode mode = RealTime;
  // Real time and check: length of the measurement. Upload: length of the log the sensor
  // recorded before it is uploaded.
  double seconds = 60;
  int rateIndex = 0;
  int accRange = 0;
  int gyroRange = 0;
  int thickness = ThickDefault;  // tenths of a mm
  int channels = 1;              // an upload always uses one
  uint32_t seed = 1;
  SignalProtocol protocol = SignalProtocol::RestingArm;  // what the sensors measure
  DateTime start = encodeDateTime(2026, 1, 5, 9, 0, 0);  // the clock frame's time

  int faultChannel = 0;   // 0: faults on every channel; 1 or 2: only there
  int lose = 0;           // single packets lost at places chosen by the seed
  int repeat = 0;         // single packets sent twice at places chosen by the seed
  double restartAt = -1;  // the sensor reboots: two seconds lost, numbering from 0 again
  double silenceFrom = -1;
  double silenceTo = -1;
  double eventEvery = 0;  // the sensor's own event button, every so many seconds
  bool lowBattery = false;
  double errorFrom = -1;
  double errorTo = -1;
  uint16_t errorBits = 0;  // NG1..NG4 of the measurement error
};

struct CaptureLine {
  qint64 ms = 0;
  int channel = 1;  // 1 or 2
  QByteArray bytes;
};

// The configuration of the sensor of a channel (1 or 2) under a plan.
SimSensorConfig captureSensor(const CapturePlan &plan, int channel);

// Runs the plan and hands every notification to `line`, in time order (channel 1 first at equal
// times).
void simulateCapture(const CapturePlan &plan, const std::function<void(const CaptureLine &)> &line);
