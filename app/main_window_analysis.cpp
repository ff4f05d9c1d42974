#include <QAction>
#include <QTabWidget>

#include "app/main_window.h"
#include "control/csv_save.h"
#include "control/program.h"
#include "control/save_target.h"
#include "ui/operator.h"
#include "view/analysis_panel.h"
#include "view/chart_controller.h"
#include "view/record_report.h"

void MainWindow::buildAnalysisTab() {
  analysisTab = new AnalysisPanel(program.store(), program.settings(), chart->view());
  tabs->addTab(analysisTab, tr("Analysis"));
  analysisTab->showOverlay = [this](const AnalysisOverlay &overlay) {
    chart->painter().setAnalysisOverlay(overlay);
    chart->requestRepaint();
  };
  connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
    if (tabs->widget(index) == analysisTab) analysisTab->refresh();
  });
  connect(reportAction, &QAction::triggered, this, &MainWindow::exportReport);
  setAnalysisAvailable(false);
}

void MainWindow::setAnalysisAvailable(bool noMeasurement) {
  const bool available = noMeasurement && program.store().length() > 0;
  const int tab = tabs->indexOf(analysisTab);
  if (!available && tabs->currentIndex() == tab) tabs->setCurrentIndex(0);
  tabs->setTabVisible(tab, available);
  reportAction->setEnabled(available);
  // A new record or a measurement makes the results stale; the tab computes them again when shown.
  chart->painter().setAnalysisOverlay({});
  if (available && tabs->currentIndex() == tab) analysisTab->refresh();
}

void MainWindow::exportReport() {
  const QString path = file_flow::chooseFileToWrite(program.op(), [this] {
    return file_flow::chooseOutputFile(program.op(),
                                       [this] {
                                         return program.op().chooseExportFile(
                                             program.files().dataDir,
                                             file_flow::proposedRecordName(program.store()) + ".pdf",
                                             QStringLiteral("pdf"));
                                       },
                                       {program.store().recordFile});
  });
  if (path.isEmpty()) return;
  program.op().setBusyCursor(true);
  const Outcome result = writeRecordReport(
      path, program.store(), program.settings(), chart->view().selectedChannel,
      program.store().saved ? program.store().recordFile : QString(), analysisTab->choice());
  program.op().setBusyCursor(false);
  if (result.ok()) return;
  program.op().beep();
  program.op().showError(result.message);
}
