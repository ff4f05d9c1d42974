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
  const bool all = screen.starts != shown.starts;
  auto differs = [](const auto &part, const auto &before) { return !(part == before); };
  auto changed = [&](const auto &part, const auto &before) { return all || differs(part, before); };

  if (changed(screen.channelCaption, shown.channelCaption) ||
      changed(screen.channelEnabled, shown.channelEnabled)) {
    form.CHselButton->setText(screen.channelCaption);
    form.CHselButton->setEnabled(screen.channelEnabled);
  }
  if (changed(screen.infoLabels[0], shown.infoLabels[0])) form.Info1Label->setText(screen.infoLabels[0]);
  if (changed(screen.infoLabels[1], shown.infoLabels[1])) form.Info2Label->setText(screen.infoLabels[1]);
  if (changed(screen.fileOpenEnabled, shown.fileOpenEnabled)) {
    form.O1->setEnabled(screen.fileOpenEnabled);
    form.setAnalysisAvailable(screen.fileOpenEnabled);
  }
  if (changed(screen.monitoringTabVisible, shown.monitoringTabVisible))
    form.PageControl1->setTabVisible(1, screen.monitoringTabVisible);
  if (changed(screen.batteryPanelsVisible, shown.batteryPanelsVisible)) {
    form.BattPanel1->setVisible(screen.batteryPanelsVisible);
    form.BattPanel2->setVisible(screen.batteryPanelsVisible);
  }
  if (changed(screen.dataPanelsCheckMode, shown.dataPanelsCheckMode)) {
    form.SetDataPanel();
    // An upload draws no chart and its repaint requests leave the panels, which would keep showing
    // the last record.
    form.Chart->refreshPanels();
  }
  if (changed(screen.fileSaveEnabled, shown.fileSaveEnabled)) form.S1->setEnabled(screen.fileSaveEnabled);
  if (changed(screen.startButtonEnds, shown.startButtonEnds) ||
      changed(screen.startCaption, shown.startCaption) || changed(screen.startHint, shown.startHint)) {
    setTag(form.ConnectButton, screen.startButtonEnds ? 1 : 0);
    // Until the first measurement the button keeps the texts it was built with.
    if (!screen.startCaption.isEmpty()) form.ConnectButton->setText(screen.startCaption);
    if (!screen.startHint.isEmpty()) form.ConnectButton->setToolTip(screen.startHint);
  }
  if (changed(screen.eventEnabled, shown.eventEnabled)) form.EventButton->setEnabled(screen.eventEnabled);
  if (changed(screen.scrollBar, shown.scrollBar)) {
    if (screen.scrollBar)
      form.Chart->showScrollBar(*screen.scrollBar);
    else
      form.Chart->hideScrollBar();
  }
  if (changed(screen.messagePanel, shown.messagePanel)) applyMessagePanel(screen.messagePanel);
  if (changed(screen.checkModeLayout, shown.checkModeLayout)) applyCheckModeLayout(screen.checkModeLayout);
  if (changed(screen.startEnabled, shown.startEnabled)) form.ConnectButton->setEnabled(screen.startEnabled);
  if (differs(screen.upload, shown.upload)) applyUploadPanel(screen.upload);
  if (differs(screen.statusMessage, shown.statusMessage)) form.StatusBar1->showMessage(screen.statusMessage);
  shown = screen;
}

void MainWindowView::applyUploadPanel(const UploadPanelState &state) {
  form.stateText->setText(state.stateText);
  form.progressText->setText(state.progressText);
  form.createdText->setText(state.createdText);
  form.UploadProgressBar->setValue(state.barValue);
  form.UploadProgressBar->setVisible(state.barVisible);
  setTag(form.UploadOkButton, state.button == UploadButton::Cancel ? 1 : 0);
  form.UploadOkButton->setText(state.buttonCaption);
  form.UploadOkButton->setEnabled(state.buttonEnabled);
  if (state.visible) {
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
