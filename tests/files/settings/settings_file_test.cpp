/*
 * Runs the settings through real ini files in a temporary folder and compares both the values
 * loaded and the text left behind. Many tests write a text, load a structure from it, save one
 * back and look at the file again, because a save edits the file around keys it does not own.
 * Loading has no error result: what is missing or unusable comes back as its default. Saving
 * returns an Outcome, whose message names the file on failure. The window, dialog, live feed and
 * mark presets each have their own load and save pair but can share one file.
 */
#include "files/settings/settings_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <tuple>

#include "files/settings/ini_file.h"

namespace {

// Gives each test a temporary folder of its own, so no settings carry over from one test to the
// next.
class SettingsFileTest : public ::testing::Test {
 protected:
  QString path() const { return folder.filePath(QStringLiteral("kelvra.ini")); }
  // Replaces the whole file, since WriteOnly truncates it. The ASSERT needs a void function and
  // leaves only this helper when it fails; the calling test goes on.
  void write(const QByteArray &text) const {
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  // A file that cannot be opened reads as empty, so this alone cannot tell a missing file from an
  // empty one.
  QByteArray text() const {
    QFile file(path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir folder;
};

}  // namespace

TEST_F(SettingsFileTest, DefaultsWithoutAFile) {
  const MainWindowSettings window = settings_file::loadMainWindowSettings(path());
  EXPECT_EQ(window.top, -1);
  EXPECT_EQ(window.left, -1);
  EXPECT_EQ(window.width, -1);
  EXPECT_EQ(window.height, -1);
  EXPECT_EQ(window.average, 0);
  EXPECT_EQ(window.amplifier, 0);  // "x0.25"
  EXPECT_EQ(window.dataDisplay, 0);
  EXPECT_EQ(window.sensorDisplay, 0);
  const DialogSettings dialog = settings_file::loadDialogSettings(path());
  EXPECT_EQ(dialog.rate, 0);
  EXPECT_EQ(dialog.thickness[0], 30);
  EXPECT_EQ(dialog.thickness[1], 30);
  EXPECT_EQ(dialog.accRange, 0);
  EXPECT_EQ(dialog.gyroRange, 0);
  EXPECT_EQ(dialog.autoOff, 0);
  // Loading must not create the file as a side effect.
  EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(SettingsFileTest, EveryKeyRoundTrips) {
  // The values are given in member order. Thicknesses of 10 and 110 are both kept, while 5 and 111
  // are refused in a later test.
  const MainWindowSettings window{50, 100, 1200, 700, 5, 4, 2, 2};
  const DialogSettings dialog{5, {10, 110}, 3, 4, 3};
  EXPECT_TRUE(settings_file::saveMainWindowSettings(path(), window).ok());
  EXPECT_TRUE(settings_file::saveDialogSettings(path(), dialog).ok());
  const MainWindowSettings w = settings_file::loadMainWindowSettings(path());
  EXPECT_EQ(
      std::tie(w.top, w.left, w.width, w.height, w.average, w.amplifier, w.dataDisplay, w.sensorDisplay),
      std::tie(window.top, window.left, window.width, window.height, window.average, window.amplifier,
               window.dataDisplay, window.sensorDisplay));
  const DialogSettings d = settings_file::loadDialogSettings(path());
  EXPECT_EQ(std::tie(d.rate, d.thickness[0], d.thickness[1], d.accRange, d.gyroRange, d.autoOff),
            std::tie(dialog.rate, dialog.thickness[0], dialog.thickness[1], dialog.accRange, dialog.gyroRange,
                     dialog.autoOff));
  // With no file to preserve, the text is built from nothing: LF line ends, a blank line between
  // sections, and the window's and the dialog's keys together in one [Settings] section.
  EXPECT_EQ(
      text(),
      "[Form]\nTop=50\nLeft=100\nWidth=1200\nHeight=700\n\n[Settings]\nAverage=5\nAmplifier=4\nDataDisp=2\n"
      "SensorDisp=2\nRate=5\nThick=10\nThick2=110\nRangeA=3\nRangeG=4\nAutoOff=3\n");
}

TEST_F(SettingsFileTest, OtherSectionsKeysAndCommentsSurviveAWrite) {
  // Section and key names match whatever their case: [settings] and RATE are found and keep their
  // spelling. The keys not yet there go at the end of that section, before its blank line, with
  // the file's own CRLF line ends.
  write(
      "; written by hand\r\n[Other]\r\nName=kept\r\n\r\n[settings]\r\n# the dialog\r\nRATE=2\r\nExtra = "
      "9\r\n\r\n"
      "[Tail]\r\nx=1\r\n");
  DialogSettings dialog;
  dialog.rate = 4;
  ASSERT_TRUE(settings_file::saveDialogSettings(path(), dialog).ok());
  EXPECT_EQ(
      text(),
      "; written by hand\r\n[Other]\r\nName=kept\r\n\r\n[settings]\r\n# the dialog\r\nRATE=4\r\nExtra = 9\r\n"
      "Thick=30\r\nThick2=30\r\nRangeA=0\r\nRangeG=0\r\nAutoOff=0\r\n\r\n[Tail]\r\nx=1\r\n");
}

TEST_F(SettingsFileTest, ValuesThatCannotBeUsedReadAsTheDefault) {
  // Each value is judged by itself, so RangeA=3 is kept between refused neighbours. Spaces around
  // a number are dropped, which makes " 12 " read as 12, while 1.5 is no integer and gives the
  // default.
  write(
      "[Form]\nTop= 12 "
      "\nLeft=-5\n[Settings]\nAverage=abc\nAmplifier=9\nDataDisp=-1\nSensorDisp=2\nRate=6\nThick=5\n"
      "Thick2=111\nRangeA=3\nRangeG=5\nAutoOff=1.5\n");
  const MainWindowSettings w = settings_file::loadMainWindowSettings(path());
  EXPECT_EQ(w.top, 12);
  EXPECT_EQ(w.left, -5);  // placement values are not list indices; the window judges them
  EXPECT_EQ(w.average, 0);
  EXPECT_EQ(w.amplifier, 0);
  EXPECT_EQ(w.dataDisplay, 0);
  EXPECT_EQ(w.sensorDisplay, 2);
  const DialogSettings d = settings_file::loadDialogSettings(path());
  EXPECT_EQ(d.rate, 0);
  EXPECT_EQ(d.thickness[0], 30);
  EXPECT_EQ(d.thickness[1], 30);
  EXPECT_EQ(d.accRange, 3);
  EXPECT_EQ(d.gyroRange, 0);
  EXPECT_EQ(d.autoOff, 0);
}

TEST_F(SettingsFileTest, HostileValuesReadAsTheirDefaults) {
  // The literal is split after \x00 because a hex escape takes in every hex digit that follows, so
  // the 7 would become part of it.
  const char hostile[] =
      "; hand-edited\n[Form]\nTop=99999999999\nLeft=-2147483648\nWidth=16777216\nHeight=\x01\xff\x00"
      "7\n[Settings]\nAverage=-2147483648\nAmplifier=4294967297\nDataDisp=\xef\xbf\xbd\nSensorDisp=1e3\n"
      "Thick=2147483647\nThick2=-110\nRate=+5\n[Other]\nx=1\n";
  // The length is passed explicitly, less the closing NUL, because the text holds a zero byte at
  // which a plain C string would end.
  write(QByteArray(hostile, sizeof hostile - 1));
  const MainWindowSettings w = settings_file::loadMainWindowSettings(path());
  EXPECT_EQ(std::tie(w.top, w.left, w.width, w.height), std::make_tuple(-1, -1, -1, -1));
  // 4294967297 is 2^32 + 1: cut to 32 bits it would become 1 and pass for a real choice, so the
  // default 0 shows that it was refused as too large.
  EXPECT_EQ(std::tie(w.average, w.amplifier, w.dataDisplay, w.sensorDisplay), std::make_tuple(0, 0, 0, 0));
  const DialogSettings d = settings_file::loadDialogSettings(path());
  EXPECT_EQ(std::tie(d.thickness[0], d.thickness[1], d.rate), std::make_tuple(30, 30, 5));
  // Saving the window settings replaces only the window's keys. The dialog's Thick2=-110 stays in
  // the file as written, although it loads as 30.
  ASSERT_TRUE(settings_file::saveMainWindowSettings(path(), MainWindowSettings{}).ok());
  EXPECT_TRUE(text().startsWith("; hand-edited\n[Form]\nTop=-1\n"));
  EXPECT_TRUE(text().contains("[Other]\nx=1\n"));
  EXPECT_TRUE(text().contains(QByteArray("Thick2=-110\n")));
}

// A byte-order mark must not hide the first section: the values read, and a write keeps one
// section of each name (and the mark).
TEST_F(SettingsFileTest, ByteOrderMarkIsReadAsIfAbsent) {
  write("\xEF\xBB\xBF[Form]\r\nTop=40\r\nLeft=30\r\nWidth=1100\r\nHeight=700\r\n");
  const MainWindowSettings w = settings_file::loadMainWindowSettings(path());
  EXPECT_EQ(std::tie(w.top, w.left, w.width, w.height), std::make_tuple(40, 30, 1100, 700));
  ASSERT_TRUE(settings_file::saveMainWindowSettings(path(), w).ok());
  EXPECT_TRUE(text().startsWith("\xEF\xBB\xBF[Form]\r\nTop=40\r\n"));
  EXPECT_EQ(text().count("[Form]"), 1);
}

// A pipe, a device or a huge file is neither read (it would block or exhaust the start) nor
// replaced by a write.
TEST_F(SettingsFileTest, OnlyRegularFilesOfBoundedSizeAreReadAndWritten) {
  const QString fifo = folder.filePath(QStringLiteral("fifo.ini"));
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // The semicolons alone fill SizeMax, so the section before them takes the file over the limit.
  // Average=3 is a valid value, and reading 0 below therefore shows that the file was not read.
  write("[Settings]\nAverage=3\n" + QByteArray(IniFile::SizeMax, ';'));
  const QString huge = path();
  for (const QString &name : {fifo, huge, QStringLiteral("/dev/zero")}) {
    const QFileInfo before(name);
    EXPECT_EQ(settings_file::loadMainWindowSettings(name).average, 0) << name.toStdString();
    const Outcome result = settings_file::saveMainWindowSettings(name, MainWindowSettings{});
    EXPECT_FALSE(result.ok()) << name.toStdString();
    EXPECT_EQ(result.message, QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(name));
    const QFileInfo after(name);
    EXPECT_EQ(after.isFile(), before.isFile()) << name.toStdString();
    EXPECT_EQ(after.size(), before.size()) << name.toStdString();
  }
}

TEST_F(SettingsFileTest, FileThatCannotBeWritten) {
  // A path that runs through a plain file fails for every user, whereas folder permissions would
  // not stop a test run as root.
  const QString blocked = folder.filePath(QStringLiteral("file/kelvra.ini"));
  QFile plain(folder.filePath(QStringLiteral("file")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));  // a file where the folder should be
  plain.close();
  const Outcome result = settings_file::saveMainWindowSettings(blocked, MainWindowSettings{});
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.message, QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(blocked));
}

// The ini file takes the executable's name, case kept and .exe replaced, so Kelvra.exe gives
// Kelvra.ini. It lies beside the program only if that folder can be written and the program is not
// an installed one; otherwise it goes to the configuration folder.
TEST(IniFileName, BesideTheExecutableOrInTheConfigurationFolder) {
  QTemporaryDir folder;
  const QString bin = folder.filePath(QStringLiteral("bin"));
  ASSERT_TRUE(QDir().mkpath(bin));
  const QString config = folder.filePath(QStringLiteral("config"));
  EXPECT_EQ(settings_file::iniFileNameFor(bin + QStringLiteral("/kelvra"), config),
            bin + QStringLiteral("/kelvra.ini"));
  EXPECT_EQ(settings_file::iniFileNameFor(bin + QStringLiteral("/Kelvra.exe"), config),
            bin + QStringLiteral("/Kelvra.ini"));
  // A folder that cannot be written, as one that does not exist.
  const QString gone = folder.filePath(QStringLiteral("gone"));
  EXPECT_EQ(settings_file::iniFileNameFor(gone + QStringLiteral("/kelvra"), config),
            config + QStringLiteral("/kelvra.ini"));
  // An installed program keeps its settings per user, even when run by one who may write /usr/bin.
  EXPECT_EQ(settings_file::iniFileNameFor(QStringLiteral("/usr/bin/kelvra"), config),
            config + QStringLiteral("/kelvra.ini"));
}

// The live feed stays off unless switched on exactly, on a port that exists, and lets in the web
// origins listed however they are separated.
TEST_F(SettingsFileTest, LiveFeedIsOffByDefaultAndReadsOnlyWhatItCanUse) {
  struct Case {
    const char *name;
    QByteArray section;
    bool enabled;
    int port;
    QStringList origins;
  };
  const Case cases[] = {
      {"no section", "", false, 8730, {}},
      {"switched on", "Enabled=1\nPort=9000\n", true, 9000, {}},
      {"anything but 1 is off", "Enabled=yes\nPort=0\n", false, 8730, {}},
      {"a port beyond 65535", "Enabled=2\nPort=65536\n", false, 8730, {}},
      {"a negative port", "Port=-80\n", false, 8730, {}},
      {"origins by commas and spaces",
       "AllowedOrigins= http://localhost:3000,https://lab.example  http://a:1 ,\n",
       false,
       8730,
       {"http://localhost:3000", "https://lab.example", "http://a:1"}},
  };
  for (const Case &c : cases) {
    // Each case replaces the whole file, so no key from the case before can leak into this one.
    // The trailing comma in the origins case must not add an empty origin.
    write("[LiveFeed]\n" + c.section);
    const LiveFeedSettings s = settings_file::loadLiveFeedSettings(path());
    EXPECT_EQ(s.enabled, c.enabled) << c.name;
    EXPECT_EQ(s.port, c.port) << c.name;
    EXPECT_EQ(s.allowedOrigins, c.origins) << c.name;
  }
  // With the old file gone, the text checked at the end comes from this save alone.
  ASSERT_TRUE(QFile::remove(path()));
  // The origins are written joined by a comma and a space, a form the loader splits again into the
  // same list.
  const LiveFeedSettings chosen{true, 1234, {"http://localhost:3000", "http://b:2"}};
  ASSERT_TRUE(settings_file::saveLiveFeedSettings(path(), chosen).ok());
  const LiveFeedSettings back = settings_file::loadLiveFeedSettings(path());
  EXPECT_EQ(std::tie(back.enabled, back.port, back.allowedOrigins),
            std::tie(chosen.enabled, chosen.port, chosen.allowedOrigins));
  EXPECT_TRUE(text().contains(
      "[LiveFeed]\nEnabled=1\nPort=1234\nAllowedOrigins=http://localhost:3000, http://b:2\n"));
}

// The keys' labels come back as they were set, in Japanese too, one clean line each, and the other
// sections stay as they were.
TEST_F(SettingsFileTest, MarkPresetsRoundTripAsCleanLinesBesideTheOtherSections) {
  // Keys count from 1 and labels from 0, so Key2 fills labels[1]. The tab and spaces around the
  // label are trimmed.
  write("[Settings]\nRate=3\n[MarkPresets]\nKey2=\t cuff off \nKey10=ignored\n");
  const MarkPresets read = settings_file::loadMarkPresets(path());
  EXPECT_EQ(read.labels[0], QString());
  EXPECT_EQ(read.labels[1], QStringLiteral("cuff off"));

  // labels[1] is left empty on purpose: the save has to clear the "cuff off" that Key2 held, not
  // leave it standing.
  MarkPresets chosen;
  chosen.labels[0] = QStringLiteral("cuff on");
  chosen.labels[2] = QString::fromUtf8("カフ 解放");
  // Written as it is, the line break would split the label over two lines of the ini file; it
  // comes back as a space.
  chosen.labels[8] = QStringLiteral("two\nlines");
  ASSERT_TRUE(settings_file::saveMarkPresets(path(), chosen).ok());
  const MarkPresets back = settings_file::loadMarkPresets(path());
  const QString expected[MarkPresets::Count] = {
      "cuff on", "", QString::fromUtf8("カフ 解放"), "", "", "", "", "", "two lines"};
  for (int i = 0; i < MarkPresets::Count; ++i) EXPECT_EQ(back.labels[i], expected[i]) << "key " << i + 1;
  EXPECT_EQ(settings_file::loadDialogSettings(path()).rate, 3);
}
