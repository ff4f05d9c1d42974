#include "ui/measurement_screen_state.h"

#include <QCoreApplication>

void MeasurementScreenState::setConnectButtonEnabled(bool enabled) {
  change([&](MeasurementScreen &next) { next.ConnectEnabled = enabled; });
}

void MeasurementScreenState::startRequested() {
  setConnectButtonEnabled(false);
}

// What every start sets up: channel 1 selected, no record yet, no file to open, no monitoring and
// no scroll bar while it runs, and no word on the last record's journal.
void MeasurementScreenState::startOf(MeasurementScreen &next, int channels, bool checkMode) {
  ++next.Starts;
  next.ChannelCaption = QStringLiteral("CH1");
  next.ChannelEnabled = channels == 2;
  next.InfoLabel[0].clear();
  next.InfoLabel[1].clear();
  next.FileOpenEnabled = false;
  next.FileSaveEnabled = false;
  next.MonitoringTabVisible = false;
  next.BatteryPanelsVisible = false;
  next.DataPanelsCheckMode = checkMode;
  next.CheckModeLayout = checkMode;
  next.ScrollBar.reset();
  next.StatusMessage.clear();
}

void MeasurementScreenState::realTimeStarted(int channels, bool checkMode) {
  change([&](MeasurementScreen &next) {
    startOf(next, channels, checkMode);
    next.ConnectTag = 1;
    next.ConnectCaption = QCoreApplication::translate("TForm1", "End");
    next.ConnectHint = QCoreApplication::translate("TForm1", "Disconnect from the device.");
    next.EventEnabled = true;
    next.MessagePanel = QCoreApplication::translate("TForm1", "Connecting...");
  });
}

void MeasurementScreenState::uploadStarted(int channels) {
  change([&](MeasurementScreen &next) {
    startOf(next, channels, false);
    next.ConnectEnabled = false;
    next.EventEnabled = false;
    next.MessagePanel.reset();
  });
}

void MeasurementScreenState::recordingBegan() {
  if (!screen.MessagePanel) return;
  change([&](MeasurementScreen &next) { next.MessagePanel.reset(); });
}

void MeasurementScreenState::channelStarted(int ch, const QString &infoLabel) {
  change([&](MeasurementScreen &next) { next.InfoLabel[ch] = infoLabel; });
}

void MeasurementScreenState::measurementEnding() {
  change([&](MeasurementScreen &next) {
    next.ConnectEnabled = false;
    next.EventEnabled = false;
  });
}

void MeasurementScreenState::measurementEnded(bool unsaved, const std::optional<ScrollBarSetup> &scrollBar) {
  change([&](MeasurementScreen &next) {
    next.FileSaveEnabled = unsaved;
    if (scrollBar) next.ScrollBar = scrollBar;
    next.ConnectTag = 0;
    next.ConnectCaption = QCoreApplication::translate("TForm1", "Start");
    next.ConnectHint = QCoreApplication::translate("TForm1", "Connect to the device.");
    next.MessagePanel.reset();
    next.ConnectEnabled = true;
    next.MonitoringTabVisible = true;
    next.FileOpenEnabled = true;
  });
}

void MeasurementScreenState::uploadPanelChanged(const UploadPanelState &panel) {
  change([&](MeasurementScreen &next) { next.Upload = panel; });
}

void MeasurementScreenState::uploadSaveTried(bool unsaved) {
  change([&](MeasurementScreen &next) { next.FileSaveEnabled = unsaved; });
}

void MeasurementScreenState::uploadClosed(const UploadPanelState &panel,
                                          const std::optional<ScrollBarSetup> &scrollBar) {
  change([&](MeasurementScreen &next) {
    if (scrollBar) next.ScrollBar = scrollBar;
    next.MonitoringTabVisible = true;
    next.ConnectEnabled = true;
    next.FileOpenEnabled = true;
    next.Upload = panel;
  });
}

void MeasurementScreenState::journalFailed(const QString &message) {
  change([&](MeasurementScreen &next) { next.StatusMessage = message; });
}
