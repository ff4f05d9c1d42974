#pragma once

#include <QString>

#include "ui/scroll_bar_setup.h"
#include "ui/upload_panel_state.h"

// What sample acceptance and the upload flow change in the main window while samples arrive. The
// window implements it; the core holds no widget.
class MeasurementView {
 public:
  virtual ~MeasurementView() = default;
  // Redraw the chart; the live panels are refreshed with it.
  virtual void requestRepaint() = 0;
  // Recording started: "Connecting..." goes away.
  virtual void hideMessagePanel() = 0;
  // Info1Label (ch 0) or Info2Label (ch 1).
  virtual void setInfoLabel(int ch, const QString &text) = 0;
  virtual void uploadPanelChanged(const UploadPanelState &state) = 0;
  // File > Save(&S) and File > Open.
  virtual void setFileSaveEnabled(bool enabled) = 0;
  virtual void setFileOpenEnabled(bool enabled) = 0;
  // The Start/End button ConnectButton.
  virtual void setConnectButtonEnabled(bool enabled) = 0;
  virtual void setMonitoringTabVisible(bool visible) = 0;
  // Shows the chart's scroll bar with these values.
  virtual void showScrollBar(const ScrollBarSetup &setup) = 0;
};
