#pragma once

#include <memory>

#include "ble/device_table.h"
#include "control/csv_save.h"
#include "control/measurement_control.h"
#include "control/record_save.h"
#include "data/acquisition.h"
#include "data/activity.h"
#include "data/clock.h"
#include "data/recording.h"
#include "data/view_state.h"

class BlePlatform;
class DiscoveryCycle;
class Operator;
class PlatformEvents;
struct MeasurementSession;

// The program put together over a Bluetooth platform, a clock and an operator: the record, the
// measurement, the sensors nearby and the scans for them. The desktop program, `kelvra-cli` and the
// tests each build one; windows and command-line runs only show what it does.
class Program {
 public:
  // `platform` may be null (a replay, a run on files only): then there are no scans and no platform
  // events. Without `save` the automatic save writes the record through the operator's save dialog
  // (saveToFiles); without `supportsAutoOff` the sensors' firmware is looked up in the device table.
  Program(BlePlatform *platform, const Clock &clock, Operator &op, RecordSaveFunction save = {},
          AutoOffSupportFunction supportsAutoOff = {});
  ~Program();
  Program(const Program &) = delete;
  Program &operator=(const Program &) = delete;

  Recording &store() { return recording; }
  MeasurementActivity &activity() { return measurementActivity; }
  AcquisitionSettings &settings() { return acquisition; }
  DeviceTable &devices() { return deviceTable; }
  SaveState &files() { return saveState; }
  // A core value the program owns and lends to the chart, its only writer apart from the resets for
  // a new record (a measurement's start, an open, a recovery) and for an upload's end.
  ViewState &view() { return viewState; }
  MeasurementSession &session() { return *measurement; }
  DiscoveryCycle *discovery() { return scans.get(); }  // null without a platform
  Operator &op() { return operatorSeam; }
  const Clock &clock() const { return clockSource; }

  // The record saved through the operator's save dialog into files().
  SaveOutcome saveToFiles();
  // Start pressed: measurement control starts or ends; a start scans for the sensors to choose from.
  void pressStart();

 private:
  BlePlatform *bluetooth;
  const Clock &clockSource;
  Operator &operatorSeam;
  Recording recording;
  MeasurementActivity measurementActivity;  // started and ended by the measurement session only
  AcquisitionSettings acquisition;
  DeviceTable deviceTable;
  SaveState saveState;
  ViewState viewState;
  std::unique_ptr<MeasurementSession> measurement;
  std::unique_ptr<DiscoveryCycle> scans;
  std::unique_ptr<PlatformEvents> events;
};
