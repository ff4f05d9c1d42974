#pragma once

#include <QString>

#include "data/acquisition.h"
#include "data/clock.h"
#include "data/recording.h"
#include "protocol/link_state.h"

// Opens and closes the channels' links and writes the sensor's commands. Writes are fire and
// forget: the sensor answers through notifications, which the packet receiver handles. A link
// request that fails ends the operation silently; the no-data supervision notices the silence.
class DeviceCommands {
 public:
  DeviceCommands(LinkState &links, Recording &store, const AcquisitionSettings &settings, const Clock &clock);

  // Writes `str` framed, behind the clock frame when tsync; nothing for an empty text.
  void sendCommand(int ch, const QString &str, bool tsync);
  QString clockText() const;

  // Requests the links of the channels in use and prepares their start commands; the commands go
  // out when the links come up. thick: tenths of a mm per channel; autoOffTime: minutes.
  void sendStart(const int thick[2], int autoOffTime);
  // Writes the storage settings to the sensor of ch at once, with clock setting.
  void sendSettings(int ch, int rate, int thick, int accRange, int gyroRange, int autoOffTime);
  // "ED" to every live channel in use, then every channel in use disconnected.
  void sendStop();
  void sendGetLogStart();
  void sendGetLogCancel();
  void sendLogClear();
  void enableNotifications(int ch, bool en);
  void disconnectChannel(int ch);

 private:
  LinkState &links;
  Recording &store;
  const AcquisitionSettings &settings;
  const Clock &clock;
};
