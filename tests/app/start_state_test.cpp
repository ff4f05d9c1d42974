/*
 * Pins down what the main window looks like and holds right after it is built, before any
 * measurement or file is loaded. The fixture builds a fresh window ahead of each test, and the
 * tests fetch controls by object name and compare text, enabled state, visibility and geometry.
 * The layout tests also show the window, resize it and let Qt process its events before they read
 * any geometry. The About box is checked on its own, without a main window.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include "app/about_dialog.h"
#include "app/main_window.h"
#include "support/clipped_parts.h"
#include "support/main_window_fixture.h"
#include "support/named_widget.h"
#include "support/scripted_operator.h"
#include "support/working_folder.h"
#include "view/cell_grid.h"
#include "view/chart_controller.h"

namespace {

// Room a window manager's title bar takes from the screen.
constexpr int TitleBar = 32;

class StartState : public MainWindowFixture {
 protected:
  // The window exists before the test body starts, so a test that must change context first
  // belongs on MainWindowFixture and calls makeWindow() itself.
  void SetUp() override { makeWindow(); }
};

}  // namespace

TEST_F(StartState, ControlsStartAsTheWindowWasDesigned) {
  EXPECT_EQ(window->windowTitle(), "Kelvra");
  EXPECT_LE(window->minimumSizeHint().width(), 1024);
  // Leaves 600 - 32 = 568 pixels. Qt does not let a window shrink below its layout's minimum, so a
  // taller hint would push the status line off a small screen.
  EXPECT_LE(window->minimumSizeHint().height(), 600 - TitleBar);
  EXPECT_EQ(widget<QTabWidget>(*window, "tabs").currentIndex(), 0);
  EXPECT_EQ(widget<QTabWidget>(*window, "tabs").tabText(0), "Measurement");
  EXPECT_EQ(widget<QTabWidget>(*window, "tabs").tabText(1), "Monitoring");

  EXPECT_EQ(widget<QPushButton>(*window, "startButton").text(), "Start");
  // Checked apart from the caption, which changes with the interface language while the role does
  // not.
  EXPECT_EQ(window->startButtonRole(), StartButtonRole::Start);
  EXPECT_TRUE(widget<QPushButton>(*window, "startButton").isEnabled());
  EXPECT_FALSE(widget<QPushButton>(*window, "eventButton").isEnabled());
  EXPECT_EQ(widget<QPushButton>(*window, "channelButton").text(), "CH1");
  EXPECT_FALSE(widget<QPushButton>(*window, "channelButton").isEnabled());
  EXPECT_EQ(widget<QComboBox>(*window, "averageBox").currentIndex(), 0);
  EXPECT_EQ(widget<QComboBox>(*window, "scalingBox").currentText(), "x1");
  EXPECT_EQ(widget<QComboBox>(*window, "quantityBox").count(), 3);
  EXPECT_EQ(widget<QComboBox>(*window, "motionBox").count(), 3);
  EXPECT_FALSE(widget<QComboBox>(*window, "averageBox").isEditable());

  EXPECT_TRUE(widget<QLabel>(*window, "channel1Info").text().isEmpty());
  EXPECT_TRUE(widget<QLabel>(*window, "channel2Info").text().isEmpty());
  // The window is not shown in this test, so isVisible() would be false for every control.
  // isHidden() is true only for a child that was hidden explicitly.
  EXPECT_TRUE(widget<QScrollBar>(*window, "chartScrollBar").isHidden());
  EXPECT_TRUE(widget<QLabel>(*window, "messageBar").isHidden());
  EXPECT_TRUE(widget<QLabel>(*window, "secondMessageBar").isHidden());
  EXPECT_TRUE(widget<QWidget>(*window, "uploadPanel").isHidden());
  EXPECT_TRUE(widget<QLabel>(*window, "batteryReadout1").isHidden());
  EXPECT_TRUE(widget<QLabel>(*window, "batteryReadout2").isHidden());
  EXPECT_EQ(widget<QLabel>(*window, "stO2Readout1").text(), "00");
  EXPECT_EQ(widget<QLabel>(*window, "hbReadout1").text(), ".00");
  // The print test looks for this magenta on the page, counting pixels with red and blue above 200
  // and green below 80.
  EXPECT_EQ(widget<QLabel>(*window, "stO2Caption").palette().color(QPalette::WindowText),
            QColor(255, 0, 255));
  EXPECT_EQ(widget<QPushButton>(*window, "uploadPanelButton").text(), "OK");

  EXPECT_TRUE(widget<QAction>(*window, "openAction").isEnabled());
  EXPECT_FALSE(widget<QAction>(*window, "saveAction").isEnabled());
  EXPECT_TRUE(widget<QAction>(*window, "printSetupAction").isEnabled());
  EXPECT_TRUE(widget<QAction>(*window, "printAction").isEnabled());
  // The ampersand marks the keyboard mnemonic and is part of the string that title() and text()
  // return.
  EXPECT_EQ(widget<QMenu>(*window, "fileMenu").title(), "File(&F)");
  EXPECT_EQ(widget<QAction>(*window, "exitAction").text(), "Exit(&X)");

  // Rows count from 0, so the last one is rowCount() - 1.
  EXPECT_EQ(widget<CellGrid>(*window, "monitoringGrid").currentRow(),
            widget<CellGrid>(*window, "monitoringGrid").rowCount() - 1);
  EXPECT_EQ(widget<CellGrid>(*window, "monitoringGrid").firstShownRow(), 1);
  EXPECT_EQ(widget<QPushButton>(*window, "hideButton").text(), "Hide");
  EXPECT_EQ(widget<QPushButton>(*window, "unhideButton").text(), "Unhide");
}

TEST_F(StartState, StoreIsEmptyAndDataFolderIsMadeInTheWorkingDirectory) {
  // An empty store counts as saved, since it holds nothing to lose.
  EXPECT_TRUE(program->store().saved);
  EXPECT_EQ(program->store().length(), 0);
  // No sample can have index -1, so it stands for no cursor.
  EXPECT_EQ(window->chart->view().cursorIndex, -1);
  EXPECT_EQ(program->store().BlankData.status, 0x00C0);
  EXPECT_TRUE(QDir(workDir.filePath("Data")).exists());
  EXPECT_EQ(program->files().dataDir, QDir(workDir.path()).filePath("Data"));
  EXPECT_TRUE(context.iniFileName.endsWith(".ini"));
}

// Maximised on a 1024x600 screen under a window manager's title bar, the window shows every part
// down to the live status line, nothing clipped; it shrinks no further than its parts allow.
TEST_F(StartState, WindowFitsASmallScreenWithItsStatusLine) {
  window->show();
  const QSize smallScreen(1024, 600 - TitleBar);
  window->resize(smallScreen);
  // Delivers the pending resize and layout events; without this the child geometries could still
  // be the old ones.
  QCoreApplication::processEvents();
  EXPECT_EQ(window->size(), smallScreen);
  const QStatusBar &status = *window->statusBar();
  EXPECT_TRUE(status.isVisible());
  // QRect::bottom() is top + height - 1, so in a window 568 high the last row is 567.
  EXPECT_LE(status.geometry().bottom(), window->height() - 1);
  // A squashed status bar would still pass the position check, so its height is compared too.
  EXPECT_GE(status.height(), status.sizeHint().height());
  EXPECT_EQ(clippedParts(*window), QStringList());
  const QRect lastReadout = widget<QLabel>(*window, "hbReadout2").geometry();
  EXPECT_LE(lastReadout.bottom(), widget<QLabel>(*window, "batteryReadout1").geometry().top())
      << "the battery read-outs stay below the haemoglobin read-outs";

  // Asks for less than the layout allows; Qt holds the window at its minimum, which must be at
  // least 700 x 440.
  window->resize(400, 300);
  QCoreApplication::processEvents();
  EXPECT_GE(window->width(), 700);
  EXPECT_GE(window->height(), 440);
  EXPECT_EQ(clippedParts(*window), QStringList());
}

// On a large screen the chart takes the room, and the read-outs keep their size beside it.
TEST_F(StartState, LargeWindowGivesTheChartTheRoom) {
  window->show();
  window->resize(1920, 1080 - TitleBar);
  QCoreApplication::processEvents();
  const QRect chart = widget<QWidget>(*window, "chartFrame").geometry();
  // The chart must be wider than 1720 of the 1920 pixels and higher than 830 of the 1048, leaving
  // less than 218 rows for everything else.
  EXPECT_GT(chart.width(), 1920 - 200);
  EXPECT_GT(chart.height(), 1080 - 250);
  EXPECT_EQ(widget<QLabel>(*window, "stO2Readout1").height(), 71);
  EXPECT_EQ(clippedParts(*window), QStringList());
}

// The version text is written out here, so a new version number has to be changed in this test as
// well.
TEST(AboutBox, ShowsTheVersion) {
  AboutDialog about;
  EXPECT_EQ(about.versionLabel->text(), "Ver 1.0.3");
  EXPECT_EQ(about.windowTitle(), "About Kelvra_win");
  EXPECT_EQ(about.size(), QSize(283, 196));
}
