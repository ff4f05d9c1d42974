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

void MainWindowView::requestRepaint() {
  form.Chart->requestRepaint();
}

void MainWindowView::hideMessagePanel() {
  form.MsgPanel->hide();
}

void MainWindowView::setInfoLabel(int ch, const QString &text) {
  (ch == 0 ? form.Info1Label : form.Info2Label)->setText(text);
}

void MainWindowView::uploadPanelChanged(const UploadPanelState &state) {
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

void MainWindowView::setFileSaveEnabled(bool enabled) {
  form.S1->setEnabled(enabled);
}

void MainWindowView::setFileOpenEnabled(bool enabled) {
  form.O1->setEnabled(enabled);
  form.setAnalysisAvailable(enabled);
}

void MainWindowView::setConnectButtonEnabled(bool enabled) {
  form.ConnectButton->setEnabled(enabled);
}

void MainWindowView::setMonitoringTabVisible(bool visible) {
  form.PageControl1->setTabVisible(1, visible);
}

void MainWindowView::showScrollBar(const ScrollBarSetup &setup) {
  form.Chart->showScrollBar(setup);
}

void MainWindowView::setConnectButton(int tag, const QString &caption, const QString &hint) {
  setTag(form.ConnectButton, tag);
  form.ConnectButton->setText(caption);
  form.ConnectButton->setToolTip(hint);
}

void MainWindowView::setEventButtonEnabled(bool enabled) {
  form.EventButton->setEnabled(enabled);
}

void MainWindowView::setChannelButton(const QString &caption, bool enabled) {
  form.CHselButton->setText(caption);
  form.CHselButton->setEnabled(enabled);
}

void MainWindowView::hideScrollBar() {
  form.Chart->hideScrollBar();
}

void MainWindowView::showMessagePanel(const QString &text) {
  QLabel *panel = form.MsgPanel;
  panel->setStyleSheet(QString());
  panel->setBackgroundRole(QPalette::Button);
  panel->setText(text);
  panel->setFixedHeight(2 * form.SubMsgPanel->height());
  panel->show();
  panel->raise();
}

void MainWindowView::setBatteryPanelsVisible(bool visible) {
  form.BattPanel1->setVisible(visible);
  form.BattPanel2->setVisible(visible);
}

void MainWindowView::setUpDataPanels(bool) {
  form.SetDataPanel();
  // An upload draws no chart, so no paint would clear what the panels showed of the last record.
  form.Chart->refreshPanels();
}

void MainWindowView::setCheckModeLayout(bool checkMode) {
  for (QWidget *w :
       std::initializer_list<QWidget *>{form.EventButton, form.GroupBox1, form.GroupBox2, form.GroupBox3,
                                        form.GroupBox4, form.Info1Label, form.Info2Label})
    w->setVisible(!checkMode);
  form.GroupBox5->setVisible(true);
}

void MainWindowView::showStatusMessage(const QString &text) {
  form.StatusBar1->showMessage(text);
}
