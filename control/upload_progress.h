#pragma once

#include "control/record_save.h"
#include "data/activity.h"
#include "data/recording.h"
#include "data/view_state.h"
#include "protocol/device_commands.h"
#include "ui/measurement_screen_state.h"
#include "ui/operator.h"
#include "ui/upload_panel_state.h"

// The progress of a storage upload as the upload panel shows it, its end (automatic save, then
// the sensor's log cleared) and the panel's Cancel/OK button. A gap in the records always cancels
// the upload: nothing is saved and the sensor keeps its log.
class UploadProgress {
 public:
  UploadProgress(Recording &store, MeasurementActivity &activity, const ViewState &view,
                 DeviceCommands &commands, MeasurementScreenState &screen, Operator &op,
                 RecordSaveFunction save);

  const UploadPanelState &panel() const { return state; }

  // The panel as an upload starts: waiting for the header.
  void open();
  // Evaluates the upload after the header, after stored records and after Cancel.
  void checkProgress();
  // Cancel while the upload runs (tag 1), OK once it has ended (tag 0).
  void acknowledgeUpload();

 private:
  bool automaticSave();
  void finishButton();
  void publish();

  Recording &store;
  MeasurementActivity &activity;
  const ViewState &view;
  DeviceCommands &commands;
  MeasurementScreenState &screen;
  Operator &op;
  RecordSaveFunction save;
  UploadPanelState state;
};
