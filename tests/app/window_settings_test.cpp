#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include "dialogs/tform3.h"
#include "files/settings/ini_file.h"
#include "support/main_window_fixture.h"
#include "support/named_widget.h"

namespace {

class WindowSettings : public MainWindowFixture {
 protected:
  void SetUp() override { context.IniFileName = workDir.filePath("kelvra.ini"); }
  void writeIni(const QByteArray &text) {
    QFile file(context.IniFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
};

}  // namespace

TEST_F(WindowSettings, FirstStartSelectsTheFileDefaults) {
  makeWindow();
  form->show();
  EXPECT_EQ(widget<QComboBox>(*form, "AmpComboBox").currentText(), "x0.25");
  TForm3 dialog(op);
  dialog.setIniFileName(context.IniFileName);
  dialog.show();
  EXPECT_EQ(widget<QComboBox>(dialog, "ComboBox1").currentText(), "0.05s");
  EXPECT_EQ(widget<QComboBox>(dialog, "ComboBox3").currentText(), "+/-125deg/s");
  EXPECT_EQ(widget<QComboBox>(dialog, "ComboBox4").currentText(), "Disable");
  EXPECT_EQ(widget<QLineEdit>(dialog, "Edit1").text(), " 3.0mm");
  EXPECT_EQ(dialog.Choices.thickness[1], 30);
}

TEST_F(WindowSettings, PlacementAndDisplayChoicesSurviveARestart) {
  {
    makeWindow();
    form->show();
    form->setGeometry(100, 50, 1200, 700);
    widget<QComboBox>(*form, "DataComboBox").setCurrentIndex(2);
    widget<QComboBox>(*form, "SensorComboBox").setCurrentIndex(1);
    ASSERT_TRUE(form->close());
  }
  makeWindow();
  form->show();
  EXPECT_EQ(form->geometry(), QRect(100, 50, 1200, 700));
  EXPECT_EQ(widget<QComboBox>(*form, "DataComboBox").currentText(), "TOHb");
  EXPECT_EQ(widget<QComboBox>(*form, "SensorComboBox").currentIndex(), 1);
}

TEST_F(WindowSettings, SmallOrPartialPlacementsAreRaisedOrIgnored) {
  writeIni("[Form]\nTop=40\nLeft=30\nWidth=640\nHeight=500\n");
  {
    makeWindow();
    form->show();
    EXPECT_EQ(form->geometry(), QRect(30, 40, 1024, 600));
  }
  writeIni("[Form]\nTop=40\nLeft=0\nWidth=1100\nHeight=700\n");
  makeWindow();
  form->show();
  EXPECT_NE(form->width(), 1100);
}

TEST_F(WindowSettings, DialogWritesItsKeysOnEveryClose) {
  writeIni("; kept\n[Other]\nx=1\n");
  TForm3 dialog(op);
  dialog.setIniFileName(context.IniFileName);
  dialog.show();
  widget<QComboBox>(dialog, "ComboBox1").setCurrentIndex(4);
  widget<QComboBox>(dialog, "ComboBox2").setCurrentIndex(2);
  dialog.reject();  // the Close button
  const IniFile ini = IniFile::load(context.IniFileName);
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
    QByteArray form;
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
    writeIni("; kept comment\n[Form]\n" + c.form +
             "[Settings]\nAverage=99999999999\nAmplifier=-3\nDataDisp=\x01\n[Mine]\nx=1\n");
    {
      makeWindow();
      form->show();
      // The frame may push the client area by its border; the window lies on the screen.
      EXPECT_TRUE(screen.intersects(form->geometry())) << c.what;
      EXPECT_TRUE(form->width() <= screen.width() && form->height() <= screen.height()) << c.what;
      if (!c.size.isEmpty()) {
        EXPECT_EQ(form->size(), c.size) << c.what;
      }
      EXPECT_EQ(widget<QComboBox>(*form, "AveComboBox").currentIndex(), 0) << c.what;
      EXPECT_EQ(widget<QComboBox>(*form, "AmpComboBox").currentText(), "x0.25") << c.what;
      ASSERT_TRUE(form->close()) << c.what;
    }
    QFile file(context.IniFileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("; kept comment\n[Form]\n")) << c.what;
    EXPECT_TRUE(text.endsWith("[Mine]\nx=1\n")) << c.what;
  }

  QFile::remove(context.IniFileName);
  ASSERT_EQ(mkfifo(QFile::encodeName(context.IniFileName).constData(), 0600), 0);
  {
    makeWindow();
    form->show();
    EXPECT_EQ(widget<QComboBox>(*form, "AmpComboBox").currentText(), "x0.25");
    ASSERT_TRUE(form->close());
  }
  EXPECT_FALSE(QFileInfo(context.IniFileName).isFile()) << "the pipe is still a pipe";
  EXPECT_EQ(op.errors.last(), "Unable to write to " + QDir::toNativeSeparators(context.IniFileName));
}
