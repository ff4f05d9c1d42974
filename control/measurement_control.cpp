/*
 * Takes a recording from the choice of sensors to the saved file. start resolves the sensors and
 * prepares store, screen, journal and activity; onConnected then starts each sensor as its link
 * comes up, a timer watches the links of a measurement or check, and endMeasurement stops the
 * sensors, closes the journal and saves. The request given to start is kept and read again by
 * later steps. store.channelCount tells how many sensors take part and bounds the loops over the
 * links.
 */
#include "control/measurement_control.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

#include "ble/ble_platform.h"
#include "control/record_journal.h"
#include "control/unsaved_data.h"
#include "ui/scroll_bar_setup.h"

MeasurementControl::MeasurementControl(Recording &store, MeasurementActivity &activity,
                                       AcquisitionSettings &settings, ViewState &view, LinkState &links,
                                       DeviceCommands &commands, PacketReceiver &receiver,
                                       UploadProgress &upload, MeasurementScreenState &screen, Operator &op,
                                       RecordJournal &journal, RecordSaveFunction save,
                                       AutoOffSupportFunction supportsAutoOff)
    : store(store),
      activity(activity),
      settings(settings),
      view(view),
      links(links),
      commands(commands),
      receiver(receiver),
      upload(upload),
      screen(screen),
      op(op),
      journal(journal),
      save(std::move(save)),
      supportsAutoOff(std::move(supportsAutoOff)) {
  supervisionTimer.setInterval(1000);
  QObject::connect(&supervisionTimer, &QTimer::timeout, &supervisionTimer, [this] { superviseLinks(); });
}

// Finds sensor k in foundDevices and its service and characteristics. The low part of the status keeps
// the outcome of the last service discovery: 1 failed, 3 succeeded.
bool MeasurementControl::resolveSensor(int k) {
  // Written before the search, so the store names the wanted sensor even when it is not found.
  store.targetId[k] = choices.serials[k];
  const QString wanted = QString::fromLatin1(DevicePrefix) + store.targetId[k];
  const auto found = std::find_if(foundDevices.cbegin(), foundDevices.cend(), [&](BleDevice *device) {
    return device && device->deviceName() == wanted;
  });
  if (found == foundDevices.cend()) return false;
  BleDevice *device = *found;
  links.autoOffSupported[k] = supportsAutoOff && supportsAutoOff(store.targetId[k]);
  links.device[k] = device;
  // Cleared before the discovery, so that pointers from an earlier connection cannot pass the
  // final test when this sensor lacks one of them.
  links.gattService[k] = nullptr;
  links.notifyChar[k] = nullptr;
  links.writeChar[k] = nullptr;
  if (!device->discoverServices()) {
    choices.status = 1;
    return false;
  }
  choices.status = 3;
  for (BleService *service : device->services()) {
    if (!service || service->uuid() != ServiceUUID) continue;
    links.gattService[k] = service;
    for (BleCharacteristic *characteristic : service->characteristics()) {
      if (!characteristic) continue;
      if (characteristic->uuid() == NotifyUUID) links.notifyChar[k] = characteristic;
      if (characteristic->uuid() == WriteUUID) links.writeChar[k] = characteristic;
    }
  }
  // A successful discovery is not enough: the status can say 3 while the result is false because
  // the service or a characteristic is missing.
  return links.gattService[k] && links.notifyChar[k] && links.writeChar[k];
}

bool MeasurementControl::start(StartMode mode, ConnectionChoices &request) {
  // The copy stays behind as the last request; only the status travels back to the caller, after a
  // failure as well.
  choices = request;
  const bool started = begin(mode);
  request.status = choices.status;
  return started;
}

bool MeasurementControl::begin(StartMode mode) {
  // Stays 0 until setUpStore, so after a failed start or a mere resolving the loops over the
  // channels find nothing to do.
  store.channelCount = 0;
  if (foundDevices.isEmpty()) return false;
  const int wanted = std::clamp(choices.count, 0, 2);
  int resolved = 0;
  while (resolved < wanted && resolveSensor(resolved)) ++resolved;
  // The number of resolved sensors goes above the discovery outcome: two sensors give 3 + 32 = 35,
  // while a second one whose discovery fails gives 1 + 16 = 17.
  choices.status += 16 * resolved;
  if (resolved != wanted) return false;
  if (mode == StartMode::ResolveOnly) return true;
  setUpStore(resolved);
  if (mode == StartMode::Measurement) {
    startRealTime(resolved);
  } else {
    startUpload(resolved);
  }
  return true;
}

void MeasurementControl::setUpStore(int channels) {
  store.channelCount = channels;
  view.selectedChannel = 0;
  view.clearCursors();
  view.clearZoom();
}

void MeasurementControl::startRealTime(int channels) {
  store.checkMode = choices.checkSensors;
  // The items serve as indexes, so each is clamped into its own range before use.
  settings.setFromSensor(std::clamp(choices.rateItem, 0, RateCount - 1),
                         std::clamp(choices.accItem, 0, AccRangeCount - 1),
                         std::clamp(choices.gyroItem, 0, GyroRangeCount - 1));
  // The choices hold tenths: 35 becomes 3.5. Both channels are set, even when only one sensor
  // takes part.
  for (int ch = 0; ch < 2; ++ch) settings.fatThick[ch] = choices.thickness[ch] / 10.0;
  screen.realTimeStarted(channels, store.checkMode);
  activity.start(store.checkMode ? Activity::Check : Activity::RealTime);
  store.resetForRealTime();
  // The record before is gone from memory now; its journal goes with it.
  if (store.checkMode) {
    journal.remove();
  } else {
    // The journal refers to the same store and settings, so it is opened after both have been set
    // for the new record.
    journal.open(journal::Header::RealTime);
  }
  receiver.reassembly.clearBodies();
  commands.sendStart(choices.thickness, choices.autoOffMinutes);
  supervisionTimer.start();
  screen.requestRepaint();
}

// Unlike startRealTime, this leaves the settings as they are and does not start the supervision
// timer.
void MeasurementControl::startUpload(int channels) {
  store.checkMode = false;
  screen.uploadStarted(channels);
  store.resetForUpload();
  journal.open(journal::Header::Upload);
  receiver.reassembly.clearBodies();
  activity.start(Activity::Upload);
  commands.sendGetLogStart();
  upload.open();
  screen.requestRepaint();
}

void MeasurementControl::onConnected(BleDevice &device) {
  // A device that belongs to none of the channels taking part is ignored.
  for (int k = 0; k < std::min(store.channelCount, 2); ++k) {
    if (links.device[k] != &device) continue;
    links.connected[k] = true;
    sensorConnected = true;
    // Notifications come first; a sensor started before them could send its first packets unheard.
    commands.enableNotifications(k, true);
    commands.sendCommand(k, links.startCommand[k], true);
    return;
  }
}

bool MeasurementControl::toggleMeasurement() {
  if (activity.measuring()) {
    endMeasurement();
    return false;
  }
  return prepareStart();
}

bool MeasurementControl::prepareStart() {
  // The unsaved record and its journal stay until the new measurement begins: the operator may still
  // close the Connection Settings dialog.
  if (!mayDiscardUnsavedData(store, op)) return false;
  view.showNewest();
  screen.startRequested();
  for (int ch = 0; ch < 2; ++ch) store.commLost[ch] = store.packetLost[ch] = false;
  // Still on when this returns, so the cursor stays busy into the scan that follows.
  op.setBusyCursor(true);
  op.processEvents();
  return true;
}

void MeasurementControl::endMeasurement() {
  view.showNewest();
  // Stopped before processEvents below, which could otherwise run a due tick of superviseLinks in
  // the middle of the ending.
  supervisionTimer.stop();
  screen.measurementEnding();
  const int channels = std::min(store.channelCount, 2);
  for (int ch = 0; ch < channels; ++ch) links.noDataTicks[ch] = 0;
  op.setBusyCursor(true);
  op.processEvents();
  commands.sendStop();
  // Closed before the save, which may remove the journal once the record is in a file.
  journal.close();
  // A sensor check or an empty record leaves the saved flag as it was, so it does not call for a
  // save by itself. The serials are filled in here so that they are in the store when the save
  // runs.
  if (!store.checkMode && store.length() != 0) {
    for (int ch = 0; ch < channels; ++ch)
      store.dataSerial[ch] = QString::fromLatin1(DevicePrefix) + store.dataId[ch];
    store.saved = false;
  }
  if (!store.saved) saveRecord();
  // Ended only after the save, so that mayClose still refuses to close the window while the
  // operator is choosing a file.
  activity.end();
  screen.measurementEnded(!store.saved, scrollBarAfterRecording(store.length(), view.chartPoints));
  op.setBusyCursor(false);
  // Without it a record that fits the chart keeps the live read-outs and battery panels on screen.
  screen.requestRepaint();
}

bool MeasurementControl::saveRecord() {
  const SaveOutcome result = save ? save() : SaveOutcome{};
  showFailure(op, result);
  if (result.saved) {
    op.setBusyCursor(false);
    op.showNotice(result.fileName + QCoreApplication::translate("MeasurementControl", " Created."));
  }
  return result.saved;
}

void MeasurementControl::markEvent(const MarkDetails &details) {
  store.addOperatorEvent(details);
}

void MeasurementControl::superviseLinks() {
  for (int ch = 0; ch < std::min(store.channelCount, 2); ++ch) {
    if (!links.connected[ch]) continue;
    if (links.noDataTicks[ch] < NoDataTicksCap) ++links.noDataTicks[ch];
    // One tick is one second: ten are tolerated, and the eleventh without the counter being set
    // back marks the channel as lost. The repaint is requested only at that change, not on each
    // silent tick.
    if (links.noDataTicks[ch] > 10) {
      if (!store.commLost[ch]) {
        store.commLost[ch] = true;
        screen.requestRepaint();
      }
    } else {
      store.commLost[ch] = false;
    }
    // Silence outranks lost packets, so after this line at most one of the two flags is set.
    if (store.commLost[ch]) store.packetLost[ch] = false;
    // The lost-packet flag expires by itself: it survives five ticks, the sixth clears it, and a
    // tick that finds it clear sets the counter back to 0.
    if (!store.packetLost[ch]) {
      links.lostPacketTicks[ch] = 0;
    } else if (++links.lostPacketTicks[ch] > 5) {
      store.packetLost[ch] = false;
    }
  }
}

bool MeasurementControl::mayClose() {
  if (activity.measuring()) {
    op.beep();
    op.showNotice(QCoreApplication::translate("MeasurementControl",
                                              "Disconnect from the device to terminate the program."));
    return false;
  }
  if (!store.saved) {
    op.beep();
    switch (op.askSaveDiscardCancel(QCoreApplication::translate(
        "MeasurementControl", "The data is not saved. Do you want to save it before exiting?"))) {
      case UnsavedDataChoice::Save:
        // A save that fails or is cancelled ends the closing here, with the record and its journal
        // kept.
        if (!saveRecord()) return false;
        break;
      case UnsavedDataChoice::Discard:
        // With the flag set, a further attempt to close does not ask about the discarded data
        // again.
        store.saved = true;
        break;
      case UnsavedDataChoice::Cancel:
        return false;
    }
    // Reached only after a save or a discard, when the journal has nothing left to protect.
    journal.remove();
  }
  if (sensorConnected) {
    op.beep();
    op.showNotice(
        QCoreApplication::translate("MeasurementControl", "Please remember to turn off the device."));
  }
  return true;
}

void MeasurementControl::sendSettings(int ch) {
  // Uses the choices kept by the last start, so a start, if only to resolve the sensors, has to
  // come before.
  commands.sendSettings(ch, choices.rateItem, choices.thickness[ch], choices.accItem, choices.gyroItem,
                        choices.autoOffMinutes);
}

void MeasurementControl::disconnectChannel(int ch) {
  commands.disconnectChannel(ch);
}
