#include "app/main_window_view.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

#include "app/tform1.h"
#include "view/chart_controller.h"

void MainWindowView::apply(const MeasurementScreen &screen) {
  // The upload panel and the message bar belong to the screen alone; the rest the window also
  // changes itself between starts.
  const bool all = screen.Starts != shown.Starts;
  auto differs = [](const auto &part, const auto &before) { return !(part == before); };
  auto changed = [&](const auto &part, const auto &before) { return all || differs(part, before); };

  if (changed(screen.ChannelCaption, shown.ChannelCaption) ||
      changed(screen.ChannelEnabled, shown.ChannelEnabled)) {
    form.CHselButton->setText(screen.ChannelCaption);
    form.CHselButton->setEnabled(screen.ChannelEnabled);
  }
  if (changed(screen.InfoLabel[0], shown.InfoLabel[0])) form.Info1Label->setText(screen.InfoLabel[0]);
  if (changed(screen.InfoLabel[1], shown.InfoLabel[1])) form.Info2Label->setText(screen.InfoLabel[1]);
  if (changed(screen.FileOpenEnabled, shown.FileOpenEnabled)) {
    form.O1->setEnabled(screen.FileOpenEnabled);
    form.setAnalysisAvailable(screen.FileOpenEnabled);
  }
  if (changed(screen.MonitoringTabVisible, shown.MonitoringTabVisible))
    form.PageControl1->setTabVisible(1, screen.MonitoringTabVisible);
  if (changed(screen.BatteryPanelsVisible, shown.BatteryPanelsVisible)) {
    form.BattPanel1->setVisible(screen.BatteryPanelsVisible);
    form.BattPanel2->setVisible(screen.BatteryPanelsVisible);
  }
  if (changed(screen.DataPanelsCheckMode, shown.DataPanelsCheckMode)) {
    form.SetDataPanel();
    // An upload draws no chart and its repaint requests leave the panels, which would keep showing
    // the last record.
    form.Chart->refreshPanels();
  }
  if (changed(screen.FileSaveEnabled, shown.FileSaveEnabled)) form.S1->setEnabled(screen.FileSaveEnabled);
  if (changed(screen.ConnectTag, shown.ConnectTag) || changed(screen.ConnectCaption, shown.ConnectCaption) ||
      changed(screen.ConnectHint, shown.ConnectHint)) {
    setTag(form.ConnectButton, screen.ConnectTag);
    // Until the first measurement the button keeps the texts it was built with.
    if (!screen.ConnectCaption.isEmpty()) form.ConnectButton->setText(screen.ConnectCaption);
    if (!screen.ConnectHint.isEmpty()) form.ConnectButton->setToolTip(screen.ConnectHint);
  }
  if (changed(screen.EventEnabled, shown.EventEnabled)) form.EventButton->setEnabled(screen.EventEnabled);
  if (changed(screen.ScrollBar, shown.ScrollBar)) {
    if (screen.ScrollBar)
      form.Chart->showScrollBar(*screen.ScrollBar);
    else
      form.Chart->hideScrollBar();
  }
  if (changed(screen.MessagePanel, shown.MessagePanel)) applyMessagePanel(screen.MessagePanel);
  if (changed(screen.CheckModeLayout, shown.CheckModeLayout)) applyCheckModeLayout(screen.CheckModeLayout);
  if (changed(screen.ConnectEnabled, shown.ConnectEnabled))
    form.ConnectButton->setEnabled(screen.ConnectEnabled);
  if (differs(screen.Upload, shown.Upload)) applyUploadPanel(screen.Upload);
  if (differs(screen.StatusMessage, shown.StatusMessage)) form.StatusBar1->showMessage(screen.StatusMessage);
  shown = screen;
}

void MainWindowView::applyUploadPanel(const UploadPanelState &state) {
  form.UploadLabel1->setText(state.UploadLabel1);
  form.UploadLabel2->setText(state.UploadLabel2);
  form.UploadLabel3->setText(state.UploadLabel3);
  form.UploadProgressBar->setValue(state.BarValue);
  form.UploadProgressBar->setVisible(state.BarVisible);
  setTag(form.UploadOkButton, state.ButtonTag);
  form.UploadOkButton->setText(state.ButtonCaption);
  form.UploadOkButton->setEnabled(state.ButtonEnabled);
  if (state.Visible) {
    form.UploadPanel->show();
    form.UploadPanel->raise();
  } else {
    form.UploadPanel->hide();
  }
}

void MainWindowView::applyMessagePanel(const std::optional<QString> &text) {
  QLabel *panel = form.MsgPanel;
  if (!text) {
    panel->hide();
    return;
  }
  panel->setStyleSheet(QString());
  panel->setBackgroundRole(QPalette::Button);
  panel->setText(*text);
  panel->setFixedHeight(2 * form.SubMsgPanel->height());
  panel->show();
  panel->raise();
}

void MainWindowView::applyCheckModeLayout(bool checkMode) {
  for (QWidget *w :
       std::initializer_list<QWidget *>{form.EventButton, form.GroupBox1, form.GroupBox2, form.GroupBox3,
                                        form.GroupBox4, form.Info1Label, form.Info2Label})
    w->setVisible(!checkMode);
  form.GroupBox5->setVisible(true);
}
