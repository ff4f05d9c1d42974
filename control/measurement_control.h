#pragma once

#include <QList>
#include <QString>
#include <QTimer>
#include <functional>

#include "control/packet_receiver.h"
#include "control/record_save.h"
#include "control/upload_progress.h"
#include "data/acquisition.h"
#include "data/activity.h"
#include "data/recording.h"
#include "data/view_state.h"
#include "protocol/device_commands.h"
#include "protocol/link_state.h"
#include "ui/connection_actions.h"
#include "ui/connection_choices.h"
#include "ui/measurement_screen_state.h"
#include "ui/operator.h"

class BleDevice;
class RecordJournal;

// True when the sensor with this identifier takes the automatic power-off field (looked up in the
// advertisement table).
using AutoOffSupportFunction = std::function<bool(const QString &id)>;

// Runs a measurement from the Start click to the End click: resolves the chosen sensors, resets
// the store, sets up the window for a real-time measurement, sensor check or upload, sends the
// start command when a link comes up, supervises the links, marks events, stops the sensors,
// saves automatically and guards the window's close. It starts and ends the activity; the Start/End
// button shows "End" while a measurement or check runs.
class MeasurementControl : public ConnectionActions {
 public:
  MeasurementControl(Recording &store, MeasurementActivity &activity, AcquisitionSettings &settings,
                     ViewState &view, LinkState &links, DeviceCommands &commands, PacketReceiver &receiver,
                     UploadProgress &upload, MeasurementScreenState &screen, Operator &op,
                     RecordJournal &journal, RecordSaveFunction save, AutoOffSupportFunction supportsAutoOff);

  // The devices found by the last finished discovery; start searches it.
  QList<BleDevice *> foundDevices;

  // A measurement or sensor check, an upload, or only the sensors resolved (for the storage
  // settings), as the request asks; writes its status. False when a chosen sensor cannot be resolved.
  bool start(StartMode mode, ConnectionChoices &request) override;
  // The platform's link-up event: notifications on, then the prepared start command with the clock.
  void onConnected(BleDevice &device);

  // The Start/End button. In its Start state: true when the scan for the dialog is to begin now
  // (the discovery cycle runs it). In its End state: stops the sensors, saves, and returns false.
  bool toggleMeasurement();
  // The first steps of Start: the discard question, then the window made ready for the scan.
  bool prepareStart();
  // The End click.
  void endMeasurement();

  // The Event button, or a preset key: a mark at the next sample, with the details given.
  void markEvent(const MarkDetails &details = {});
  // Every 1000 ms while a measurement runs: silence and lost-packet supervision.
  void superviseLinks();
  // The one-second supervision timer that calls superviseLinks, for tests and replays that look at
  // it or tick it on their own clock.
  QTimer &supervision() { return supervisionTimer; }
  // Closing the main window; true when it may close. Unsaved data is saved, discarded or keeps the
  // window open, as the operator chooses; a save that fails keeps it open too.
  bool mayClose();

  // The dialog's "Set": storage settings of the dialog to the sensor of ch, and its disconnect.
  void sendSettings(int ch) override;
  void disconnectChannel(int ch) override;

 private:
  bool begin(StartMode mode);
  // The record to the file the operator picks, with the outcome shown; true when it was written.
  bool saveRecord();
  bool resolveSensor(int k);
  void setUpStore(int channels);
  void startRealTime(int channels);
  void startUpload(int channels);

  Recording &store;
  MeasurementActivity &activity;
  AcquisitionSettings &settings;
  ViewState &view;
  LinkState &links;
  // The last request, for the storage settings of "Set".
  ConnectionChoices choices;
  DeviceCommands &commands;
  PacketReceiver &receiver;
  UploadProgress &upload;
  MeasurementScreenState &screen;
  Operator &op;
  RecordJournal &journal;
  RecordSaveFunction save;
  AutoOffSupportFunction supportsAutoOff;
  QTimer supervisionTimer;
  // A sensor linked up since the program started, so it may still be running on its battery.
  bool sensorConnected = false;
};
