#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "ui/measurement_window.h"

// The main window as measurement control and the protocol change it, remembered for the tests.
class RecordingWindow final : public MeasurementWindow {
 public:
  void requestRepaint() override { ++repaints; }
  void hideMessagePanel() override { messagePanel.reset(); }
  void setInfoLabel(int ch, const QString &text) override { infoLabel[ch] = text; }
  void uploadPanelChanged(const UploadPanelState &state) override {
    panel = state;
    ++panelChanges;
  }
  void setFileSaveEnabled(bool enabled) override { fileSaveEnabled = enabled; }
  void setFileOpenEnabled(bool enabled) override { fileOpenEnabled = enabled; }
  void setConnectButtonEnabled(bool enabled) override { connectEnabled = enabled; }
  void setMonitoringTabVisible(bool visible) override { monitoringTab = visible; }
  void showScrollBar(const ScrollBarSetup &setup) override { scrollBar = setup; }
  void setConnectButton(int tag, const QString &caption, const QString &hint) override {
    connectTag = tag;
    connectCaption = caption;
    connectHint = hint;
  }
  void setEventButtonEnabled(bool enabled) override { eventEnabled = enabled; }
  void setChannelButton(const QString &caption, bool enabled) override {
    channelCaption = caption;
    channelEnabled = enabled;
  }
  void hideScrollBar() override { scrollBar.reset(); }
  void showMessagePanel(const QString &text) override { messagePanel = text; }
  void setBatteryPanelsVisible(bool visible) override { batteryPanels = visible; }
  void setUpDataPanels(bool checkMode) override { dataPanelsCheckMode = checkMode; }
  void setCheckModeLayout(bool checkMode) override { checkLayout = checkMode; }
  void showStatusMessage(const QString &text) override { statusMessages << text; }

  int repaints = 0;
  std::optional<QString> messagePanel;
  QString infoLabel[2];
  UploadPanelState panel;
  int panelChanges = 0;
  bool fileSaveEnabled = false;
  bool fileOpenEnabled = true;
  bool connectEnabled = true;
  bool monitoringTab = true;
  std::optional<ScrollBarSetup> scrollBar;
  int connectTag = 0;
  QString connectCaption = QStringLiteral("Start");
  QString connectHint;
  bool eventEnabled = false;
  QString channelCaption;
  bool channelEnabled = false;
  bool batteryPanels = true;
  bool dataPanelsCheckMode = false;
  bool checkLayout = false;
  QStringList statusMessages;
};
