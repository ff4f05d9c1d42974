/*
 * Puts the analysis panel into the window as a tab and keeps it in step with the record in memory.
 * buildAnalysisTab makes the panel and its connections; setAnalysisAvailable then switches the tab
 * and the report action together and clears the chart's overlay. exportReport writes a PDF from
 * the same record and settings, with the choice made in the panel.
 */
#include <QAction>
#include <QTabWidget>

#include "app/main_window.h"
#include "control/export_flow.h"
#include "control/program.h"
#include "ui/operator.h"
#include "view/analysis_panel.h"
#include "view/chart_controller.h"
#include "view/record_report.h"

// tabs, chart and reportAction must exist before this runs, as it uses all three.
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
  // Moves to the first tab before hiding this one, so the page that follows is chosen here and not
  // by Qt.
  if (!available && tabs->currentIndex() == tab) tabs->setCurrentIndex(0);
  tabs->setTabVisible(tab, available);
  reportAction->setEnabled(available);
  // A new record or a measurement makes the results stale; the tab computes them again when shown.
  chart->painter().setAnalysisOverlay({});
  // With the tab already in front no currentChanged arrives, so the refresh has to be called here.
  if (available && tabs->currentIndex() == tab) analysisTab->refresh();
}

void MainWindow::exportReport() {
  const Recording &store = program.store();
  const SaveOutcome written = file_flow::exportWith(
      QStringLiteral("pdf"), store, program.op(), program.files(), [&](const QString &path) {
        // The record's file name is passed only while store.saved is set.
        return writeRecordReport(
            path, {store, program.settings(), chart->selectors(), chart->view().selectedChannel,
                   store.saved ? store.recordFile : QString(), analysisTab->choice()});
      });
  showFailure(program.op(), written);
  if (written.saved) program.op().showNotice(written.fileName + tr(" Created."));
}
