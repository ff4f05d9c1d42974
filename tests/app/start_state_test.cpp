#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include "app/tform1.h"
#include "app/tform2.h"
#include "support/main_window_fixture.h"
#include "support/named_widget.h"
#include "support/scripted_operator.h"
#include "support/working_folder.h"
#include "view/chart_controller.h"
#include "view/draw_grid.h"

namespace {

class StartState : public MainWindowFixture {
 protected:
  void SetUp() override { makeWindow(); }
};

}  // namespace

TEST_F(StartState, ControlsStartAsTheWindowWasDesigned) {
  EXPECT_EQ(form->windowTitle(), "Kelvra");
  EXPECT_EQ(form->minimumSize(), QSize(1024, 600));
  EXPECT_EQ(widget<QTabWidget>(*form, "PageControl1").currentIndex(), 0);
  EXPECT_EQ(widget<QTabWidget>(*form, "PageControl1").tabText(0), "Measurement");
  EXPECT_EQ(widget<QTabWidget>(*form, "PageControl1").tabText(1), "Monitoring");

  EXPECT_EQ(widget<QPushButton>(*form, "ConnectButton").text(), "Start");
  EXPECT_EQ(tagOf(&widget<QPushButton>(*form, "ConnectButton")), 0);
  EXPECT_TRUE(widget<QPushButton>(*form, "ConnectButton").isEnabled());
  EXPECT_FALSE(widget<QPushButton>(*form, "EventButton").isEnabled());
  EXPECT_EQ(widget<QPushButton>(*form, "CHselButton").text(), "CH1");
  EXPECT_FALSE(widget<QPushButton>(*form, "CHselButton").isEnabled());
  EXPECT_EQ(widget<QComboBox>(*form, "AveComboBox").currentIndex(), 0);
  EXPECT_EQ(widget<QComboBox>(*form, "AmpComboBox").currentText(), "x1");
  EXPECT_EQ(widget<QComboBox>(*form, "DataComboBox").count(), 3);
  EXPECT_EQ(widget<QComboBox>(*form, "SensorComboBox").count(), 3);
  EXPECT_FALSE(widget<QComboBox>(*form, "AveComboBox").isEditable());

  EXPECT_TRUE(widget<QLabel>(*form, "Info1Label").text().isEmpty());
  EXPECT_TRUE(widget<QLabel>(*form, "Info2Label").text().isEmpty());
  EXPECT_TRUE(widget<QScrollBar>(*form, "ScrollBar1").isHidden());
  EXPECT_TRUE(widget<QLabel>(*form, "MsgPanel").isHidden());
  EXPECT_TRUE(widget<QLabel>(*form, "SubMsgPanel").isHidden());
  EXPECT_TRUE(widget<QWidget>(*form, "UploadPanel").isHidden());
  EXPECT_TRUE(widget<QLabel>(*form, "BattPanel1").isHidden());
  EXPECT_TRUE(widget<QLabel>(*form, "BattPanel2").isHidden());
  EXPECT_EQ(widget<QLabel>(*form, "Data1Panel").text(), "00");
  EXPECT_EQ(widget<QLabel>(*form, "Data2Panel").text(), ".00");
  EXPECT_EQ(widget<QLabel>(*form, "Data1NameLabel").palette().color(QPalette::WindowText),
            QColor(255, 0, 255));
  EXPECT_EQ(widget<QPushButton>(*form, "UploadOkButton").text(), "OK");

  EXPECT_TRUE(widget<QAction>(*form, "O1").isEnabled());
  EXPECT_FALSE(widget<QAction>(*form, "S1").isEnabled());
  EXPECT_TRUE(widget<QAction>(*form, "U1").isEnabled());
  EXPECT_TRUE(widget<QAction>(*form, "P1").isEnabled());
  EXPECT_EQ(widget<QMenu>(*form, "F1").title(), "File(&F)");
  EXPECT_EQ(widget<QAction>(*form, "X1").text(), "Exit(&X)");

  EXPECT_EQ(widget<DrawGrid>(*form, "DrawGrid1").Row(), widget<DrawGrid>(*form, "DrawGrid1").RowCount() - 1);
  EXPECT_EQ(widget<DrawGrid>(*form, "DrawGrid1").TopRow(), 1);
  EXPECT_EQ(widget<QPushButton>(*form, "HideButton").text(), "Hide");
  EXPECT_EQ(widget<QPushButton>(*form, "HideCancelButton").text(), "Unhide");
}

TEST_F(StartState, StoreIsEmptyAndDataFolderIsMadeInTheWorkingDirectory) {
  EXPECT_TRUE(program->store().saved);
  EXPECT_EQ(program->store().length(), 0);
  EXPECT_EQ(form->Chart->view().cursorIndex, -1);
  EXPECT_EQ(program->store().BlankData.status, 0x00C0);
  EXPECT_TRUE(QDir(workDir.filePath("Data")).exists());
  EXPECT_EQ(program->files().dataDir, QDir(workDir.path()).filePath("Data"));
  EXPECT_TRUE(context.IniFileName.endsWith(".ini"));
}

TEST_F(StartState, WindowNeverShrinksBelowItsMinimum) {
  form->show();
  form->resize(800, 500);
  EXPECT_GE(form->width(), 1024);
  EXPECT_GE(form->height(), 600);
}

TEST(AboutBox, ShowsTheVersion) {
  TForm2 about;
  EXPECT_EQ(about.VersionLabel->text(), "Ver 1.0.3");
  EXPECT_EQ(about.windowTitle(), "About Kelvra_win");
  EXPECT_EQ(about.size(), QSize(283, 196));
}
