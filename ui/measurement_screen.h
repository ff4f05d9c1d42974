#pragma once

#include <QString>
#include <optional>

#include "ui/scroll_bar_setup.h"
#include "ui/upload_panel_state.h"

// What the measurement tab of the main window shows of a measurement, a sensor check or an
// upload, as one value. The defaults are the window's start state.
struct MeasurementScreen {
  // Counts the measurements, checks and uploads started. Between them the window also changes
  // some of these widgets itself (an opened file, the chart's channel button and message bars), so
  // it sets every part up afresh at a start and otherwise only the parts that changed.
  int starts = 0;

  // The Start/End button: "Start", or "End" while a measurement or check runs, with its hint;
  // empty texts keep the window's own.
  bool startButtonEnds = false;
  QString startCaption;
  QString startHint;
  bool startEnabled = true;
  bool eventEnabled = false;
  // The channel-select button.
  QString channelCaption;
  bool channelEnabled = false;
  // The message panel over the chart with a button-face background and this text, or hidden.
  std::optional<QString> messagePanel;
  bool batteryPanelsVisible = true;
  // The data panels set up for a sensor check or for haemoglobin values.
  bool dataPanelsCheckMode = false;
  // Check mode hides the Event button, the "Moving avg.", "Scaling", "Disp. Data" and
  // "Disp. Sensor" groups and both info labels and shows the "CH Select" group; otherwise all of
  // them are shown.
  bool checkModeLayout = false;
  // File > Save(&S) and File > Open.
  bool fileSaveEnabled = false;
  bool fileOpenEnabled = true;
  bool monitoringTabVisible = true;
  // The info labels of channel 0 and 1.
  QString infoLabels[2];
  UploadPanelState upload;
  // The chart's scroll bar shown with these values; nothing leaves it as it is.
  std::optional<ScrollBarSetup> scrollBar;
  // The message bar at the bottom of the window.
  QString statusMessage;

  bool operator==(const MeasurementScreen &) const = default;
};
