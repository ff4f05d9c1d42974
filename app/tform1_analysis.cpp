/*
 * Puts the analysis of the record in a tab of its own and writes it as a PDF report. The panel
 * reads the program's store and settings and the chart's view, and passes its overlay back to the
 * chart through a callback. Tab and report are offered together, only while setAnalysisAvailable()
 * finds a record and no measurement, so it has to be called when either changes.
 */
#include <QAction>
#include <QTabWidget>

#include "app/tform1.h"
#include "control/csv_save.h"
#include "control/program.h"
#include "control/save_target.h"
#include "ui/operator.h"
#include "view/analysis_panel.h"
#include "view/chart_controller.h"
#include "view/record_report.h"

void TForm1::buildAnalysisTab() {
  Analysis = new AnalysisPanel(program.store(), program.settings(), Chart->view());
  PageControl1->addTab(Analysis, tr("Analysis"));
  Analysis->showOverlay = [this](const AnalysisOverlay &overlay) {
    Chart->painter().setAnalysisOverlay(overlay);
    Chart->requestRepaint();
  };
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    if (PageControl1->widget(index) == Analysis) Analysis->refresh();
  });
  connect(R1, &QAction::triggered, this, &TForm1::R1Click);
  setAnalysisAvailable(false);
}

void TForm1::setAnalysisAvailable(bool noMeasurement) {
  const bool available = noMeasurement && program.store().length() > 0;
  const int tab = PageControl1->indexOf(Analysis);
  // Moves to the Measurement tab first, so that the current page is not the one about to be
  // hidden.
  if (!available && PageControl1->currentIndex() == tab) PageControl1->setCurrentIndex(0);
  PageControl1->setTabVisible(tab, available);
  R1->setEnabled(available);
  // A new record or a measurement makes the results stale; the tab computes them again when shown.
  Chart->painter().setAnalysisOverlay({});
  // With the tab already open, currentChanged does not fire, so the new results are asked for
  // here.
  if (available && PageControl1->currentIndex() == tab) Analysis->refresh();
}

void TForm1::R1Click() {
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
  // An empty path means no file to write, and nothing is reported.
  if (path.isEmpty()) return;
  program.op().setBusyCursor(true);
  // A record not yet saved passes an empty file name.
  const Outcome result =
      writeRecordReport(path, program.store(), program.settings(), Chart->view().selectedChannel,
                        program.store().saved ? program.store().recordFile : QString(), Analysis->choice());
  program.op().setBusyCursor(false);
  if (result.ok()) return;
  program.op().beep();
  program.op().showError(result.message);
}
