#pragma once

#include <QString>
#include <QStringList>

#include "data/acquisition.h"
#include "data/outcome.h"

class IniFile;

// The program's settings file: the main window's placement and display choices and the Connection
// Settings dialog's acquisition settings, as integers in the sections "Form" and "Settings". Every
// load and save opens the file and lets it go; nothing is cached.

// The main window's part, with the defaults that apply without a file.
struct MainWindowSettings {
  int top = -1;
  int left = -1;
  int width = -1;
  int height = -1;
  int average = 0;        // moving average: "none", "3 points" ... "11 points"
  int amplifier = 0;      // scaling: "x0.25" ... "x4"
  int dataDisplay = 0;    // data shown: "OXHb", "DXHb", "TOHb"
  int sensorDisplay = 0;  // sensor shown: "none", "Accelerometer", "Gyroscope"
};

// The dialog's part; thickness in tenths of a millimetre per channel.
struct DialogSettings {
  int rate = 0;  // sampling-interval list, "0.05s" ... "5.0sec"
  int thickness[2] = {ThickDefault, ThickDefault};
  int accRange = 0;   // "+/-2G" ... "+/-16G"
  int gyroRange = 0;  // "+/-125deg/s" ... "+/-2000deg/s"
  int autoOff = 0;    // "Disable", "10 min", "30 min", "1 hour"
};

// The live feed to other programs, in the section "LiveFeed". Off unless switched on.
struct LiveFeedSettings {
  static constexpr int DefaultPort = 8730;
  bool enabled = false;
  int port = DefaultPort;  // 1..65535
  // The web origins ("http://localhost:3000") whose pages may connect; a client that sends no
  // Origin header (a program, not a browser) needs none.
  QStringList allowedOrigins;
};

// The labels that keys 1 to 9 give the marks they place during a measurement, in the section
// "MarkPresets" (keys "Key1" ... "Key9"); an empty label places an unnamed mark.
struct MarkPresets {
  static constexpr int Count = 9;
  QString labels[Count];
};

namespace settings_file {

// Every value is checked against its range: a list index its list cannot hold reads as the key's
// default and a thickness outside 10..110 reads as 30, so the dialog never shows one value while
// the sensor is sent another; a window edge or size beyond +/-32767 reads as -1 (not placed). Where
// the window goes on the screens is the window's decision.
MainWindowSettings loadMainWindowSettings(const QString &iniFileName);
Outcome saveMainWindowSettings(const QString &iniFileName, const MainWindowSettings &settings);
DialogSettings loadDialogSettings(const QString &iniFileName);
Outcome saveDialogSettings(const QString &iniFileName, const DialogSettings &settings);
// AllowedOrigins is one text of origins separated by spaces or commas.
LiveFeedSettings loadLiveFeedSettings(const QString &iniFileName);
Outcome saveLiveFeedSettings(const QString &iniFileName, const LiveFeedSettings &settings);

// Writes `ini` to the settings file; the operator's message when it cannot.
Outcome saveIni(IniFile &ini, const QString &iniFileName);

// Each label is cleaned as a mark's label is (one line, at most marks::LabelMax units).
MarkPresets loadMarkPresets(const QString &iniFileName);
Outcome saveMarkPresets(const QString &iniFileName, const MarkPresets &presets);

// IniFileName: the executable's path with its extension replaced by ".ini"; when the executable's
// folder cannot be written or the program is installed, the same file name in `configFolder`.
QString iniFileNameFor(const QString &executablePath, const QString &configFolder);
// As above with the user's configuration folder for this program.
QString iniFileNameFor(const QString &executablePath);

}  // namespace settings_file
