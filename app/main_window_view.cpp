/*
 * Carries a MeasurementScreen over to the main window's widgets by comparing it, part by part,
 * with the last one applied, kept in `shown`. A part that is equal is left alone, so what the
 * window has changed by itself meanwhile survives until a new start rewrites it. The upload panel,
 * the message panel and the check mode layout have helpers of their own; the last is also called
 * by MainWindow::finishOpen, which does not touch `shown`.
 */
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

// A caller may pass the whole screen each time, however little of it differs.
void MainWindowView::apply(const MeasurementScreen &screen) {
  // The upload panel and the message bar belong to the screen alone; the rest the window also
  // changes itself between starts.
  const bool all = screen.starts != shown.starts;
  auto differs = [](const auto &part, const auto &before) { return !(part == before); };
  // Example: `shown` holds the caption CH2, then finishOpen puts CH1 on the button. If the next
  // start's screen says CH2 again, the two screens are equal, and only `all` gets CH2 back on the
  // button.
  auto changed = [&](const auto &part, const auto &before) { return all || differs(part, before); };

  if (changed(screen.channelCaption, shown.channelCaption) ||
      changed(screen.channelEnabled, shown.channelEnabled)) {
    window.channelButton->setText(screen.channelCaption);
    window.channelButton->setEnabled(screen.channelEnabled);
  }
  if (changed(screen.infoLabels[0], shown.infoLabels[0])) window.channel1Info->setText(screen.infoLabels[0]);
  if (changed(screen.infoLabels[1], shown.infoLabels[1])) window.channel2Info->setText(screen.infoLabels[1]);
  if (changed(screen.fileOpenEnabled, shown.fileOpenEnabled)) {
    // The action goes first, because offerExports reads openAction->isEnabled() to decide on the
    // export menu. Changing the action also makes RecentFilesMenu refresh itself through the
    // action's changed signal.
    window.openAction->setEnabled(screen.fileOpenEnabled);
    window.offerExports();
    window.setAnalysisAvailable(screen.fileOpenEnabled);
  }
  if (changed(screen.monitoringTabVisible, shown.monitoringTabVisible))
    window.tabs->setTabVisible(1, screen.monitoringTabVisible);
  if (changed(screen.batteryPanelsVisible, shown.batteryPanelsVisible)) {
    window.batteryReadout1->setVisible(screen.batteryPanelsVisible);
    window.batteryReadout2->setVisible(screen.batteryPanelsVisible);
  }
  if (changed(screen.dataPanelsCheckMode, shown.dataPanelsCheckMode)) {
    window.styleReadouts();
    // An upload draws no chart and its repaint requests leave the panels, which would keep showing
    // the last record.
    window.chart->refreshPanels();
  }
  if (changed(screen.fileSaveEnabled, shown.fileSaveEnabled))
    window.saveAction->setEnabled(screen.fileSaveEnabled);
  // Role, caption and hint are handled as one, so a change in one of them sets the role and every
  // text that is not empty.
  if (changed(screen.startButtonEnds, shown.startButtonEnds) ||
      changed(screen.startCaption, shown.startCaption) || changed(screen.startHint, shown.startHint)) {
    window.startRole = screen.startButtonEnds ? StartButtonRole::End : StartButtonRole::Start;
    // Until the first measurement the button keeps the texts it was built with.
    if (!screen.startCaption.isEmpty()) window.startButton->setText(screen.startCaption);
    if (!screen.startHint.isEmpty()) window.startButton->setToolTip(screen.startHint);
  }
  if (changed(screen.eventEnabled, shown.eventEnabled)) {
    window.eventButton->setEnabled(screen.eventEnabled);
    window.eventAction->setEnabled(screen.eventEnabled);
  }
  // The scroll bar state is optional: no value means no scroll bar.
  if (changed(screen.scrollBar, shown.scrollBar)) {
    if (screen.scrollBar)
      window.chart->showScrollBar(*screen.scrollBar);
    else
      window.chart->hideScrollBar();
  }
  if (changed(screen.messagePanel, shown.messagePanel)) applyMessagePanel(screen.messagePanel);
  if (changed(screen.checkModeLayout, shown.checkModeLayout)) applyCheckModeLayout(screen.checkModeLayout);
  if (changed(screen.startEnabled, shown.startEnabled)) window.startButton->setEnabled(screen.startEnabled);
  // Compared without `all`: a new start with an equal upload state neither rewrites nor raises the
  // panel. The status message below is treated alike, so a start does not show the same text again
  // over a newer one.
  if (differs(screen.upload, shown.upload)) applyUploadPanel(screen.upload);
  if (differs(screen.statusMessage, shown.statusMessage))
    window.statusBar()->showMessage(screen.statusMessage);
  // Must stay last: every comparison above needs the screen before. Without it, later calls would
  // compare with a stale screen and miss a part that changes back.
  shown = screen;
}

// One difference anywhere in the state rewrites the whole panel; the texts are set before it is
// shown, so it does not appear with the old ones.
void MainWindowView::applyUploadPanel(const UploadPanelState &state) {
  window.uploadStateLabel->setText(state.stateText);
  window.uploadCountLabel->setText(state.progressText);
  window.uploadFileLabel->setText(state.createdText);
  window.uploadProgress->setValue(state.barValue);
  window.uploadProgress->setVisible(state.barVisible);
  window.uploadPanelButton->setText(state.buttonCaption);
  window.uploadPanelButton->setEnabled(state.buttonEnabled);
  if (state.visible) {
    window.uploadPanel->show();
    // Puts the panel above its sibling widgets, which could otherwise cover it.
    window.uploadPanel->raise();
  } else {
    window.uploadPanel->hide();
  }
}

// No value hides the panel; an empty string is still a value and shows it blank.
void MainWindowView::applyMessagePanel(const std::optional<QString> &text) {
  QLabel *panel = window.messageBar;
  if (!text) {
    panel->hide();
    return;
  }
  // A style sheet takes precedence over the palette, so an earlier one is cleared before the
  // background role is set.
  panel->setStyleSheet(QString());
  panel->setBackgroundRole(QPalette::Button);
  panel->setText(*text);
  // The height follows the second bar's current height: if that is 20 pixels, this panel is fixed
  // at 40.
  panel->setFixedHeight(2 * window.secondMessageBar->height());
  panel->show();
  panel->raise();
}

void MainWindowView::applyCheckModeLayout(bool checkMode) {
  for (QWidget *w : std::initializer_list<QWidget *>{
           window.eventButton, window.averageGroup, window.scalingGroup, window.quantityGroup,
           window.motionGroup, window.channel1Info, window.channel2Info})
    w->setVisible(!checkMode);
  // Left out of the list above because it is visible in both modes; the seven widgets there are
  // hidden in check mode and come back with `false`.
  window.channelGroup->setVisible(true);
}
