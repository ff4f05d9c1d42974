#include "protocol/device_commands.h"

#include <algorithm>

#include "ble/ble_platform.h"
#include "protocol/command_text.h"

DeviceCommands::DeviceCommands(LinkState &links, Recording &store, const AcquisitionSettings &settings,
                               const Clock &clock)
    : links(links), store(store), settings(settings), clock(clock) {}

QString DeviceCommands::SyncDateTimeString() const {
  return ::SyncDateTimeString(clock.now());
}

void DeviceCommands::SendCommand(int ch, const QString &str, bool tsync) {
  if (str.isEmpty() || !links.Device[ch] || !links.WriteChar[ch]) return;
  links.WriteChar[ch]->setValue(commandFrame(str, tsync ? SyncDateTimeString() : QString()));
  links.Device[ch]->writeCharacteristic(links.WriteChar[ch]);
}

void DeviceCommands::SendStart(const int thick[2], int autoOffTime) {
  const int channels = std::min(store.ChannelCount, 2);
  for (int ch = 0; ch < channels; ++ch) {
    if (!links.Device[ch] || !links.Device[ch]->connect()) return;
  }
  for (int ch = 0; ch < channels; ++ch) {
    if (store.CheckMode) {
      links.StartCommand[ch] = checkCommandText(settings.RateIndex);
    } else {
      links.StartCommand[ch] =
          startCommandText(settings.RateIndex, thick[ch], settings.AccRange, settings.GyroRange,
                           links.AutoOffSupported[ch] ? autoOffTime : -1);
    }
    links.NoDataTicks[ch] = 0;
  }
}

void DeviceCommands::SendSettings(int ch, int rate, int thick, int accRange, int gyroRange, int autoOffTime) {
  if (!links.Device[ch] || !links.Device[ch]->connect()) return;
  links.Connected[ch] = true;
  EnableNotify(ch, true);
  SendCommand(
      ch,
      settingsCommandText(rate, thick, accRange, gyroRange, links.AutoOffSupported[ch] ? autoOffTime : -1),
      true);
}

void DeviceCommands::SendStop() {
  const int channels = std::min(store.ChannelCount, 2);
  for (int ch = 0; ch < channels; ++ch) {
    if (links.Connected[ch] && !store.CommLost[ch]) {
      SendCommand(ch, QStringLiteral("ED"), false);
      EnableNotify(ch, false);
    }
  }
  for (int ch = 0; ch < channels; ++ch) {
    if (links.Device[ch]) links.Device[ch]->disconnect();
    links.Connected[ch] = false;
  }
}

void DeviceCommands::SendGetLogStart() {
  if (!links.Device[0] || !links.Device[0]->connect()) return;
  store.ChannelCount = 1;
  links.StartCommand[0] = QStringLiteral("GS4");
}

void DeviceCommands::SendGetLogCancel() {
  if (links.Connected[0]) SendCommand(0, QStringLiteral("GC"), false);
}

void DeviceCommands::SendLogClear() {
  if (links.Connected[0]) SendCommand(0, QStringLiteral("@CLR"), false);
}

void DeviceCommands::EnableNotify(int ch, bool en) {
  if (links.Connected[ch] && links.Device[ch] && links.NotifyChar[ch])
    links.Device[ch]->setCharacteristicNotification(links.NotifyChar[ch], en);
}

void DeviceCommands::Disconnect(int ch) {
  if (!links.Connected[ch]) return;
  EnableNotify(ch, false);
  if (links.Device[ch]) links.Device[ch]->disconnect();
  links.Connected[ch] = false;
}
