#include "control/program.h"

#include "ble/ble_platform.h"
#include "ble/discovery_cycle.h"
#include "control/measurement_session.h"
#include "control/platform_events.h"
#include "ui/operator.h"

Program::Program(BlePlatform *platform, const Clock &clock, Operator &op, RecordSaveFunction save,
                 CheckFarmVersionFunction checkFarmVersion)
    : bluetooth(platform), operatorSeam(op) {
  if (!save) save = [this] { return saveToFiles(); };
  if (!checkFarmVersion)
    checkFarmVersion = [this](const QString &id) { return deviceTable.CheckFarmVersion(id); };
  measurement = std::make_unique<MeasurementSession>(recording, measurementActivity, acquisition, viewState,
                                                     op, clock, std::move(save), std::move(checkFarmVersion));
  if (!bluetooth) return;
  scans = std::make_unique<DiscoveryCycle>(deviceTable, *bluetooth, op);
  QObject::connect(scans.get(), &DiscoveryCycle::startButtonEnabledChanged, &measurement->screen,
                   &MeasurementScreenState::setConnectButtonEnabled);
  // Connected before any window's handler, so the dialog's choices meet the sensors it lists.
  QObject::connect(scans.get(), &DiscoveryCycle::connectionDialogRequested, scans.get(),
                   [this] { measurement->control.DeviceList = scans->DeviceList(); });
  events = std::make_unique<PlatformEvents>(*scans, *measurement);
  bluetooth->setEvents(events.get());
}

Program::~Program() {
  if (bluetooth) bluetooth->setEvents(nullptr);
}

SaveOutcome Program::saveToFiles() {
  return file_flow::Save(recording, acquisition, operatorSeam, saveState);
}

void Program::pressStart() {
  if (!measurement->control.ConnectButtonClick()) return;
  if (scans) {
    scans->ConnectButtonScan();
    return;
  }
  // Without Bluetooth there is nothing to scan for.
  measurement->screen.setConnectButtonEnabled(true);
  operatorSeam.setBusyCursor(false);
}
