#include "control/measurement_control.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

#include "ble/ble_platform.h"
#include "control/record_journal.h"
#include "data/unsaved_data.h"
#include "ui/scroll_bar_setup.h"

MeasurementControl::MeasurementControl(Recording &store, MeasurementActivity &activity,
                                       AcquisitionSettings &settings, ViewState &view, LinkState &links,
                                       DeviceCommands &commands, PacketReceiver &receiver,
                                       UploadProgress &upload, MeasurementScreenState &screen, Operator &op,
                                       RecordJournal &journal, RecordSaveFunction save,
                                       CheckFarmVersionFunction checkFarmVersion)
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
      checkFarmVersion(std::move(checkFarmVersion)) {
  Timer1.setInterval(1000);
  QObject::connect(&Timer1, &QTimer::timeout, &Timer1, [this] { Timer1Timer(); });
}

// Finds sensor k in DeviceList and its service and characteristics. The low part of Status keeps
// the outcome of the last service discovery: 1 failed, 3 succeeded.
bool MeasurementControl::resolveSensor(int k) {
  store.TargetId[k] = choices.SelItemText[k];
  const QString wanted = QString::fromLatin1(DevicePrefix) + store.TargetId[k];
  const auto found = std::find_if(DeviceList.cbegin(), DeviceList.cend(), [&](BleDevice *device) {
    return device && device->deviceName() == wanted;
  });
  if (found == DeviceList.cend()) return false;
  BleDevice *device = *found;
  links.AutoOffSupported[k] = checkFarmVersion && checkFarmVersion(store.TargetId[k]);
  links.Device[k] = device;
  links.GattService[k] = nullptr;
  links.NotifyChar[k] = nullptr;
  links.WriteChar[k] = nullptr;
  if (!device->discoverServices()) {
    choices.Status = 1;
    return false;
  }
  choices.Status = 3;
  for (BleService *service : device->services()) {
    if (!service || service->uuid() != ServiceUUID) continue;
    links.GattService[k] = service;
    for (BleCharacteristic *characteristic : service->characteristics()) {
      if (!characteristic) continue;
      if (characteristic->uuid() == NotifyUUID) links.NotifyChar[k] = characteristic;
      if (characteristic->uuid() == WriteUUID) links.WriteChar[k] = characteristic;
    }
  }
  return links.GattService[k] && links.NotifyChar[k] && links.WriteChar[k];
}

bool MeasurementControl::Start(int mode, ConnectionChoices &request) {
  choices = request;
  const bool started = start(mode);
  request.Status = choices.Status;
  return started;
}

bool MeasurementControl::start(int mode) {
  store.ChannelCount = 0;
  if (DeviceList.isEmpty()) return false;
  const int wanted = std::clamp(choices.Count, 0, 2);
  int resolved = 0;
  while (resolved < wanted && resolveSensor(resolved)) ++resolved;
  choices.Status += 16 * resolved;
  if (resolved != wanted) return false;
  if (mode == 2) return true;
  setUpStore(resolved);
  if (mode == 0) {
    startRealTime(resolved);
  } else {
    startUpload(resolved);
  }
  return true;
}

void MeasurementControl::setUpStore(int channels) {
  store.ChannelCount = channels;
  view.SelectedCh = 0;
  view.clearCursors();
}

void MeasurementControl::startRealTime(int channels) {
  store.CheckMode = choices.CheckSensors;
  settings.setFromSensor(std::clamp(choices.RateItem, 0, RateCount - 1),
                         std::clamp(choices.AccItem, 0, AccRangeCount - 1),
                         std::clamp(choices.GyroItem, 0, GyroRangeCount - 1));
  for (int ch = 0; ch < 2; ++ch) settings.FatThick[ch] = choices.Thick[ch] / 10.0;
  screen.realTimeStarted(channels, store.CheckMode);
  activity.start(store.CheckMode ? Activity::Check : Activity::RealTime);
  store.resetForRealTime();
  // The record before is gone from memory now; its journal goes with it.
  if (store.CheckMode) {
    journal.remove();
  } else {
    journal.open(journal::Header::RealTime);
  }
  receiver.reassembly.clearBodies();
  commands.SendStart(choices.Thick, choices.AutoOffTime);
  Timer1.start();
  screen.requestRepaint();
}

void MeasurementControl::startUpload(int channels) {
  store.CheckMode = false;
  screen.uploadStarted(channels);
  store.resetForUpload();
  journal.open(journal::Header::Upload);
  receiver.reassembly.clearBodies();
  activity.start(Activity::Upload);
  commands.SendGetLogStart();
  upload.open();
  screen.requestRepaint();
}

void MeasurementControl::BluetoothLE1Connect(BleDevice &device) {
  for (int k = 0; k < std::min(store.ChannelCount, 2); ++k) {
    if (links.Device[k] != &device) continue;
    links.Connected[k] = true;
    commands.EnableNotify(k, true);
    commands.SendCommand(k, links.StartCommand[k], true);
    return;
  }
}

bool MeasurementControl::ConnectButtonClick() {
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
  for (int ch = 0; ch < 2; ++ch) store.CommLost[ch] = store.PacketLost[ch] = false;
  op.setBusyCursor(true);
  op.processEvents();
  return true;
}

void MeasurementControl::endMeasurement() {
  view.showNewest();
  Timer1.stop();
  screen.measurementEnding();
  const int channels = std::min(store.ChannelCount, 2);
  for (int ch = 0; ch < channels; ++ch) links.NoDataTicks[ch] = 0;
  op.setBusyCursor(true);
  op.processEvents();
  commands.SendStop();
  journal.close();
  if (!store.CheckMode && store.length() != 0) {
    for (int ch = 0; ch < channels; ++ch)
      store.DataSerial[ch] = QString::fromLatin1(DevicePrefix) + store.DataId[ch];
    store.Saved = false;
  }
  if (!store.Saved) {
    const SaveOutcome result = save ? save() : SaveOutcome{};
    showFailure(op, result);
    if (result.saved) {
      op.setBusyCursor(false);
      op.showNotice(result.fileName + QCoreApplication::translate("TForm1", " Created."));
    }
  }
  activity.end();
  screen.measurementEnded(!store.Saved, scrollBarAfterRecording(store.length(), view.ChartPoints));
  op.setBusyCursor(false);
  // Without it a record that fits the chart keeps the live read-outs and battery panels on screen.
  screen.requestRepaint();
}

void MeasurementControl::EventButtonClick() {
  store.addOperatorEvent();
}

void MeasurementControl::Timer1Timer() {
  for (int ch = 0; ch < std::min(store.ChannelCount, 2); ++ch) {
    if (!links.Connected[ch]) continue;
    if (links.NoDataTicks[ch] < NoDataTicksCap) ++links.NoDataTicks[ch];
    if (links.NoDataTicks[ch] > 10) {
      if (!store.CommLost[ch]) {
        store.CommLost[ch] = true;
        screen.requestRepaint();
      }
    } else {
      store.CommLost[ch] = false;
    }
    if (store.CommLost[ch]) store.PacketLost[ch] = false;
    if (!store.PacketLost[ch]) {
      links.LostPacketTicks[ch] = 0;
    } else if (++links.LostPacketTicks[ch] > 5) {
      store.PacketLost[ch] = false;
    }
  }
}

bool MeasurementControl::FormCloseQuery() {
  if (activity.measuring()) {
    op.beep();
    op.showNotice(
        QCoreApplication::translate("TForm1", "Disconnect from the device to terminate the program."));
    return false;
  }
  if (!store.Saved) {
    op.beep();
    if (!op.askYesNo(QCoreApplication::translate("TForm1", "Do you want to exit without saving the data?")))
      return false;
    store.Saved = true;
    journal.remove();
  }
  op.beep();
  op.showNotice(QCoreApplication::translate("TForm1", "Please remember to turn off the device."));
  return true;
}

void MeasurementControl::SendSettings(int ch) {
  commands.SendSettings(ch, choices.RateItem, choices.Thick[ch], choices.AccItem, choices.GyroItem,
                        choices.AutoOffTime);
}

void MeasurementControl::Disconnect(int ch) {
  commands.Disconnect(ch);
}
