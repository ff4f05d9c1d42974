#pragma once

#include "ui/measurement_window.h"

class TForm1;

// What measurement control and the device protocol change in the main window, done on its widgets.
class MainWindowView final : public MeasurementWindow {
 public:
  explicit MainWindowView(TForm1 &form) : form(form) {}

  void requestRepaint() override;
  void hideMessagePanel() override;
  void setInfoLabel(int ch, const QString &text) override;
  void uploadPanelChanged(const UploadPanelState &state) override;
  void setFileSaveEnabled(bool enabled) override;
  void setFileOpenEnabled(bool enabled) override;
  void setConnectButtonEnabled(bool enabled) override;
  void setMonitoringTabVisible(bool visible) override;
  void showScrollBar(const ScrollBarSetup &setup) override;

  void setConnectButton(int tag, const QString &caption, const QString &hint) override;
  void setEventButtonEnabled(bool enabled) override;
  void setChannelButton(const QString &caption, bool enabled) override;
  void hideScrollBar() override;
  void showMessagePanel(const QString &text) override;
  void setBatteryPanelsVisible(bool visible) override;
  void setUpDataPanels(bool checkMode) override;
  void setCheckModeLayout(bool checkMode) override;
  void showStatusMessage(const QString &text) override;

 private:
  TForm1 &form;
};
