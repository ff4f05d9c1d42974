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

#include "app/app_context.h"
#include "app/tform1.h"
#include "app/tform2.h"
#include "support/main_window_fixture.h"
#include "support/scripted_operator.h"
#include "support/working_folder.h"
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
  EXPECT_EQ(form->PageControl1->currentIndex(), 0);
  EXPECT_EQ(form->PageControl1->tabText(0), "Measurement");
  EXPECT_EQ(form->PageControl1->tabText(1), "Monitoring");

  EXPECT_EQ(form->ConnectButton->text(), "Start");
  EXPECT_EQ(tagOf(form->ConnectButton), 0);
  EXPECT_TRUE(form->ConnectButton->isEnabled());
  EXPECT_FALSE(form->EventButton->isEnabled());
  EXPECT_EQ(form->CHselButton->text(), "CH1");
  EXPECT_FALSE(form->CHselButton->isEnabled());
  EXPECT_EQ(form->AveComboBox->currentIndex(), 0);
  EXPECT_EQ(form->AmpComboBox->currentText(), "x1");
  EXPECT_EQ(form->DataComboBox->count(), 3);
  EXPECT_EQ(form->SensorComboBox->count(), 3);
  EXPECT_FALSE(form->AveComboBox->isEditable());

  EXPECT_TRUE(form->Info1Label->text().isEmpty());
  EXPECT_TRUE(form->Info2Label->text().isEmpty());
  EXPECT_TRUE(form->ScrollBar1->isHidden());
  EXPECT_TRUE(form->MsgPanel->isHidden());
  EXPECT_TRUE(form->SubMsgPanel->isHidden());
  EXPECT_TRUE(form->UploadPanel->isHidden());
  EXPECT_TRUE(form->BattPanel1->isHidden());
  EXPECT_TRUE(form->BattPanel2->isHidden());
  EXPECT_EQ(form->Data1Panel->text(), "00");
  EXPECT_EQ(form->Data2Panel->text(), ".00");
  EXPECT_EQ(form->Data1NameLabel->palette().color(QPalette::WindowText), QColor(255, 0, 255));
  EXPECT_EQ(form->UploadOkButton->text(), "OK");

  EXPECT_TRUE(form->O1->isEnabled());
  EXPECT_FALSE(form->S1->isEnabled());
  EXPECT_TRUE(form->U1->isEnabled());
  EXPECT_TRUE(form->P1->isEnabled());
  EXPECT_EQ(form->F1->title(), "File(&F)");
  EXPECT_EQ(form->X1->text(), "Exit(&X)");

  EXPECT_EQ(form->DrawGrid1->Row(), form->DrawGrid1->RowCount() - 1);
  EXPECT_EQ(form->DrawGrid1->TopRow(), 1);
  EXPECT_EQ(form->HideButton->text(), "Hide");
  EXPECT_EQ(form->HideCancelButton->text(), "Unhide");
}

TEST_F(StartState, StoreIsEmptyAndDataFolderIsMadeInTheWorkingDirectory) {
  EXPECT_TRUE(context.Store.Saved);
  EXPECT_EQ(context.Store.length(), 0);
  EXPECT_EQ(context.Store.CursorIndex, -1);
  EXPECT_EQ(context.Store.BlankData.status, 0x00C0);
  EXPECT_TRUE(QDir(workDir.filePath("Data")).exists());
  EXPECT_EQ(context.Files.DataDir, QDir(workDir.path()).filePath("Data"));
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
