/*
 * Turns requests into writes on the sensor links and into changes of the shared LinkState and
 * Recording. Starting a measurement or a log upload only requests the link and leaves a text in
 * startCommand, while settings, stop, cancel and clear are written at once through sendCommand.
 * Notifications can be switched only while connected is true, so that flag is set before they go
 * on and cleared after they go off.
 */
#include "protocol/device_commands.h"

#include <algorithm>

#include "ble/ble_platform.h"
#include "protocol/command_text.h"

DeviceCommands::DeviceCommands(LinkState &links, Recording &store, const AcquisitionSettings &settings,
                               const Clock &clock)
    : links(links), store(store), settings(settings), clock(clock) {}

QString DeviceCommands::clockText() const {
  return command::clockText(clock.now());
}

void DeviceCommands::sendCommand(int ch, const QString &str, bool tsync) {
  if (str.isEmpty() || !links.device[ch] || !links.writeChar[ch]) return;
  links.writeChar[ch]->setValue(command::frame(str, tsync ? clockText() : QString()));
  links.device[ch]->writeCharacteristic(links.writeChar[ch]);
}

void DeviceCommands::sendStart(const int thick[2], int autoOffTime) {
  const int channels = std::min(store.channelCount, 2);
  // Links are requested for all channels in use before any start command is prepared, so a refused
  // request leaves startCommand and noDataTicks as they were.
  for (int ch = 0; ch < channels; ++ch) {
    if (!links.device[ch] || !links.device[ch]->connect()) return;
  }
  for (int ch = 0; ch < channels; ++ch) {
    if (store.checkMode) {
      links.startCommand[ch] = command::checkText(settings.rateIndex);
    } else {
      links.startCommand[ch] =
          command::startText(settings.rateIndex, thick[ch], settings.accRange, settings.gyroRange,
                             links.autoOffSupported[ch] ? autoOffTime : -1);
    }
    // Restarts the count, so silence from before this start is not held against the new link.
    links.noDataTicks[ch] = 0;
  }
}

void DeviceCommands::sendSettings(int ch, int rate, int thick, int accRange, int gyroRange, int autoOffTime) {
  if (!links.device[ch] || !links.device[ch]->connect()) return;
  // Must come before enableNotifications, which does nothing while the flag is false.
  links.connected[ch] = true;
  enableNotifications(ch, true);
  sendCommand(
      ch,
      command::settingsText(rate, thick, accRange, gyroRange, links.autoOffSupported[ch] ? autoOffTime : -1),
      true);
}

void DeviceCommands::sendStop() {
  const int channels = std::min(store.channelCount, 2);
  for (int ch = 0; ch < channels; ++ch) {
    // A channel marked as lost gets no "ED", but the loop below still disconnects it.
    if (links.connected[ch] && !store.commLost[ch]) {
      sendCommand(ch, QStringLiteral("ED"), false);
      enableNotifications(ch, false);
    }
  }
  // A separate loop, so "ED" has been written to both sensors before either link is closed.
  for (int ch = 0; ch < channels; ++ch) {
    if (links.device[ch]) links.device[ch]->disconnect();
    links.connected[ch] = false;
  }
}

void DeviceCommands::sendGetLogStart() {
  if (!links.device[0] || !links.device[0]->connect()) return;
  // The upload uses channel 0 alone; with a count of 1, a later sendStop leaves channel 1
  // untouched.
  store.channelCount = 1;
  links.startCommand[0] = QStringLiteral("GS4");
}

void DeviceCommands::sendGetLogCancel() {
  if (links.connected[0]) sendCommand(0, QStringLiteral("GC"), false);
}

void DeviceCommands::sendLogClear() {
  if (links.connected[0]) sendCommand(0, QStringLiteral("@CLR"), false);
}

void DeviceCommands::enableNotifications(int ch, bool en) {
  if (links.connected[ch] && links.device[ch] && links.notifyChar[ch])
    links.device[ch]->setCharacteristicNotification(links.notifyChar[ch], en);
}

void DeviceCommands::disconnectChannel(int ch) {
  if (!links.connected[ch]) return;
  enableNotifications(ch, false);
  if (links.device[ch]) links.device[ch]->disconnect();
  links.connected[ch] = false;
}
