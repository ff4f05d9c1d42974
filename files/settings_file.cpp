/*
 * Three groups of settings go to and from one INI file, each through a load and save pair. Loading
 * passes numbers through a range check that replaces an unusable one with a default, so callers
 * get indices they can select with even from a hand-edited file. Saving reads the file again,
 * overwrites its own keys and writes the result back, without checking ranges. The two functions
 * at the end choose where that file lives, next to the executable or in a configuration folder.
 */
#include "files/settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "data/acquisition.h"
#include "files/ini_file.h"
#include "files/install_layout.h"

namespace {

const QString Form = QStringLiteral("Form");
const QString Settings = QStringLiteral("Settings");
const QString LiveFeed = QStringLiteral("LiveFeed");

// Sizes of the lists the indices select in.
constexpr int AverageItems = 6;
constexpr int AmplifierItems = 5;
constexpr int DataDispItems = 3;
constexpr int SensorDispItems = 3;

// Accepts 0 to items - 1: with five items a stored 4 is kept, while 5 or -2 gives `fallback`. The
// fallback itself is not checked, so it has to be a valid index.
int readIndex(const IniFile &ini, const QString &key, int items, int fallback) {
  const int value = ini.readInteger(Settings, key, fallback);
  return value >= 0 && value < items ? value : fallback;
}

// A window edge or size as the window system addresses it; anything else reads as "not placed".
int readPlacement(const IniFile &ini, const QString &key) {
  constexpr int Limit = 32767;
  // A missing key and a stored -1 give the same result. Other negative values down to -Limit are
  // kept, as a window on a screen left of or above the primary one has such coordinates.
  const int value = ini.readInteger(Form, key, -1);
  return value >= -Limit && value <= Limit ? value : -1;
}

int readThick(const IniFile &ini, const QString &key) {
  const int value = ini.readInteger(Settings, key, ThickDefault);
  // Both ends are allowed; a value outside is replaced by the default, not clamped to the nearer
  // end.
  return value >= ThickMin && value <= ThickMax ? value : ThickDefault;
}

Outcome saved(const IniFile &ini, const QString &path) {
  if (ini.save(path)) return {};
  return Outcome::failure(
      QCoreApplication::translate("Files", "Unable to write to %1").arg(QDir::toNativeSeparators(path)));
}

}  // namespace

MainWindowSettings loadMainWindowSettings(const QString &iniFileName) {
  const IniFile ini = IniFile::load(iniFileName);
  // An untouched instance supplies the fallbacks, so the defaults stay defined in the struct
  // alone.
  const MainWindowSettings d;
  MainWindowSettings s;
  s.Top = readPlacement(ini, QStringLiteral("Top"));
  s.Left = readPlacement(ini, QStringLiteral("Left"));
  s.Width = readPlacement(ini, QStringLiteral("Width"));
  s.Height = readPlacement(ini, QStringLiteral("Height"));
  s.Average = readIndex(ini, QStringLiteral("Average"), AverageItems, d.Average);
  s.Amplifier = readIndex(ini, QStringLiteral("Amplifier"), AmplifierItems, d.Amplifier);
  s.DataDisp = readIndex(ini, QStringLiteral("DataDisp"), DataDispItems, d.DataDisp);
  s.SensorDisp = readIndex(ini, QStringLiteral("SensorDisp"), SensorDispItems, d.SensorDisp);
  return s;
}

Outcome saveMainWindowSettings(const QString &iniFileName, const MainWindowSettings &s) {
  // Starts from the present contents because the dialog's keys share the Settings section and the
  // live feed has its own; a blank start would drop them.
  IniFile ini = IniFile::load(iniFileName);
  ini.writeInteger(Form, QStringLiteral("Top"), s.Top);
  ini.writeInteger(Form, QStringLiteral("Left"), s.Left);
  ini.writeInteger(Form, QStringLiteral("Width"), s.Width);
  ini.writeInteger(Form, QStringLiteral("Height"), s.Height);
  ini.writeInteger(Settings, QStringLiteral("Average"), s.Average);
  ini.writeInteger(Settings, QStringLiteral("Amplifier"), s.Amplifier);
  ini.writeInteger(Settings, QStringLiteral("DataDisp"), s.DataDisp);
  ini.writeInteger(Settings, QStringLiteral("SensorDisp"), s.SensorDisp);
  return saved(ini, iniFileName);
}

DialogSettings loadDialogSettings(const QString &iniFileName) {
  const IniFile ini = IniFile::load(iniFileName);
  const DialogSettings d;
  DialogSettings s;
  s.Rate = readIndex(ini, QStringLiteral("Rate"), RateCount, d.Rate);
  // The first thickness has no number in its key and the second is "Thick2"; saveDialogSettings
  // must use the same pair.
  s.Thick[0] = readThick(ini, QStringLiteral("Thick"));
  s.Thick[1] = readThick(ini, QStringLiteral("Thick2"));
  s.RangeA = readIndex(ini, QStringLiteral("RangeA"), AccRangeCount, d.RangeA);
  s.RangeG = readIndex(ini, QStringLiteral("RangeG"), GyroRangeCount, d.RangeG);
  s.AutoOff = readIndex(ini, QStringLiteral("AutoOff"), AutoOffCount, d.AutoOff);
  return s;
}

Outcome saveDialogSettings(const QString &iniFileName, const DialogSettings &s) {
  IniFile ini = IniFile::load(iniFileName);
  ini.writeInteger(Settings, QStringLiteral("Rate"), s.Rate);
  ini.writeInteger(Settings, QStringLiteral("Thick"), s.Thick[0]);
  ini.writeInteger(Settings, QStringLiteral("Thick2"), s.Thick[1]);
  ini.writeInteger(Settings, QStringLiteral("RangeA"), s.RangeA);
  ini.writeInteger(Settings, QStringLiteral("RangeG"), s.RangeG);
  ini.writeInteger(Settings, QStringLiteral("AutoOff"), s.AutoOff);
  return saved(ini, iniFileName);
}

LiveFeedSettings loadLiveFeedSettings(const QString &iniFileName) {
  const IniFile ini = IniFile::load(iniFileName);
  const LiveFeedSettings d;
  LiveFeedSettings s;
  // Only exactly 1 switches the feed on; a missing key or any other number leaves it off.
  s.Enabled = ini.readInteger(LiveFeed, QStringLiteral("Enabled"), 0) == 1;
  const int port = ini.readInteger(LiveFeed, QStringLiteral("Port"), d.Port);
  // Port 0 and numbers beyond 16 bits, such as 70000, give the default port.
  s.Port = port >= 1 && port <= 65535 ? port : d.Port;
  // Commas and white space separate alike in any mixture, so "a, b  c" gives three entries.
  // Skipping empty parts makes an empty text an empty list, not a list of one empty origin.
  static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
  s.AllowedOrigins =
      ini.readText(LiveFeed, QStringLiteral("AllowedOrigins")).split(separators, Qt::SkipEmptyParts);
  return s;
}

Outcome saveLiveFeedSettings(const QString &iniFileName, const LiveFeedSettings &s) {
  IniFile ini = IniFile::load(iniFileName);
  ini.writeInteger(LiveFeed, QStringLiteral("Enabled"), s.Enabled ? 1 : 0);
  ini.writeInteger(LiveFeed, QStringLiteral("Port"), s.Port);
  // The loader splits this text again, so an origin must not contain a comma or white space
  // itself.
  ini.writeText(LiveFeed, QStringLiteral("AllowedOrigins"), s.AllowedOrigins.join(QStringLiteral(", ")));
  return saved(ini, iniFileName);
}

QString iniFileNameFor(const QString &executablePath, const QString &configFolder) {
  const QFileInfo executable(executablePath);
  // Only the last suffix is dropped: "tool.v2.exe" gives "tool.v2.ini".
  const QString fileName = executable.completeBaseName() + QStringLiteral(".ini");
  const QString beside = executable.absoluteDir().filePath(fileName);
  const QFileInfo existing(beside);
  // Tested before writability, so an installed program uses the configuration folder even when run
  // with rights to write beside itself.
  if (isInstalledProgram(executablePath)) return QDir(configFolder).filePath(fileName);
  // A writable file already there is enough, even if its folder would not allow creating one.
  if (QFileInfo(executable.absolutePath()).isWritable() || (existing.exists() && existing.isWritable()))
    return beside;
  return QDir(configFolder).filePath(fileName);
}

QString iniFileNameFor(const QString &executablePath) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  // The generic location is the fallback when Qt has no application-specific one to offer.
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return iniFileNameFor(executablePath, folder);
}
