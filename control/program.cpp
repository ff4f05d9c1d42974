/*
 * Builds the measurement session and, when there is a Bluetooth platform, the scan cycle and the
 * event forwarder, and wires their signals together. Pressing Start toggles the measurement first
 * and scans only if that call returns true.
 */
#include "control/program.h"

#include "ble/ble_platform.h"
#include "ble/discovery_cycle.h"
#include "control/measurement_session.h"
#include "control/platform_events.h"
#include "ui/operator.h"

Program::Program(BlePlatform *platform, const Clock &clock, Operator &op, RecordSaveFunction save,
                 AutoOffSupportFunction supportsAutoOff)
    : bluetooth(platform), clockSource(clock), operatorSeam(op) {
  // Both defaults capture this, so they hold only while the program stays at one address; its
  // copying is deleted.
  if (!save) save = [this] { return saveToFiles(); };
  if (!supportsAutoOff)
    supportsAutoOff = [this](const QString &id) { return deviceTable.supportsAutoOff(id); };
  measurement = std::make_unique<MeasurementSession>(recording, measurementActivity, acquisition, viewState,
                                                     op, clock, std::move(save), std::move(supportsAutoOff));
  if (!bluetooth) return;
  scans = std::make_unique<DiscoveryCycle>(deviceTable, *bluetooth, op);
  QObject::connect(scans.get(), &DiscoveryCycle::startButtonEnabledChanged, &measurement->screen,
                   &MeasurementScreenState::setStartButtonEnabled);
  // Connected before any window's handler, so the dialog's choices meet the sensors it lists.
  QObject::connect(scans.get(), &DiscoveryCycle::connectionDialogRequested, scans.get(),
                   [this] { measurement->control.foundDevices = scans->foundDevices(); });
  events = std::make_unique<PlatformEvents>(*scans, *measurement);
  // Comes last, when the scans and the session that the events lead to both exist.
  bluetooth->setEvents(events.get());
}

Program::~Program() {
  // The platform must still exist here. It is detached before the members are destroyed, so that
  // it keeps no pointer to the events object.
  if (bluetooth) bluetooth->setEvents(nullptr);
}

SaveOutcome Program::saveToFiles() {
  return file_flow::Save(recording, acquisition, operatorSeam, saveState);
}

void Program::pressStart() {
  if (!measurement->control.toggleMeasurement()) return;
  if (scans) {
    scans->scanForConnection();
    return;
  }
  // Without Bluetooth there is nothing to scan for.
  measurement->screen.setStartButtonEnabled(true);
  operatorSeam.setBusyCursor(false);
}
