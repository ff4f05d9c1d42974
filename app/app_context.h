#pragma once

#include <QString>

#include "ble/device_table.h"
#include "control/activity.h"
#include "data/acquisition.h"
#include "data/clock.h"
#include "data/recording.h"
#include "files/csv_save.h"

class BlePlatform;
class Operator;

// The program's process-wide values, owned by main and handed to the windows and subsystems.
struct AppContext {
  Recording Store;
  MeasurementActivity Activity;  // started and ended by the measurement session only
  AcquisitionSettings Acq;
  DeviceTable AdvData;  // the sensors nearby

  BlePlatform *Platform = nullptr;
  Operator *Op = nullptr;
  const Clock *Now = nullptr;

  QString IniFileName;  // settings file; beside the executable unless set before the window is made
  QString AppDir;       // working directory at start-up
  SaveState Files;      // DataDir (where the save dialog opens: defaultDataFolder) and SaveFileName
};
