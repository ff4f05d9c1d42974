/*
 * Turns each event of a measurement, sensor check or upload into an edit of the one kept screen.
 * The edit works on a copy inside change(), which sends the result only if it differs, so fields
 * changed together reach the window in a single signal. Both kinds of start share startOf(); the
 * later calls touch only the fields they name, and whatever they leave out keeps its value.
 */
#include "ui/measurement_screen_state.h"

#include <QCoreApplication>

void MeasurementScreenState::setStartButtonEnabled(bool enabled) {
  change([&](MeasurementScreen &next) { next.startEnabled = enabled; });
}

void MeasurementScreenState::startRequested() {
  setStartButtonEnabled(false);
}

// What every start sets up: channel 1 selected, no record yet, no file to open, no monitoring and
// no scroll bar while it runs, and no word on the last record's journal.
void MeasurementScreenState::startOf(MeasurementScreen &next, int channels, bool checkMode) {
  // The new count makes the copy differ from the last screen, so changed() goes out even when a
  // start repeats the settings of the one before.
  ++next.starts;
  next.channelCaption = QStringLiteral("CH1");
  next.channelEnabled = channels == 2;
  next.infoLabels[0].clear();
  next.infoLabels[1].clear();
  next.fileOpenEnabled = false;
  next.fileSaveEnabled = false;
  next.monitoringTabVisible = false;
  next.batteryPanelsVisible = false;
  next.dataPanelsCheckMode = checkMode;
  next.checkModeLayout = checkMode;
  next.scrollBar.reset();
  next.statusMessage.clear();
}

// startEnabled is not set here: after startRequested() the button reads "End" but stays disabled
// until setStartButtonEnabled(true).
void MeasurementScreenState::realTimeStarted(int channels, bool checkMode) {
  change([&](MeasurementScreen &next) {
    startOf(next, channels, checkMode);
    next.startButtonEnds = true;
    next.startCaption = QCoreApplication::translate("MeasurementScreenState", "End");
    next.startHint = QCoreApplication::translate("MeasurementScreenState", "Disconnect from the device.");
    next.eventEnabled = true;
    next.messagePanel = QCoreApplication::translate("MeasurementScreenState", "Connecting...");
  });
}

void MeasurementScreenState::uploadStarted(int channels) {
  change([&](MeasurementScreen &next) {
    startOf(next, channels, false);
    // Caption and hint stay as they were; uploadClosed() enables the button again.
    next.startEnabled = false;
    next.eventEnabled = false;
    next.messagePanel.reset();
  });
}

void MeasurementScreenState::recordingBegan() {
  // Further calls find no panel and return without copying the screen.
  if (!screen.messagePanel) return;
  change([&](MeasurementScreen &next) { next.messagePanel.reset(); });
}

void MeasurementScreenState::channelStarted(int ch, const QString &infoLabel) {
  // ch must be 0 or 1, the two elements of infoLabels.
  change([&](MeasurementScreen &next) { next.infoLabels[ch] = infoLabel; });
}

void MeasurementScreenState::measurementEnding() {
  change([&](MeasurementScreen &next) {
    next.startEnabled = false;
    next.eventEnabled = false;
  });
}

// eventEnabled is left alone, so measurementEnding() has to come first to switch it off.
void MeasurementScreenState::measurementEnded(bool unsaved, const std::optional<ScrollBarSetup> &scrollBar) {
  change([&](MeasurementScreen &next) {
    next.fileSaveEnabled = unsaved;
    // Without a setup the value stays empty, as startOf() left it.
    if (scrollBar) next.scrollBar = scrollBar;
    next.startButtonEnds = false;
    next.startCaption = QCoreApplication::translate("MeasurementScreenState", "Start");
    next.startHint = QCoreApplication::translate("MeasurementScreenState", "Connect to the device.");
    next.messagePanel.reset();
    next.startEnabled = true;
    next.monitoringTabVisible = true;
    next.fileOpenEnabled = true;
  });
}

void MeasurementScreenState::uploadPanelChanged(const UploadPanelState &panel) {
  change([&](MeasurementScreen &next) { next.upload = panel; });
}

void MeasurementScreenState::uploadSaveTried(bool unsaved) {
  change([&](MeasurementScreen &next) { next.fileSaveEnabled = unsaved; });
}

// fileSaveEnabled is not touched, so the result given to uploadSaveTried() stands.
void MeasurementScreenState::uploadClosed(const UploadPanelState &panel,
                                          const std::optional<ScrollBarSetup> &scrollBar) {
  change([&](MeasurementScreen &next) {
    if (scrollBar) next.scrollBar = scrollBar;
    next.monitoringTabVisible = true;
    next.startEnabled = true;
    next.fileOpenEnabled = true;
    next.upload = panel;
  });
}

void MeasurementScreenState::journalFailed(const QString &message) {
  change([&](MeasurementScreen &next) { next.statusMessage = message; });
}
