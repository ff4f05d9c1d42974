#include "app/main_window_view.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

#include "app/main_window.h"
#include "view/chart_controller.h"

void MainWindowView::apply(const MeasurementScreen &screen) {
  // The upload panel and the message bar belong to the screen alone; the rest the window also
  // changes itself between starts.
  const bool all = screen.Starts != shown.Starts;
  auto differs = [](const auto &part, const auto &before) { return !(part == before); };
  auto changed = [&](const auto &part, const auto &before) { return all || differs(part, before); };

  if (changed(screen.ChannelCaption, shown.ChannelCaption) ||
      changed(screen.ChannelEnabled, shown.ChannelEnabled)) {
    window.channelButton->setText(screen.ChannelCaption);
    window.channelButton->setEnabled(screen.ChannelEnabled);
  }
  if (changed(screen.InfoLabel[0], shown.InfoLabel[0])) window.channel1Info->setText(screen.InfoLabel[0]);
  if (changed(screen.InfoLabel[1], shown.InfoLabel[1])) window.channel2Info->setText(screen.InfoLabel[1]);
  if (changed(screen.FileOpenEnabled, shown.FileOpenEnabled)) {
    window.openAction->setEnabled(screen.FileOpenEnabled);
    window.setAnalysisAvailable(screen.FileOpenEnabled);
  }
  if (changed(screen.MonitoringTabVisible, shown.MonitoringTabVisible))
    window.tabs->setTabVisible(1, screen.MonitoringTabVisible);
  if (changed(screen.BatteryPanelsVisible, shown.BatteryPanelsVisible)) {
    window.batteryReadout1->setVisible(screen.BatteryPanelsVisible);
    window.batteryReadout2->setVisible(screen.BatteryPanelsVisible);
  }
  if (changed(screen.DataPanelsCheckMode, shown.DataPanelsCheckMode)) {
    window.styleReadouts();
    // An upload draws no chart and its repaint requests leave the panels, which would keep showing
    // the last record.
    window.chart->refreshPanels();
  }
  if (changed(screen.FileSaveEnabled, shown.FileSaveEnabled))
    window.saveAction->setEnabled(screen.FileSaveEnabled);
  if (changed(screen.ConnectTag, shown.ConnectTag) || changed(screen.ConnectCaption, shown.ConnectCaption) ||
      changed(screen.ConnectHint, shown.ConnectHint)) {
    window.startRole = screen.ConnectTag == 1 ? StartButtonRole::End : StartButtonRole::Start;
    // Until the first measurement the button keeps the texts it was built with.
    if (!screen.ConnectCaption.isEmpty()) window.startButton->setText(screen.ConnectCaption);
    if (!screen.ConnectHint.isEmpty()) window.startButton->setToolTip(screen.ConnectHint);
  }
  if (changed(screen.EventEnabled, shown.EventEnabled)) window.eventButton->setEnabled(screen.EventEnabled);
  if (changed(screen.ScrollBar, shown.ScrollBar)) {
    if (screen.ScrollBar)
      window.chart->showScrollBar(*screen.ScrollBar);
    else
      window.chart->hideScrollBar();
  }
  if (changed(screen.MessagePanel, shown.MessagePanel)) applyMessagePanel(screen.MessagePanel);
  if (changed(screen.CheckModeLayout, shown.CheckModeLayout)) applyCheckModeLayout(screen.CheckModeLayout);
  if (changed(screen.ConnectEnabled, shown.ConnectEnabled))
    window.startButton->setEnabled(screen.ConnectEnabled);
  if (differs(screen.Upload, shown.Upload)) applyUploadPanel(screen.Upload);
  if (differs(screen.StatusMessage, shown.StatusMessage))
    window.statusBar()->showMessage(screen.StatusMessage);
  shown = screen;
}

void MainWindowView::applyUploadPanel(const UploadPanelState &state) {
  window.uploadStateLabel->setText(state.UploadLabel1);
  window.uploadCountLabel->setText(state.UploadLabel2);
  window.uploadFileLabel->setText(state.UploadLabel3);
  window.uploadProgress->setValue(state.BarValue);
  window.uploadProgress->setVisible(state.BarVisible);
  window.uploadPanelButton->setText(state.ButtonCaption);
  window.uploadPanelButton->setEnabled(state.ButtonEnabled);
  if (state.Visible) {
    window.uploadPanel->show();
    window.uploadPanel->raise();
  } else {
    window.uploadPanel->hide();
  }
}

void MainWindowView::applyMessagePanel(const std::optional<QString> &text) {
  QLabel *panel = window.messageBar;
  if (!text) {
    panel->hide();
    return;
  }
  panel->setStyleSheet(QString());
  panel->setBackgroundRole(QPalette::Button);
  panel->setText(*text);
  panel->setFixedHeight(2 * window.secondMessageBar->height());
  panel->show();
  panel->raise();
}

void MainWindowView::applyCheckModeLayout(bool checkMode) {
  for (QWidget *w : std::initializer_list<QWidget *>{
           window.eventButton, window.averageGroup, window.scalingGroup, window.quantityGroup,
           window.motionGroup, window.channel1Info, window.channel2Info})
    w->setVisible(!checkMode);
  window.channelGroup->setVisible(true);
}
