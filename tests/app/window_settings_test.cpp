/*
 * Runs the main window and the connection dialog against an ini file in the work folder and checks
 * what they take from it and what they write back. A test first puts the file in place or leaves
 * it alone, then shows the window or dialog. Closing is the step that saves, so tests that look
 * for stored values close first. The last test feeds unusable values and finally puts a named pipe
 * at the file's path.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include "dialogs/connection_dialog.h"
#include "files/settings/ini_file.h"
#include "support/main_window_fixture.h"
#include "support/named_widget.h"

namespace {

class WindowSettings : public MainWindowFixture {
 protected:
  // The path must be set before makeWindow; tests hand the same path to the dialog, so both work
  // on one file.
  void SetUp() override { context.iniFileName = workDir.filePath("kelvra.ini"); }
  // WriteOnly truncates, so each call replaces the whole file, and the QFile destructor flushes it
  // before a window reads it. A failed ASSERT leaves just this helper, not the calling test.
  void writeIni(const QByteArray &text) {
    QFile file(context.iniFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
};

}  // namespace

TEST_F(WindowSettings, FirstStartSelectsTheFileDefaults) {
  makeWindow();
  window->show();
  EXPECT_EQ(widget<QComboBox>(*window, "scalingBox").currentText(), "x0.25");
  ConnectionDialog dialog(op);
  dialog.setIniFileName(context.iniFileName);
  dialog.show();
  EXPECT_EQ(widget<QComboBox>(dialog, "rateBox").currentText(), "0.05s");
  EXPECT_EQ(widget<QComboBox>(dialog, "gyroscopeBox").currentText(), "+/-125deg/s");
  EXPECT_EQ(widget<QComboBox>(dialog, "autoOffBox").currentText(), "Disable");
  EXPECT_EQ(widget<QDoubleSpinBox>(dialog, "thicknessBox1").text(), "3.0mm");
  // The choice is held in tenths of a millimetre: 30 is the 3.0mm shown by the box.
  EXPECT_EQ(dialog.choices.thickness[1], 30);
}

TEST_F(WindowSettings, PlacementAndDisplayChoicesSurviveARestart) {
  {
    makeWindow();
    window->show();
    window->setGeometry(100, 50, 1200, 700);
    widget<QComboBox>(*window, "quantityBox").setCurrentIndex(2);
    widget<QComboBox>(*window, "motionBox").setCurrentIndex(1);
    // This close has to succeed because it stores what the second window is expected to show.
    ASSERT_TRUE(window->close());
  }
  makeWindow();
  window->show();
  EXPECT_EQ(window->geometry(), QRect(100, 50, 1200, 700));
  EXPECT_EQ(widget<QComboBox>(*window, "quantityBox").currentText(), "TOHb");
  EXPECT_EQ(widget<QComboBox>(*window, "motionBox").currentIndex(), 1);
}

// In the first file the position is kept while 640 x 500 grows to 1024 x 600. In the second,
// Left=0 makes the whole placement count as absent, so its width of 1100 is not taken over either.
TEST_F(WindowSettings, SmallOrPartialPlacementsAreRaisedOrIgnored) {
  writeIni("[Form]\nTop=40\nLeft=30\nWidth=640\nHeight=500\n");
  {
    makeWindow();
    window->show();
    EXPECT_EQ(window->geometry(), QRect(30, 40, 1024, 600));
  }
  writeIni("[Form]\nTop=40\nLeft=0\nWidth=1100\nHeight=700\n");
  makeWindow();
  window->show();
  EXPECT_NE(window->width(), 1100);
}

TEST_F(WindowSettings, DialogWritesItsKeysOnEveryClose) {
  writeIni("; kept\n[Other]\nx=1\n");
  ConnectionDialog dialog(op);
  dialog.setIniFileName(context.iniFileName);
  dialog.show();
  widget<QComboBox>(dialog, "rateBox").setCurrentIndex(4);
  widget<QComboBox>(dialog, "accelerometerBox").setCurrentIndex(2);
  dialog.reject();  // the Close button
  const IniFile ini = IniFile::load(context.iniFileName);
  // The fallback of -1 tells a missing key from a stored one. The file had no Settings section, so
  // the dialog had to create it. Thick2 is written with its default of 30 although the test never
  // touched that choice.
  EXPECT_EQ(ini.readInteger("Settings", "Rate", -1), 4);
  EXPECT_EQ(ini.readInteger("Settings", "RangeA", -1), 2);
  EXPECT_EQ(ini.readInteger("Settings", "Thick2", -1), 30);
  EXPECT_EQ(ini.readInteger("Other", "x", -1), 1);
}

// The program starts normally whatever its settings file holds, keeps the window on the screen and
// the file's other sections and comments, and never replaces a pipe with a file.
TEST_F(WindowSettings, HostileSettingsFilesStartNormally) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    const char *what;
    // A QByteArray because the binary case contains NUL bytes; its length of 33 is passed
    // explicitly, as a plain C string would end at the first of them.
    QByteArray window;
    QSize size;  // empty: whatever size the window has by default
  } cases[] = {
      {"huge", "Top=100\nLeft=100\nWidth=16777216\nHeight=2147483647\n", {}},
      {"larger than the screen", "Top=100\nLeft=100\nWidth=30000\nHeight=20000\n", screen.size()},
      {"negative", "Top=-2147483648\nLeft=-40\nWidth=-1100\nHeight=-700\n", {}},
      {"off every screen", "Top=20000\nLeft=20000\nWidth=1100\nHeight=700\n", {}},
      {"not numbers", "Top=ten\nLeft=1e3\nWidth=0x400\nHeight=\n", {}},
      {"binary", QByteArray("Top=\x00\x01\nLeft=\xff\xfe\nWidth=\x80\nHeight=7\x00\n", 33), {}},
  };
  for (const auto &c : cases) {
    // Written anew for each case, since closing the window rewrites the file.
    writeIni("; kept comment\n[Form]\n" + c.window +
             "[Settings]\nAverage=99999999999\nAmplifier=-3\nDataDisp=\x01\n[Mine]\nx=1\n");
    {
      makeWindow();
      window->show();
      // The frame may push the client area by its border; the window lies on the screen.
      EXPECT_TRUE(screen.intersects(window->geometry())) << c.what;
      EXPECT_TRUE(window->width() <= screen.width() && window->height() <= screen.height()) << c.what;
      if (!c.size.isEmpty()) {
        EXPECT_EQ(window->size(), c.size) << c.what;
      }
      EXPECT_EQ(widget<QComboBox>(*window, "averageBox").currentIndex(), 0) << c.what;
      EXPECT_EQ(widget<QComboBox>(*window, "scalingBox").currentText(), "x0.25") << c.what;
      ASSERT_TRUE(window->close()) << c.what;
    }
    QFile file(context.iniFileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Values inside Form and Settings may change on close, but the leading comment and the foreign
    // section at the end must come through unchanged.
    EXPECT_TRUE(text.startsWith("; kept comment\n[Form]\n")) << c.what;
    EXPECT_TRUE(text.endsWith("[Mine]\nx=1\n")) << c.what;
  }

  // mkfifo fails if the path already exists, so the file left by the last case has to go first.
  QFile::remove(context.iniFileName);
  ASSERT_EQ(mkfifo(QFile::encodeName(context.iniFileName).constData(), 0600), 0);
  {
    makeWindow();
    // A blocking open of a pipe for reading waits for a writer, so getting past this point shows
    // that start-up did not hang on it.
    window->show();
    EXPECT_EQ(widget<QComboBox>(*window, "scalingBox").currentText(), "x0.25");
    ASSERT_TRUE(window->close());
  }
  EXPECT_FALSE(QFileInfo(context.iniFileName).isFile()) << "the pipe is still a pipe";
  EXPECT_EQ(op.errors.last(), "Unable to write to " + QDir::toNativeSeparators(context.iniFileName));
}
