// The main window's records: File > Save, Open and the exports, and the journal of a lost
// measurement offered when the window first shows.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "app/live_status_line.h"
#include "app/main_window.h"
#include "app/main_window_view.h"
#include "app/mark_controls.h"
#include "app/recent_files_menu.h"
#include "control/csv_save.h"
#include "control/export_flow.h"
#include "control/journal_recovery.h"
#include "control/measurement_session.h"
#include "control/open_measurement.h"
#include "control/program.h"
#include "data/info_label.h"
#include "ui/operator.h"
#include "view/chart_controller.h"

void MainWindow::save() {
  const SaveOutcome result = program.saveToFiles();
  showFailure(program.op(), result);
  if (result.saved) {
    recentFiles->remember(program.store().recordFile);
    program.session().journal.remove();
    program.op().showNotice(result.fileName + tr(" Created."));
  }
  saveAction->setEnabled(!program.store().saved);
}

void MainWindow::open() {
  // A save lets the window process events while it writes; the store must not change under it.
  if (program.files().saving) return;
  const OpenOutcome outcome =
      file_flow::OpenMeasurement(program.op(), program.store(), program.settings(), chart->view());
  // A file the dialog showed but that cannot be opened is passed over in silence.
  if (outcome.error != CsvReadError::CannotOpen) showFailure(program.op(), outcome);
  if (outcome.replaced) finishOpenOf(program.store().recordFile);
}

void MainWindow::openMeasurementFile(const QString &path) {
  if (program.files().saving) return;
  const OpenOutcome outcome =
      file_flow::OpenMeasurementFile(path, program.op(), program.store(), program.settings(), chart->view());
  showFailure(program.op(), outcome);
  if (outcome.replaced) finishOpenOf(path);
}

// The record before, saved or discarded, is gone from memory, and its journal with it.
void MainWindow::finishOpenOf(const QString &path) {
  program.session().journal.remove();
  recentFiles->remember(path);
  finishOpen();
}

// Open is disabled while a measurement or an upload runs; the exports follow it. Their shortcut
// works only while they are enabled, so they are kept current, not only when the menu opens.
void MainWindow::offerExports() {
  const bool offered = program.store().length() > 0 && openAction->isEnabled();
  exportMenu->menuAction()->setEnabled(offered);
  for (QAction *action : exportMenu->actions()) action->setEnabled(offered);
}

void MainWindow::exportRecordAs(ExportFormat format) {
  if (!openAction->isEnabled()) return;
  const SaveOutcome written =
      file_flow::exportRecord(format, program.store(), program.settings(), program.op(), program.files());
  showFailure(program.op(), written);
  if (written.saved) program.op().showNotice(written.fileName + tr(" Created."));
}

// The open has already set the view's selectedChannel and cursor, checkMode, and channelCount when nothing
// was read; the window follows what the store now holds.
void MainWindow::finishOpen() {
  const Recording &store = program.store();
  markControls->forgetEdits();
  channelButton->setText(QStringLiteral("CH1"));
  channelButton->setEnabled(store.channelCount > 1);
  saveAction->setEnabled(!store.saved);
  if (store.length() > 0) {
    channel1Info->setText(infoLabelText(0, store, program.settings()));
    channel2Info->setText(store.channelCount > 1 ? infoLabelText(1, store, program.settings()) : QString());
    if (!chart->setUpScrollBar()) chart->hideScrollBar();
  } else {
    channel1Info->clear();
    channel2Info->clear();
    chart->hideScrollBar();
  }
  windowView->applyCheckModeLayout(false);
  setAnalysisAvailable(openAction->isEnabled());
  styleReadouts();
  chart->requestRepaint();
  offerExports();
  liveStatus->setOpenedFile(store.recordFile);
  liveStatus->refresh();  // the caption names the file now, not at the line's next tick
}

void MainWindow::styleReadouts() {
  chart->styleReadouts();
}

void MainWindow::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  if (shownOnce) return;
  shownOnce = true;
  applyStoredSettings();
  // Asked once the window is on the screen, so the question has it behind.
  QTimer::singleShot(0, this, [this] {
    if (!offerJournalRecovery(program.files().dataDir, program.op(), program.store(), program.settings(),
                              program.session().journal))
      return;
    chart->view().startRecord();
    finishOpen();
    saveAction->setEnabled(true);
  });
}
