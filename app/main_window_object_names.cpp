/*
 * Gives the window's widgets, menus and actions fixed object names in one call over a list of
 * pointers and names, so that code outside the class can find them, for example with findChild.
 * The pointers are read as they stand at that moment, so the builders that set them must have run
 * before. The names are plain strings: renaming a member leaves its object name as it was, and
 * changing a string breaks whoever looks it up.
 */
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include "app/main_window.h"
#include "ui/object_names.h"
#include "view/analysis_panel.h"
#include "view/draw_grid.h"
#include "view/paint_box.h"

// Each widget, menu, action and timer carries its member's name as object name.
void MainWindow::nameWidgets() {
  // Most of these members have no initializer in the class, so an entry whose widget is not built
  // yet would pass an indeterminate pointer. The entries are of different classes but share one
  // list, so each must convert to a common base; that takes the full class definitions, which
  // main_window.h only declares forward, hence the includes above. statusBar() is no member of
  // this class: QMainWindow supplies it and creates the bar if there is none.
  nameObjects({
      {tabs, "tabs"},
      {measurementTab, "measurementTab"},
      {monitoringTab, "monitoringTab"},
      {startButton, "startButton"},
      {eventButton, "eventButton"},
      {averageGroup, "averageGroup"},
      {scalingGroup, "scalingGroup"},
      {quantityGroup, "quantityGroup"},
      {motionGroup, "motionGroup"},
      {channelGroup, "channelGroup"},
      {averageBox, "averageBox"},
      {scalingBox, "scalingBox"},
      {quantityBox, "quantityBox"},
      {motionBox, "motionBox"},
      {channelButton, "channelButton"},
      {channel1Info, "channel1Info"},
      {channel2Info, "channel2Info"},
      {chartFrame, "chartFrame"},
      {chartCanvas, "chartCanvas"},
      {chartScrollBar, "chartScrollBar"},
      {messageBar, "messageBar"},
      {secondMessageBar, "secondMessageBar"},
      {uploadPanel, "uploadPanel"},
      {uploadStateLabel, "uploadStateLabel"},
      {uploadCountLabel, "uploadCountLabel"},
      {uploadFileLabel, "uploadFileLabel"},
      {uploadProgress, "uploadProgress"},
      {uploadPanelButton, "uploadPanelButton"},
      {stO2Caption, "stO2Caption"},
      {hbCaption, "hbCaption"},
      {stO2Readout1, "stO2Readout1"},
      {stO2Readout2, "stO2Readout2"},
      {hbReadout1, "hbReadout1"},
      {hbReadout2, "hbReadout2"},
      {batteryReadout1, "batteryReadout1"},
      {batteryReadout2, "batteryReadout2"},
      {statusBar(), "statusBar"},
      {liveStatusLabel, "liveStatusLabel"},
      {monitoringGrid, "monitoringGrid"},
      {hideButton, "hideButton"},
      {unhideButton, "unhideButton"},
      {analysisTab, "analysisTab"},
      {fileMenu, "fileMenu"},
      {helpMenu, "helpMenu"},
      {openAction, "openAction"},
      {saveAction, "saveAction"},
      {exportSnirfAction, "exportSnirfAction"},
      {reportAction, "reportAction"},
      {printSetupAction, "printSetupAction"},
      {printAction, "printAction"},
      {exitAction, "exitAction"},
      {manualAction, "manualAction"},
      {aboutAction, "aboutAction"},
  });
}
