#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "app/app_context.h"
#include "app/tform1.h"
#include "dialogs/tform3.h"
#include "files/ini_file.h"
#include "support/scripted_operator.h"
#include "support/working_folder.h"

namespace {

class WindowSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    context.Op = &op;
    context.Now = &clock;
    context.IniFileName = dir.filePath("kelvra.ini");
  }
  void writeIni(const QByteArray &text) {
    QFile file(context.IniFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  WorkingFolder dir;
  AppContext context;
  ScriptedOperator op;
  ManualClock clock;
};

}  // namespace

TEST_F(WindowSettings, FirstStartSelectsTheFileDefaults) {
  TForm1 form(context);
  form.show();
  EXPECT_EQ(form.AmpComboBox->currentText(), "x0.25");
  TForm3 dialog(op);
  dialog.setIniFileName(context.IniFileName);
  dialog.show();
  EXPECT_EQ(dialog.ComboBox1->currentText(), "0.05s");
  EXPECT_EQ(dialog.ComboBox3->currentText(), "+/-125deg/s");
  EXPECT_EQ(dialog.ComboBox4->currentText(), "Disable");
  EXPECT_EQ(dialog.Edit1->text(), " 3.0mm");
  EXPECT_EQ(dialog.Thick[1], 30);
}

TEST_F(WindowSettings, PlacementAndDisplayChoicesSurviveARestart) {
  {
    TForm1 form(context);
    form.show();
    form.setGeometry(100, 50, 1200, 700);
    form.DataComboBox->setCurrentIndex(2);
    form.SensorComboBox->setCurrentIndex(1);
    ASSERT_TRUE(form.close());
  }
  TForm1 again(context);
  again.show();
  EXPECT_EQ(again.geometry(), QRect(100, 50, 1200, 700));
  EXPECT_EQ(again.DataComboBox->currentText(), "TOHb");
  EXPECT_EQ(again.SensorComboBox->currentIndex(), 1);
}

TEST_F(WindowSettings, SmallOrPartialPlacementsAreRaisedOrIgnored) {
  writeIni("[Form]\nTop=40\nLeft=30\nWidth=640\nHeight=500\n");
  {
    TForm1 form(context);
    form.show();
    EXPECT_EQ(form.geometry(), QRect(30, 40, 1024, 600));
  }
  writeIni("[Form]\nTop=40\nLeft=0\nWidth=1100\nHeight=700\n");
  TForm1 form(context);
  form.show();
  EXPECT_NE(form.width(), 1100);
}

TEST_F(WindowSettings, DialogWritesItsKeysOnEveryClose) {
  writeIni("; kept\n[Other]\nx=1\n");
  TForm3 dialog(op);
  dialog.setIniFileName(context.IniFileName);
  dialog.show();
  dialog.ComboBox1->setCurrentIndex(4);
  dialog.ComboBox2->setCurrentIndex(2);
  dialog.reject();  // the Close button
  const IniFile ini = IniFile::load(context.IniFileName);
  EXPECT_EQ(ini.readInteger("Settings", "Rate", -1), 4);
  EXPECT_EQ(ini.readInteger("Settings", "RangeA", -1), 2);
  EXPECT_EQ(ini.readInteger("Settings", "Thick2", -1), 30);
  EXPECT_EQ(ini.readInteger("Other", "x", -1), 1);
}
