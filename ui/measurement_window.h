#pragma once

#include <QString>

#include "ui/measurement_view.h"

// What measurement control changes in the main window, beyond what the device protocol changes.
// TForm1 implements it.
class MeasurementWindow : public MeasurementView {
 public:
  // Start/End button: tag 0 "Start" / 1 "End" with its hint.
  virtual void setConnectButton(int tag, const QString &caption, const QString &hint) = 0;
  virtual void setEventButtonEnabled(bool enabled) = 0;
  // The channel-select button.
  virtual void setChannelButton(const QString &caption, bool enabled) = 0;
  virtual void hideScrollBar() = 0;
  // The message panel over the chart with a button-face background and this text.
  virtual void showMessagePanel(const QString &text) = 0;
  virtual void setBatteryPanelsVisible(bool visible) = 0;
  // The data panels set up for a sensor check or for haemoglobin values.
  virtual void setUpDataPanels(bool checkMode) = 0;
  // Check mode hides the Event button, the "Moving avg.", "Scaling", "Disp. Data" and
  // "Disp. Sensor" groups and both info labels and shows the "CH Select" group; otherwise all of
  // them are shown.
  virtual void setCheckModeLayout(bool checkMode) = 0;
  // The message bar at the bottom of the window.
  virtual void showStatusMessage(const QString &text) = 0;
};
