/*
 * Translates settings structures to and from entries of the settings file, and picks where that
 * file lies. The main window's and the dialog's integers are driven by tables: a Key row ties an
 * entry to a member and its range, and load and save walk the same rows. The live feed and the
 * mark presets hold other types and are converted one by one. Each group's save reads the file
 * again, sets its own keys and ends in saveIni, so entries of the other groups survive.
 */
#include "files/settings/settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "data/acquisition.h"
#include "data/mark.h"
#include "files/settings/ini_file.h"
#include "files/settings/install_layout.h"

namespace settings_file {

namespace {

const QString Form = QStringLiteral("Form");
const QString Settings = QStringLiteral("Settings");
const QString LiveFeed = QStringLiteral("LiveFeed");
const QString Presets = QStringLiteral("MarkPresets");

// Indices count from 0 and the keys from 1, so index 8 is "Key9".
QString presetKey(int index) {
  return QStringLiteral("Key%1").arg(index + 1);
}

// A window edge or size as the window system addresses it.
constexpr int PlacementLimit = 32767;

// One integer of the file: where it lives, which member holds it and the values it may take; a
// value outside them, or none, reads as the member's default.
template <typename Part>
struct Key {
  const QString &section;
  const char *name;
  // Returns a reference, so one function serves both reading and writing the member. It can also
  // reach an array element such as thickness[1], which a pointer to member cannot name.
  int &(*member)(Part &);
  // Both ends are allowed values: 0 to 5 for "Average" admits six choices.
  int low, high;
};

// The lists' sizes bound the main window's indices: "none", "3 points" ... "11 points"; "x0.25" ...
// "x4"; "OXHb", "DXHb", "TOHb"; "none", "Accelerometer", "Gyroscope".
const Key<MainWindowSettings> MainWindowKeys[] = {
    {Form, "Top", [](MainWindowSettings &s) -> int & { return s.top; }, -PlacementLimit, PlacementLimit},
    {Form, "Left", [](MainWindowSettings &s) -> int & { return s.left; }, -PlacementLimit, PlacementLimit},
    {Form, "Width", [](MainWindowSettings &s) -> int & { return s.width; }, -PlacementLimit, PlacementLimit},
    {Form, "Height", [](MainWindowSettings &s) -> int & { return s.height; }, -PlacementLimit,
     PlacementLimit},
    {Settings, "Average", [](MainWindowSettings &s) -> int & { return s.average; }, 0, 5},
    {Settings, "Amplifier", [](MainWindowSettings &s) -> int & { return s.amplifier; }, 0, 4},
    {Settings, "DataDisp", [](MainWindowSettings &s) -> int & { return s.dataDisplay; }, 0, 2},
    {Settings, "SensorDisp", [](MainWindowSettings &s) -> int & { return s.sensorDisplay; }, 0, 2},
};

// The upper bounds of the list choices are the counts less one, so they follow when a list changes
// its length. The two thickness rows share one array, one element per row.
const Key<DialogSettings> DialogKeys[] = {
    {Settings, "Rate", [](DialogSettings &s) -> int & { return s.rate; }, 0, RateCount - 1},
    {Settings, "Thick", [](DialogSettings &s) -> int & { return s.thickness[0]; }, ThickMin, ThickMax},
    {Settings, "Thick2", [](DialogSettings &s) -> int & { return s.thickness[1]; }, ThickMin, ThickMax},
    {Settings, "RangeA", [](DialogSettings &s) -> int & { return s.accRange; }, 0, AccRangeCount - 1},
    {Settings, "RangeG", [](DialogSettings &s) -> int & { return s.gyroRange; }, 0, GyroRangeCount - 1},
    {Settings, "AutoOff", [](DialogSettings &s) -> int & { return s.autoOff; }, 0, AutoOffCount - 1},
};

// Part and Count are deduced from the table passed in, so a further integer setting takes a member
// and a row, with no change here.
template <typename Part, size_t Count>
Part load(const QString &iniFileName, const Key<Part> (&keys)[Count]) {
  const IniFile ini = IniFile::load(iniFileName);
  Part part;
  for (const Key<Part> &key : keys) {
    // Still holds the structure's default at this point, which makes it the fallback for an absent
    // or malformed entry.
    int &value = key.member(part);
    const int read = ini.readInteger(key.section, QLatin1String(key.name), value);
    // An entry outside the range leaves the default standing: "Amplifier=7" exceeds 4, so the
    // amplifier stays 0.
    if (read >= key.low && read <= key.high) value = read;
  }
  return part;
}

// Takes the part by value because the rows' functions need a structure they can modify.
template <typename Part, size_t Count>
Outcome save(const QString &iniFileName, Part part, const Key<Part> (&keys)[Count]) {
  IniFile ini = IniFile::load(iniFileName);
  // Values are written as given; the ranges are applied only on loading.
  for (const Key<Part> &key : keys) ini.writeInteger(key.section, QLatin1String(key.name), key.member(part));
  return saveIni(ini, iniFileName);
}

}  // namespace

// IniFile::save tells only success or failure, so a file that was not read whole, a refused path
// and a failed write all end in this one message.
Outcome saveIni(IniFile &ini, const QString &iniFileName) {
  if (ini.save(iniFileName)) return {};
  return Outcome::failure(QCoreApplication::translate("Files", "Unable to write to %1")
                              .arg(QDir::toNativeSeparators(iniFileName)));
}

MainWindowSettings loadMainWindowSettings(const QString &iniFileName) {
  return load(iniFileName, MainWindowKeys);
}

Outcome saveMainWindowSettings(const QString &iniFileName, const MainWindowSettings &settings) {
  return save(iniFileName, settings, MainWindowKeys);
}

DialogSettings loadDialogSettings(const QString &iniFileName) {
  return load(iniFileName, DialogKeys);
}

Outcome saveDialogSettings(const QString &iniFileName, const DialogSettings &settings) {
  return save(iniFileName, settings, DialogKeys);
}

LiveFeedSettings loadLiveFeedSettings(const QString &iniFileName) {
  const IniFile ini = IniFile::load(iniFileName);
  LiveFeedSettings s;
  // Only the number 1 switches the feed on; any other number or a word such as "true" leaves it
  // off.
  s.enabled = ini.readInteger(LiveFeed, QStringLiteral("Enabled"), 0) == 1;
  const int port = ini.readInteger(LiveFeed, QStringLiteral("Port"), s.port);
  // Port 0 or 70000 is ignored and the default port stays.
  if (port >= 1 && port <= 65535) s.port = port;
  // Static, so the pattern is built once. A run of spaces and commas counts as one separator, and
  // empty parts are skipped, so "a, b," gives just "a" and "b".
  static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
  s.allowedOrigins =
      ini.readText(LiveFeed, QStringLiteral("AllowedOrigins")).split(separators, Qt::SkipEmptyParts);
  return s;
}

Outcome saveLiveFeedSettings(const QString &iniFileName, const LiveFeedSettings &s) {
  IniFile ini = IniFile::load(iniFileName);
  ini.writeInteger(LiveFeed, QStringLiteral("Enabled"), s.enabled ? 1 : 0);
  ini.writeInteger(LiveFeed, QStringLiteral("Port"), s.port);
  // The separator must be one that the loading pattern splits on, or the list would come back as a
  // single origin.
  ini.writeText(LiveFeed, QStringLiteral("AllowedOrigins"), s.allowedOrigins.join(QStringLiteral(", ")));
  return saveIni(ini, iniFileName);
}

// Labels are cleaned here as well as on saving, since the text in the file may have been edited by
// hand.
MarkPresets loadMarkPresets(const QString &iniFileName) {
  const IniFile ini = IniFile::load(iniFileName);
  MarkPresets presets;
  for (int i = 0; i < MarkPresets::Count; ++i)
    presets.labels[i] = marks::cleanLabel(ini.readText(Presets, presetKey(i)));
  return presets;
}

Outcome saveMarkPresets(const QString &iniFileName, const MarkPresets &presets) {
  IniFile ini = IniFile::load(iniFileName);
  // Empty labels are written too, so clearing a preset replaces the label stored before.
  for (int i = 0; i < MarkPresets::Count; ++i)
    ini.writeText(Presets, presetKey(i), marks::cleanLabel(presets.labels[i]));
  return saveIni(ini, iniFileName);
}

QString iniFileNameFor(const QString &executablePath, const QString &configFolder) {
  const QFileInfo executable(executablePath);
  // Only the last extension is dropped: "app.v2.bin" gives "app.v2.ini".
  const QString fileName = executable.completeBaseName() + QStringLiteral(".ini");
  const QString beside = executable.absoluteDir().filePath(fileName);
  const QFileInfo existing(beside);
  // Comes before the test for writing, so an installed program uses the configuration folder even
  // when its user may write to the program's folder.
  if (install_layout::isInstalledProgram(executablePath)) return QDir(configFolder).filePath(fileName);
  // A writable settings file already beside the executable stays in use although its folder is
  // closed to new files; IniFile::save can write such a file directly.
  if (QFileInfo(executable.absolutePath()).isWritable() || (existing.exists() && existing.isWritable()))
    return beside;
  return QDir(configFolder).filePath(fileName);
}

QString iniFileNameFor(const QString &executablePath) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  // The general configuration folder stands in when the system names none for this program.
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return iniFileNameFor(executablePath, folder);
}

}  // namespace settings_file
